// The day-file decoder on any bytes, as a signed but hostile day file: the whole file for a device
// kind of one of the report-totals layouts (or of none), each document again by its offset and
// length as the document view reads it, an arbitrary range and a picture read alone, the import
// rows built from the documents, and the stored text of every report record read back and written
// again alike. Nothing may crash, leak or hang, every code returned must be one the decoder documents,
// and the heap may never hold more than a fixed multiple of the input (whatever sizes its records
// claim) beside a fixed allowance.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "fuzz_support.h"
#include "medium/cache_import_rows.h"
#include "medium/filedecoder.h"
#include "medium/result_code.h"
#include "support/heap_peak.h"

namespace {

// The most heap one input may take: room for the records of a file of the smallest records (about
// 450 bytes for each 2-byte printed line, with its import row) and a fixed allowance.
constexpr std::size_t kHeapPerInputByte = 512;
constexpr std::size_t kHeapAllowance = std::size_t{4} << 20;

// Device kinds: layouts 0 to 5, layout 5 with the tax words, and a kind without a layout.
const int kKinds[] = {0, 1, 3, 4, 12, 14, 22, 2};

bool IsDecoderCode(int code) {
    return code == ResultOk || code == ResultFileReadError || code == ResultUnknownRecord ||
           code == ResultSeekError || (code >= DecodeErrorItemSlot && code <= DecodeErrorLimit);
}

bool HasStoredText(const documentRecord& record) {
    return record.RT == RecordReportTotals || record.RT == RecordVatRates || record.RT == RecordRamReset;
}

void RoundTripStoredTexts(const std::vector<decodedDocument>& documents) {
    for (const decodedDocument& document : documents) {
        for (const documentRecord& record : document.records) {
            if (!HasStoredText(record)) continue;
            // What is read back is written again alike (a member the record lacks reads as its
            // default, so the first text may differ from the second).
            documentRecord read, again;
            Check(read.FromStoredText(record.ToJsonText()) == ResultOk);
            const wxString stored = read.ToJsonText();
            Check(again.FromStoredText(stored) == ResultOk && again.ToJsonText() == stored);
        }
    }
}

void DecodeEveryWay(const std::uint8_t* data, std::size_t size) {
    // One kind per input, by its length: mutations that change the length try the other layouts.
    const int kind = kKinds[size % std::size(kKinds)];
    documentFileDecoder whole;
    whole.keepLines = true;
    Check(IsDecoderCode(whole.DecodeBytes(data, size, -1, -1, kind, 0)));
    BuildImportRows(whole.documents, "0001/0001.day");
    RoundTripStoredTexts(whole.documents);

    std::size_t ranges = 0;
    for (const decodedDocument& document : whole.documents) {
        if (++ranges > 8) break;
        documentFileDecoder one;
        Check(IsDecoderCode(one.DecodeBytes(data, size, static_cast<std::int32_t>(document.start),
                                            static_cast<std::int32_t>(document.length), kind, 0)));
        documentFileDecoder picture;
        Check(IsDecoderCode(
            picture.DecodeBytes(data, size, static_cast<std::int32_t>(document.start), -1, kind, 1)));
    }
    if (size >= 8) {
        // A range from the input's own first bytes, as a damaged cache row would give.
        std::int32_t start = 0, length = 0;
        for (int i = 0; i < 4; ++i) {
            start = start << 8 | data[i];
            length = length << 8 | data[4 + i];
        }
        documentFileDecoder range;
        Check(IsDecoderCode(range.DecodeBytes(data, size, start, length, kind, 0)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t peak = HeapPeakOf([&] { DecodeEveryWay(data, size); });
    Check(peak <= kHeapPerInputByte * size + kHeapAllowance);
    return 0;
}
