#pragma once
// Reading a file through one large block buffer: the day-file decoder reads millions of 1- to
// 6-byte fields, so each field is a copy out of the buffer, not a system call. Multi-byte numbers
// are big-endian. Positions past the end of the file may be set (as a seek allows); reads there
// fail as short reads.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <wx/string.h>

class BufferedFileReader {
public:
    // Opens path for reading; IsOpen() tells whether that worked.
    explicit BufferedFileReader(const wxString& path, std::size_t blockSize = 1 << 20);

    bool IsOpen() const { return file_ != nullptr; }
    std::int64_t Size() const { return size_; }
    std::int64_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= size_; }
    // Bytes from the position to the end of the file (0 past the end).
    std::int64_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

    // Sets the position; false (position unchanged) for a negative one.
    bool Seek(std::int64_t position);

    // Copies the next count bytes to out and advances. False on a short read: the file ends
    // before count bytes; the position is then unspecified.
    bool Read(void* out, std::size_t count);
    bool ReadU8(std::uint8_t& value);
    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // Loads the block that starts at position_; false when nothing could be read.
    bool Refill();

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::int64_t bufferStart_ = 0;  // file offset of buffer_[0]
    std::size_t bufferLength_ = 0;  // valid bytes in buffer_
};
