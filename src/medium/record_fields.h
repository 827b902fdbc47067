#pragma once
// The fields of the day-file records whose size does not depend on their contents, in file order,
// each with its width and the decode error of a file that ends inside it. The decoder reads those
// records through these tables and steps over them by the tables' sizes, so both always agree.

#include <array>
#include <cstddef>
#include <cstdint>

#include "medium/buffered_file_reader.h"

struct RecordField {
    std::uint16_t width;  // bytes
    int code;             // the DecodeError of a file that ends inside the field
};

struct RecordFields {
    static constexpr std::size_t kMaxFields = 25;  // the longest 'E' layout has 25

    std::array<RecordField, kMaxFields> fields{};  // after the type byte, in file order
    std::size_t count = 0;
    std::int64_t size = 0;     // the widths of the fields added up
    bool textFollows = false;  // a length byte and that many bytes of text end the record

    // Appends times fields of width bytes and code.
    constexpr RecordFields& Add(std::uint16_t width, int code, int times = 1) {
        for (int i = 0; i < times; ++i) {
            fields[count++] = RecordField{width, code};
            size += width;
        }
        return *this;
    }
    constexpr RecordFields& ThenText() {
        textFollows = true;
        return *this;
    }
};

// Fields of a 'B', 'C', 'D', 'F', 'G' or 'H' record, and those of an 'A' record or a printed
// line before its text; null for every other type.
const RecordFields* FixedRecordFields(std::uint8_t type);

// Fields of the 'E' record of layout 0 to 5 (ReportTotalsLayout); taxWords for the layout-5
// record that carries TW and TT instead of QU and the third totals.
const RecordFields& ReportTotalsFields(int layout, bool taxWords);

// Reads one record field by field through its table: every read takes the next field, which must
// be as wide as what it is read into. After a read fails, FailedCode() is that field's code.
class RecordFieldReader {
public:
    RecordFieldReader(BufferedFileReader& reader, const RecordFields& fields)
        : reader_(reader), next_(fields.fields.data()), end_(next_ + fields.count) {}

    bool U8(std::uint8_t& value) { return Take(sizeof value) && reader_.ReadU8(value); }
    bool U16(std::uint16_t& value) { return Take(sizeof value) && reader_.ReadU16(value); }
    bool U32(std::uint32_t& value) { return Take(sizeof value) && reader_.ReadU32(value); }
    bool Bytes(void* out, std::size_t size) { return Take(size) && reader_.Read(out, size); }
    // Passes over the next field without reading it.
    bool Skip();
    int FailedCode() const { return current_->code; }

private:
    bool Take(std::size_t width);

    BufferedFileReader& reader_;
    const RecordField* next_;
    const RecordField* end_;
    const RecordField* current_ = nullptr;
};
