#pragma once
// TemporaryCurrentFolder: a fresh empty folder that is the current folder for the lifetime of the
// object; the previous current folder comes back and the folder is removed with its content on
// destruction. Storage code works below the current folder ("cache"), so each test gets its own.

#include <filesystem>

class TemporaryCurrentFolder {
public:
    // withCache: also create the folder "cache" in it, as an installation has.
    explicit TemporaryCurrentFolder(bool withCache = true);
    ~TemporaryCurrentFolder();
    TemporaryCurrentFolder(const TemporaryCurrentFolder&) = delete;
    TemporaryCurrentFolder& operator=(const TemporaryCurrentFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};
