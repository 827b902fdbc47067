// Replacing a file through a temporary file in the same folder and rename(2), which swaps the
// directory entry atomically on POSIX systems.

#include "reports/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "medium/regular_file.h"

namespace {

// Creates a new file in target's folder under a short hidden name no other file has, so that a
// target whose name is as long as the file system allows can still be replaced; -1 when that is
// impossible.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    char name[32];
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::snprintf(name, sizeof name, ".vx%x.%x", static_cast<unsigned>(getpid()), attempt);
        tempPath = folder + name;
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Large enough for a fast write, small enough that a stop takes effect at once.
constexpr std::size_t kChunkBytes = 1 << 20;

bool WriteAll(int fd, const std::string& bytes, const KeepGoingCheck& keepGoing) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        if (!ShouldGoOn(keepGoing)) {
            return false;
        }
        const ssize_t written = write(fd, data, std::min(left, kChunkBytes));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool ReplaceFileContents(const wxString& path, const std::string& bytes, const KeepGoingCheck& keepGoing) {
    const std::string target = NativePath(path);
    if (target.empty()) {
        return false;
    }
    // Only a regular file is replaced: the rename would turn a symbolic link, a device node or a
    // FIFO into a plain file (and a device's writes would never reach it).
    struct stat status {};
    if (lstat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return false;
    }
    std::string tempPath;
    const int fd = CreateTemporaryBeside(target, tempPath);
    if (fd < 0) {
        return false;
    }
    // fsync before the rename: after a crash the target holds either the old or the new content.
    bool ok = WriteAll(fd, bytes, keepGoing) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
    }
    return ok;
}
