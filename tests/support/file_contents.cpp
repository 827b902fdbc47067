// Whole-file reading and writing through binary streams.
#include "support/file_contents.h"

#include <fstream>
#include <iterator>

std::string ReadFileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileContents(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
