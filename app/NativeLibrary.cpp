// libtavrin.so is the engine and the game linked whole, so that every JNI
// entry point they define is exported the way an Android activity expects.
// This file only gives the shared library a translation unit of its own.
namespace tavrin_native {
const char* libraryName() { return "tavrin"; }
}  // namespace tavrin_native
