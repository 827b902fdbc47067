#pragma once
// Reading a file through one large block buffer: the day-file decoder reads millions of 1- to
// 6-byte fields, so each field is a copy out of the buffer, not a system call. Multi-byte numbers
// are big-endian. Positions past the end of the file may be set (as a seek allows); reads there
// fail as short reads. Bytes already in memory are read the same way, as one block.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "medium/regular_file.h"

class BufferedFileReader {
public:
    // Opens path for reading, a regular file only; IsOpen() tells whether that worked.
    explicit BufferedFileReader(const wxString& path, std::size_t blockSize = 1 << 20);
    // Reads the size bytes at data, which must outlive the reader.
    BufferedFileReader(const std::uint8_t* data, std::size_t size);

    bool IsOpen() const { return file_ != nullptr || block_ != nullptr; }
    std::int64_t Size() const { return size_; }
    std::int64_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= size_; }
    // Bytes from the position to the end of the file (0 past the end).
    std::int64_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

    // Sets the position; false (position unchanged) for a negative one.
    bool Seek(std::int64_t position);

    // Copies the next count bytes to out and advances. False on a short read: the file ends
    // before count bytes; the position is then unspecified.
    bool Read(void* out, std::size_t count) {
        // Inline for the common case, a field inside the loaded block.
        const std::uint64_t offset = static_cast<std::uint64_t>(position_ - bufferStart_);
        if (position_ >= bufferStart_ && offset + count <= bufferLength_) {
            if (count > 0) {  // out may be null then (the data of an empty vector)
                std::memcpy(out, block_ + offset, count);
            }
            position_ += static_cast<std::int64_t>(count);
            return true;
        }
        return ReadAcrossBlocks(out, count);
    }
    // The next count bytes, advancing past them: where they lie in the loaded block, in place (valid
    // until the next call), otherwise copied to scratch, which holds count bytes. Null on a short
    // read. Texts are read so without a copy of each.
    const std::uint8_t* Borrow(std::size_t count, std::uint8_t* scratch) {
        const std::uint64_t offset = static_cast<std::uint64_t>(position_ - bufferStart_);
        if (position_ >= bufferStart_ && offset + count <= bufferLength_) {
            position_ += static_cast<std::int64_t>(count);
            return block_ + offset;
        }
        return ReadAcrossBlocks(scratch, count) ? scratch : nullptr;
    }
    bool ReadU8(std::uint8_t& value) { return Read(&value, 1); }
    bool ReadU16(std::uint16_t& value) {
        std::uint8_t bytes[2];
        if (!Read(bytes, sizeof bytes)) {
            return false;
        }
        value = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        return true;
    }
    bool ReadU32(std::uint32_t& value) {
        std::uint8_t bytes[4];
        if (!Read(bytes, sizeof bytes)) {
            return false;
        }
        value = static_cast<std::uint32_t>(bytes[0]) << 24 |
                static_cast<std::uint32_t>(bytes[1]) << 16 |
                static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
        return true;
    }

private:
    // Read for a field that starts or ends outside the loaded block: loads blocks as needed.
    bool ReadAcrossBlocks(void* out, std::size_t count);

    // Loads the block that starts at position_; false when nothing could be read.
    bool Refill();

    RegularFilePtr file_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;      // the loaded block of a file
    const std::uint8_t* block_ = nullptr;   // buffer_'s data, or the bytes read from memory
    std::int64_t bufferStart_ = 0;          // file offset of block_[0]
    std::size_t bufferLength_ = 0;          // valid bytes in block_
};
