#pragma once
// Whole-file reading and writing for tests that check written files byte for byte.

#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadFileContents(const std::string& path);
// Creates or truncates the file and writes the bytes.
void WriteFileContents(const std::string& path, const std::string& bytes);
