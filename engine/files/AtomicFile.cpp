#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {
namespace {

AtomicWriteProbe& probe() {
    static AtomicWriteProbe p;
    return p;
}

bool proceed(AtomicWriteStep step, size_t bytes = 0) { return !probe() || probe()(step, bytes); }

// Closes the descriptor on every way out, as the kernel does for a dead process.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() { closeNow(); }
    int closeNow() {
        if (fd < 0) return 0;
        int rc = ::close(fd);
        fd = -1;
        return rc;
    }
};

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

enum class WriteResult { Done, Stopped, Failed };

WriteResult writeAll(int fd, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        // With a probe installed the bytes go one at a time, so a test can
        // stop the write after any number of them.
        size_t chunk = size - done;
        if (probe()) {
            if (!proceed(AtomicWriteStep::WriteByte, done)) return WriteResult::Stopped;
            chunk = 1;
        }
        const ssize_t n = ::write(fd, bytes + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return WriteResult::Failed;
        done += static_cast<size_t>(n);
    }
    return WriteResult::Done;
}

bool fail(const char* what, const std::string& path, const std::string& temp) {
    logError("AtomicFile: %s \"%s\" failed: %s", what, path.c_str(), std::strerror(errno));
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
}

}  // namespace

void setAtomicWriteProbe(AtomicWriteProbe p) { probe() = std::move(p); }

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty()) {
        logError("AtomicFile: no file name given");
        return false;
    }
    const std::string temp = path + ".tmp";
    FileDescriptor file;
    if (!proceed(AtomicWriteStep::OpenTemp)) return false;
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) return fail("creating the temporary file for", path, "");

    switch (writeAll(file.fd, static_cast<const char*>(data), size)) {
        case WriteResult::Done: break;
        case WriteResult::Stopped: return false;  // leave the disk as a crash would
        case WriteResult::Failed: return fail("writing", path, temp);
    }
    if (!proceed(AtomicWriteStep::SyncFile)) return false;
    if (::fsync(file.fd) != 0) return fail("syncing", path, temp);
    if (!proceed(AtomicWriteStep::CloseFile)) return false;
    if (file.closeNow() != 0) return fail("closing", path, temp);
    if (!proceed(AtomicWriteStep::Rename)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming the temporary file over", path, temp);

    if (!proceed(AtomicWriteStep::SyncFolder)) return false;
    FileDescriptor folder;
    folder.fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is in place; a folder that cannot be synced only
    // means the rename may not have reached the disk yet.
    if (folder.fd < 0 || ::fsync(folder.fd) != 0) {
        logMessage(LogPriority::Warn, "AtomicFile: cannot sync the folder of \"%s\": %s", path.c_str(),
                   std::strerror(errno));
    }
    return true;
}

}  // namespace eng
