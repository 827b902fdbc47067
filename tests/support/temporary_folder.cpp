// A fresh temporary current folder per test, restored and removed afterwards.
#include "support/temporary_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TemporaryCurrentFolder::TemporaryCurrentFolder(bool withCache) : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnex-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
    if (withCache) {
        std::filesystem::create_directory(m_path / "cache");
    }
    std::filesystem::current_path(m_path);
}

TemporaryCurrentFolder::~TemporaryCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}
