#pragma once
// The in-memory model of a day file: documentRecord (one record), vatTotals (a totals block of a
// daily report), decodedDocument (the records from one document boundary to the next) and the
// record-type and document-type enumerations. Every type is a plain value: a record owns its
// arrays and blocks as value members, so copies are deep and independent, and a document owns
// its records by value. The decoder that builds them is documentFileDecoder (filedecoder.h).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <rapidjson/fwd.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include "medium/bcd.h"
#include "medium/heap_optional.h"
#include "medium/movable_string.h"

class wxImage;
class wxStringTokenizer;

// The type byte that opens every record of a day file (documentRecord::RT).
enum RecordType : std::uint8_t {
    RecordText = 0x0A,            // one printed line of the printout
    RecordSaleItem = 'A',         // a sale item (goods line) of a receipt or invoice
    RecordTime = 'B',             // the document's time
    RecordCancelTime = 'C',       // the document's time; marks the document cancelled
    RecordDocumentHeader = 'D',   // document type, time, number; starts a document
    RecordReportTotals = 'E',     // daily-report totals; layout by device kind
    RecordVatRates = 'F',         // the seven VAT rates
    RecordRamReset = 'G',         // RAM reset; starts a document
    RecordDocumentNumber = 'H',   // document number
    RecordBarcode = 'b',          // a barcode to draw
    RecordImage = 'i',            // a 1-bit picture
    RecordLogo = 'l',             // a reference to an 'i' record of the same day file
};

// The document type byte of a 'D' record. Other values occur and are kept unchanged.
enum DocumentType : int {
    DocAdministrative = 0,
    DocReceipt = 1,
    DocInvoice = 2,
    DocDailyReport = 3,
};

constexpr int kVatSlotCount = 7;  // VAT-rate slots A to G
using VatRateTable = std::array<std::uint16_t, kVatSlotCount>;

// One totals block of a daily-report record; a new block is all zero.
struct vatTotals {
    std::array<BcdAmount, kVatSlotCount> TO{};  // total per VAT-rate slot, A to G
    BcdAmount CA{};                             // amount of cancelled documents
    std::uint16_t CO = 0;                       // number of documents
    std::uint16_t CC = 0;                       // number of cancelled documents

    // Stored record text of the block (stored_record_text.cpp): writes the members TO, CA, CO
    // and CC into object; ReadJson and ReadTokens give 0, or 1010 when the block is malformed.
    void WriteJson(rapidjson::Value& object,
                   rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator) const;
    int ReadJson(const rapidjson::Value& object);
    int ReadTokens(wxStringTokenizer& tokens);

    bool operator==(const vatTotals& other) const {
        return TO == other.TO && CA == other.CA && CO == other.CO && CC == other.CC;
    }
    bool operator!=(const vatTotals& other) const { return !(*this == other); }
};

// Continuation state of a sale item: which printed lines after it still belong to its text.
enum SaleItemContinuation : std::int32_t {
    ContinuationClosed = 0,      // no further line belongs to the item
    ContinuationFirstLine = 1,   // waiting for the first printed line after the item
    ContinuationDiscount = 2,    // inside a discount or mark-up continuation
};

