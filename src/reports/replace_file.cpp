// Replacing a file through a temporary file in the same folder and rename(2), which swaps the
// directory entry atomically on POSIX systems.

#include "reports/replace_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "medium/regular_file.h"

namespace {

constexpr char kTemporaryPrefix[] = ".vx";

// The process a name of ours (".vx<pid>.<n>", both lower-case hexadecimal) belongs to; 0 for any
// other name.
pid_t TemporaryOwner(const char* name) {
    if (std::strncmp(name, kTemporaryPrefix, 3) != 0) return 0;
    const auto hexRun = [](const char*& at, unsigned long& value) {
        const char* start = at;
        value = 0;
        for (; (*at >= '0' && *at <= '9') || (*at >= 'a' && *at <= 'f'); ++at) {
            if (at - start >= 8) return false;
            value = value * 16 + static_cast<unsigned long>(*at <= '9' ? *at - '0' : *at - 'a' + 10);
        }
        return at != start;
    };
    const char* at = name + 3;
    unsigned long pid = 0, attempt = 0;
    if (!hexRun(at, pid) || *at++ != '.' || !hexRun(at, attempt) || *at != '\0') return 0;
    return static_cast<pid_t>(pid);
}

// The folder part of a native path, with its trailing slash; empty for the current folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void RemoveLeftOverTemporariesIn(const std::string& folder) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name);
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + entry->d_name;
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(path.c_str());
    }
    closedir(dir);
}

// Creates a new file in target's folder under a short hidden name no other file has, so that a
// target whose name is as long as the file system allows can still be replaced; -1 when that is
// impossible.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    const std::string folder = FolderOf(target);
    RemoveLeftOverTemporariesIn(folder);
    char name[32];
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::snprintf(name, sizeof name, "%s%x.%x", kTemporaryPrefix, static_cast<unsigned>(getpid()), attempt);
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
    const bool exists = lstat(m_target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        return;
    }
    m_fd = CreateTemporaryBeside(m_target, m_tempPath);
    if (m_fd < 0 || !exists) return;
    // The file replaced keeps who may read it. The owner and group first (changing them may clear
    // the mode's special bits); either stays ours when the system refuses it.
    if (fchown(m_fd, status.st_uid, status.st_gid) != 0) {
        const int groupOnly = fchown(m_fd, static_cast<uid_t>(-1), status.st_gid);
        static_cast<void>(groupOnly);  // refused as well: the group stays ours
    }
    if (fchmod(m_fd, status.st_mode & 07777) != 0) Discard();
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

void RemoveLeftOverTemporaries(const wxString& folder) {
    const std::string native = NativePath(folder);
    if (native.empty()) return;
    RemoveLeftOverTemporariesIn(native.back() == '/' ? native : native + '/');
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
