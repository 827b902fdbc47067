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

}  // namespace

ReplacementFile::ReplacementFile(const wxString& path) : m_target(NativePath(path)) {
    if (m_target.empty()) {
        return;
    }
    // Only a regular file is replaced: the rename would turn a symbolic link, a device node or a
    // FIFO into a plain file (and a device's writes would never reach it).
    struct stat status {};
    if (lstat(m_target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return;
    }
    m_fd = CreateTemporaryBeside(m_target, m_tempPath);
}

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Write(const char* data, std::size_t length) {
    while (!m_failed && m_fd >= 0 && length > 0) {
        const ssize_t written = write(m_fd, data, length);
        if (written < 0) {
            if (errno != EINTR) {
                m_failed = true;
            }
            continue;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return !m_failed && m_fd >= 0;
}

bool ReplacementFile::Commit() {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    // fsync before the rename: after a crash the target holds either the old or the new content.
    bool ok = fsync(m_fd) == 0;
    ok = (close(m_fd) == 0) && ok;
    m_fd = -1;
    ok = ok && std::rename(m_tempPath.c_str(), m_target.c_str()) == 0;
    if (!ok) {
        unlink(m_tempPath.c_str());
    }
    m_tempPath.clear();
    return ok;
}

void ReplacementFile::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool ReplaceFileContents(const wxString& path, const std::string& bytes, const KeepGoingCheck& keepGoing) {
    ReplacementFile file(path);
    if (!file.IsOpen()) {
        return false;
    }
    for (std::size_t at = 0; at < bytes.size(); at += kChunkBytes) {
        if (!ShouldGoOn(keepGoing) || !file.Write(bytes.data() + at, std::min(kChunkBytes, bytes.size() - at))) {
            return false;
        }
    }
    return file.Commit();
}
