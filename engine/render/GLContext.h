#pragma once
// Tracks whether a GL context is current on the game thread. Logic tests run
// without one, so every GL call in the engine is guarded by hasContext().
//
// Each new context gets a new generation number; GL objects remember the
// generation they were made in, so an object that outlives its context never
// deletes a name that now belongs to a different context.
#include <GLES2/gl2.h>

namespace eng {
namespace gl {

bool hasContext();
unsigned contextGeneration();
// Called by the views that create and destroy contexts.
void contextCreated();
void contextDestroyed();

// True when `generation` is the current context's and GL may be called.
inline bool isLive(unsigned generation) { return generation != 0 && hasContext() && generation == contextGeneration(); }

// Logs pending GL errors with `where`; returns true when there were none.
bool checkError(const char* where);

}  // namespace gl
}  // namespace eng