// One decoded record. Two-letter fields are the keys of the stored record text; fields that a
// record type does not carry keep their defaults.
struct documentRecord {
    // Members are ordered by alignment, so that a record (a large day file makes hundreds of
    // thousands) carries no padding.
    std::int64_t position = 0;               // offset of the record's type byte in the day file
    std::uint8_t RT = 0;                     // record type (RecordType)
    std::uint8_t DT = 0;                     // document type of a 'D' record
    std::uint8_t VS = 0;                     // VAT-rate slot of a sale item
    std::uint8_t resetByte = 0;              // byte of a 'G' record (unused)
    std::uint32_t TI = 0;                    // device time, seconds since 2000-01-01 ('B' 'C' 'D' 'E')
    std::uint32_t reportWord = 0;            // word after the number of an 'E' record (unused)
    std::uint32_t NU = 0;                    // document ('D' 'H'), report ('E') or reset ('G') number
    std::uint32_t CH = 0;                    // counter of an 'E' record
    std::int32_t continuationState = ContinuationFirstLine;  // sale items only
    MovableString text;   // 0x0A: the line with escape pairs; 'A': its printed lines, "\n"-joined, plain
    MovableString name;   // goods name of a sale item
    MovableString CU;                        // currency code of an 'E' record, upper case
    MovableString graphicText;               // text of a 'b', 'i' or 'l' record
    std::optional<VatRateTable> VA;          // VAT rates A..G as read ('E', 'F')
    HeapOptional<vatTotals> BI;              // first totals block ('E' only; BI, FV, PX together)
    HeapOptional<vatTotals> FV;              // second totals block (zero when the layout has one)
    HeapOptional<vatTotals> PX;              // third totals block: only its TO is ever filled
    std::vector<std::uint8_t> imageData;     // rows of ceil(width / 8) bytes, MSB first, 1 = black
    std::vector<std::uint8_t> barcodeData;   // bytes to encode
    std::uint32_t resetWord = 0;             // word of a 'G' record (unused)
    std::uint32_t reportTail1 = 0xFFFFFFFF;  // words at the end of 'E' layouts 4 and 5 (unused)
    std::uint32_t reportTail2 = 0xFFFFFFFF;
    std::int32_t FA = 0;                     // flags set by certain 'E' layouts
    std::int32_t FX = 0;
    std::uint32_t QU = 0;                    // 16-bit count of an 'E' record
    BcdAmount PA{};                          // amount of an 'E' record (layout 1)
    std::int32_t MO = 0;                     // flag of 'E' layout 2
    std::uint32_t RC = 0;                    // 16-bit count of 'E' layout 2
    std::int32_t TX = 0;                     // 1 when TW and TT were read
    std::uint32_t TT = 0;                    // 16-bit values of certain 'E' layouts
    std::uint32_t TW = 0;
    std::int32_t imageWidth = 0;             // 'i': pixels
    std::int32_t imageHeight = 0;
    std::int32_t logoByte1 = 0;              // 'l' record bytes
    std::int32_t logoByte2 = 0;
    std::uint32_t logoImageOffset = 0;       // offset of the 'i' record holding the logo
    std::int32_t logoReserved = 0;           // always 0
    std::int32_t barcodeKind = 0;            // 'b': symbology
    std::int32_t moduleSize = 0;             // 'b' parameter bytes
    std::int32_t errorCorrectionLevel = 0;
    std::int32_t pdf417Columns = 0;
    std::int32_t pdf417Rotation = 0;
    std::int32_t pdf417RowHeight = 0;

    // Gives the record the three totals blocks BI, FV and PX, all zero.
    void AllocTotals();

    // Draws the picture of an 'i' record into image, black on white, scaled by scale with
    // nearest-neighbour blocks; bytes missing from imageData paint white. A zero width or height
    // leaves an invalid image. Records of another type leave image as it was.
    void RenderImage(wxImage& image, double scale) const;

    // Stored record text (stored_record_text.cpp): "JSON%02X" and a compact JSON object.
    // FromStoredText fills a fresh record from the JSON or the older comma form: 0, or 1010.
    wxString ToJsonText() const;
    int FromStoredText(const wxString& stored);
};

// Record type of a stored record text without reading the rest; 0 when it cannot be read.
std::uint8_t StoredRecordType(const wxString& stored);

// One document of a day file: the records from its boundary record ('D' or 'G') to the next.
struct decodedDocument {
    std::int32_t type = -1;         // DocumentType of the 'D' record
    std::int32_t number = -1;       // set by 'D', replaced by every later 'E' and 'H'
    std::int64_t start = 0;         // offset of the first byte of the first record
    std::int64_t length = 0;        // bytes up to the next document (or to where decoding stopped)
    std::uint32_t time = 0;         // time of the last 'B', 'C' or 'D' record
    std::int32_t cancelled = 0;     // 1 once a 'C' record was met
    std::int32_t open = 0;          // decoder bookkeeping: being collected
    std::int32_t startedByRamReset = 0;  // decoder bookkeeping: a 'G' opened it, the next 'D' joins
    std::vector<documentRecord> records;  // in file order

    // Back to the values of a new document; the records are destroyed.
    void Reset() { *this = decodedDocument(); }

    // Appends the printed lines of the 0x0A records to lines, split at "\n" without empty pieces.
    void GetPrintoutLines(wxArrayString& lines) const;

    // True when some record has RT equal to recordType.
    bool HasRecord(int recordType) const;

    // True when a printed line holds ESC "!": the printout is laid out 56 characters wide.
    bool IsWidePrintout() const;
};
