#pragma once
// Replaces a file so that, whenever the process dies or the power goes,
// the file holds either all of its old content or all of its new content.
//
// The steps: write the new content into "<path>.tmp" in the same folder,
// fsync it, close it, rename it over the file, fsync the folder (so the
// rename itself is on disk). A leftover "<path>.tmp" means a write was cut
// short; the file itself is still whole.
#include <cstddef>
#include <functional>
#include <string>

namespace eng {

enum class AtomicWriteStep { OpenTemp, WriteByte, SyncFile, CloseFile, Rename, SyncFolder };

// Writes `size` bytes; false (with a log line) on failure, in which case the
// file at `path` is untouched.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// For tests: called before each step (for WriteByte, before each byte, with
// the number of bytes written so far). Returning false stops the write right
// there, leaving the disk as a crash at that point would. Null removes it.
using AtomicWriteProbe = std::function<bool(AtomicWriteStep step, size_t bytesWritten)>;
void setAtomicWriteProbe(AtomicWriteProbe probe);

}  // namespace eng
