/*
 * Keeps the process-wide record of whether a GL context exists and which one it is.
 */
#include "engine/render/GLContext.h"

#include "engine/base/Log.h"

namespace eng {
namespace gl {
namespace {
bool g_hasContext = false;
unsigned g_generation = 0;
}  // namespace

bool hasContext() { return g_hasContext; }
// Reads 0 without a context, a value isLive() rejects.
unsigned contextGeneration() { return g_hasContext ? g_generation : 0; }

void contextCreated() {
    ++g_generation;
    g_hasContext = true;
}

void contextDestroyed() { g_hasContext = false; }

bool checkError(const char* where) {
    if (!g_hasContext) return true;
    bool clean = true;
    // GL can hold several error flags, so it is read until empty.
    for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError()) {
        logError("GL error 0x%04x in %s", err, where);
        clean = false;
    }
    return clean;
}

}  // namespace gl
}  // namespace eng
