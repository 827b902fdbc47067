// Block-buffered big-endian reading of a file (see buffered_file_reader.h).
#include "medium/buffered_file_reader.h"

#include <algorithm>
#include <cstring>

#include <wx/filefn.h>
#include <wx/wxcrt.h>

namespace {

const std::uint8_t kNoBytes = 0;  // what an empty span of memory reads from

}  // namespace

BufferedFileReader::BufferedFileReader(const wxString& path, std::size_t blockSize)
    : file_(OpenRegularFile(path)) {
    if (file_ && wxFseek(file_.get(), 0, SEEK_END) == 0) {
        size_ = wxFtell(file_.get());
    }
    if (size_ < 0) {
        file_.reset();
        size_ = 0;
    }
    // A small file (a single document) needs no full block.
    buffer_.resize(static_cast<std::size_t>(
        std::clamp<std::int64_t>(size_, 16, static_cast<std::int64_t>(blockSize))));
    if (file_) block_ = buffer_.data();
}

BufferedFileReader::BufferedFileReader(const std::uint8_t* data, std::size_t size)
    : size_(static_cast<std::int64_t>(size)),
      block_(data != nullptr ? data : &kNoBytes),
      bufferLength_(size) {}

bool BufferedFileReader::Seek(std::int64_t position) {
    if (position < 0) {
        return false;
    }
    position_ = position;
    return true;
}

bool BufferedFileReader::Refill() {
    if (!file_ || position_ >= size_ || wxFseek(file_.get(), position_, SEEK_SET) != 0) {
        return false;
    }
    bufferStart_ = position_;
    bufferLength_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    return bufferLength_ > 0;
}

bool BufferedFileReader::ReadAcrossBlocks(void* out, std::size_t count) {
    auto* target = static_cast<std::uint8_t*>(out);
    if (static_cast<std::uint64_t>(Remaining()) < count) {
        return false;
    }
    while (count > 0) {
        const std::int64_t offset = position_ - bufferStart_;
        if (offset < 0 || offset >= static_cast<std::int64_t>(bufferLength_)) {
            if (!Refill()) {
                return false;
            }
            continue;
        }
        const std::size_t chunk =
            std::min(count, bufferLength_ - static_cast<std::size_t>(offset));
        std::memcpy(target, block_ + offset, chunk);
        target += chunk;
        count -= chunk;
        position_ += static_cast<std::int64_t>(chunk);
    }
    return true;
}
