// The game's version string, shown in the log at start-up.
namespace tavrin {
const char* gameVersion() { return "0.1.0"; }
}  // namespace tavrin
