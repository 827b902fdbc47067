// Non-blocking opening of regular files (see regular_file.h).
#include "medium/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/strconv.h>

namespace {

const wxMBConv& FileNameConversion() {
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

bool IsRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string NativePath(const wxString& path) {
    const wxCharBuffer bytes = path.mb_str(FileNameConversion());
    return std::string(bytes.data(), bytes.length());
}

wxString PathFromNative(const std::string& bytes) { return wxString(bytes.c_str(), FileNameConversion()); }

bool RegularFileExists(const wxString& path) {
    struct stat status {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FolderExists(const wxString& path) {
    struct stat status {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

RegularFilePtr OpenRegularFile(const wxString& path) {
    if (path.empty()) return nullptr;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (!IsRegular(fd)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return RegularFilePtr(file);
}

FileReadStatus ReadRegularFile(const wxString& path, std::size_t limit, std::vector<unsigned char>& bytes) {
    bytes.clear();
    RegularFilePtr file = OpenRegularFile(path);
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0 || status.st_size < 0) {
        return FileReadStatus::Unreadable;
    }
    if (static_cast<unsigned long long>(status.st_size) > limit) return FileReadStatus::TooLarge;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        bytes.clear();
        return FileReadStatus::Unreadable;
    }
    return FileReadStatus::Ok;
}
