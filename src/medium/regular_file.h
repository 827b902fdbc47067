#pragma once
// Naming, opening and reading files of a medium that may be hostile or damaged: names convert to
// the file system's bytes and back without loss, only a regular file (after symbolic links) is
// opened, and the open never blocks, so a FIFO or a device named like a medium file gives an error
// instead of stalling the thread that reads it.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

// A path as the file system's bytes and back: UTF-8, where a byte that is not part of UTF-8 (a
// folder named in a legacy code page) becomes a private-use character and that character becomes
// the byte again, so every listed name opens as it was listed.
std::string NativePath(const wxString& path);
wxString PathFromNative(const std::string& bytes);

// True when path names a regular file (after symbolic links).
bool RegularFileExists(const wxString& path);
// True when path names a folder (after symbolic links).
bool FolderExists(const wxString& path);

struct RegularFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using RegularFilePtr = std::unique_ptr<std::FILE, RegularFileCloser>;

// The regular file at path opened for reading; null when it cannot be opened or is not a regular
// file.
RegularFilePtr OpenRegularFile(const wxString& path);

enum class FileReadStatus { Ok, Unreadable, TooLarge };

// Reads the whole regular file at path into bytes (replacing their content). TooLarge, without
// reading, when it holds more than limit bytes; Unreadable when it cannot be opened, is not a
// regular file or a read fails.
FileReadStatus ReadRegularFile(const wxString& path, std::size_t limit, std::vector<unsigned char>& bytes);
