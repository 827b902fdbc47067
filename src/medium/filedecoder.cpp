// documentFileDecoder::DecodeFile: one pass over a day file through a block buffer. Records are
// small (2 to 188 bytes, graphics up to 64 KiB) and a day file holds tens of thousands of them,
// so the pass keeps per-record work to a few copies and remembers the last sale item of the open
// document instead of searching its records for every printed line.
#include "medium/filedecoder.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include <wx/log.h>

#include "medium/buffered_file_reader.h"
#include "medium/record_fields.h"
#include "medium/result_code.h"
#include "utils/escape_pairs.h"
#include "utils/medium_text.h"

namespace {

constexpr std::size_t kMaxTextLength = 127;
constexpr std::size_t kNoSaleItem = std::numeric_limits<std::size_t>::max();
// Most records reserved for a document before decoding it (about 27 MB): the count comes from
// bytes not yet checked, so a damaged file must not make it claim memory up front.
constexpr std::size_t kMaxReservedRecords = std::size_t{1} << 16;
// What one run may hold, far above any real day file (a busy shop's day is some 30,000 records,
// a long receipt a few thousand lines) and low enough that a hostile file of two-byte printed
// lines cannot take all memory: past these the run ends with DecodeErrorLimit.
constexpr std::size_t kMaxRecordsPerDocument = 100000;
constexpr std::size_t kMaxRecordsPerRun = 500000;
constexpr std::size_t kMaxPendingLines = 100000;

// Kinds whose layout-5 record carries TW and TT instead of QU and the PX totals.
bool HasTaxWords(int kind) { return kind == 22 || kind == 26 || kind == 31 || kind == 36; }

// Compares in place: wxString::compare with a position builds a substring first.
bool StartsWith(const wxString& text, const wxString& prefix) {
    return text.length() >= prefix.length() &&
           std::wmemcmp(text.wx_str(), prefix.wx_str(), prefix.length()) == 0;
}

// upper := text, upper-cased by UpperMediumChar (the same on every machine, whatever its locale);
// sale-item rules upper-case a few million characters of a large day file.
void AssignUpper(std::wstring& upper, const wxString& text) {
    upper.assign(text.wx_str(), text.length());
    for (wchar_t& ch : upper) {
        ch = UpperMediumChar(ch);
    }
}

// True when text, upper-cased, starts with upperPrefix; with skipEscapes, when it does once its
// escape pairs and newlines are removed. Compares in place, without building either text.
bool StartsWithUpper(const wxString& text, const std::wstring& upperPrefix, bool skipEscapes) {
    const wchar_t* chars = text.wx_str();
    const std::size_t length = text.length();
    std::size_t matched = 0;
    for (std::size_t i = 0; i < length && matched < upperPrefix.size(); ++i) {
        const wchar_t ch = chars[i];
        if (skipEscapes && ch == kEscape) {
            ++i;
            continue;
        }
        if (skipEscapes && ch == '\n') {
            continue;
        }
        if (UpperMediumChar(ch) != upperPrefix[matched]) {
            return false;
        }
        ++matched;
    }
    return matched == upperPrefix.size();
}

// One DecodeFile call: the open document, the pending printed lines and the last line.
class DecodingRun {
public:
    DecodingRun(documentFileDecoder& decoder, BufferedFileReader& reader, std::int32_t start,
                std::int32_t length, int kind, bool stopAfterGraphic)
        : decoder_(decoder), reader_(reader), start_(start), length_(length), kind_(kind),
          stopAfterGraphic_(stopAfterGraphic) {}

    int Run();

private:
    enum class Outcome { Continue, Finished };

    int DecodeRecord(std::uint8_t type, std::int64_t position, Outcome& outcome);
    // Closes the document at a boundary and opens the next one unless the range has ended.
    Outcome StartDocument(std::int64_t position);
    // Number of records of the document whose boundary record is at position, found by stepping
    // over the records without decoding them, so that they are built in a vector of the right
    // size. A wrong count costs only time: the vector grows, or is trimmed when the document
    // closes. Stops at the next boundary and at bytes it cannot step over (decoding reports them).
    std::size_t CountRecords(std::int64_t position);
    // Reads what the record of type needs to know its size (its type byte already read) and
    // returns the number of bytes after that; -1 when the record cannot be stepped over. The
    // sizes are those of the field tables the records are decoded by.
    std::int64_t RecordRest(std::uint8_t type);
    int DecodeHeader(documentRecord& record);
    int DecodeRamReset(documentRecord& record);
    int DecodeReportTotals(documentRecord& record, int layout);
    int DecodePrintedLine(std::int64_t position);
    int DecodeSaleItem(documentRecord& record);
    int DecodeGraphic(documentRecord& record, Outcome& outcome);
    int ReadText(wxString& text, int lengthCode, int tooLongCode, int bytesCode);
    // Reads the one-number record of type ('B', 'C' or 'H') into value.
    int DecodeNumberRecord(std::uint8_t type, std::uint32_t& value);

    // True when the printed lines of a document of type become records.
    bool KeepsLinesOf(std::int32_t type) const {
        return decoder_.keepLines &&
               (decoder_.keepLinesOfSales || (type != DocReceipt && type != DocInvoice));
    }
    // False when one more record would pass the limits of the document or the run.
    bool HasRoomForRecord() const {
        return document_.records.size() < kMaxRecordsPerDocument && recordCount_ < kMaxRecordsPerRun;
    }
    // Appends a record of type at position to the open document and returns it.
    documentRecord& NewRecord(std::uint8_t type, std::int64_t position);
    void CloseDocument(std::int64_t end);
    void ResetDocument();
    // Appends the next pending line to pendingLines_ and returns it (its storage is reused).
    wxString& NextPendingLine();
    wxString SaleItemText(const wxString& goodsName);
    void ContinueSaleItem(const wxString& line);

    documentFileDecoder& decoder_;
    BufferedFileReader& reader_;
    const std::int32_t start_;
    const std::int32_t length_;
    const int kind_;
    const bool stopAfterGraphic_;

    decodedDocument document_;  // the open document; its records are built in place
    std::size_t lastSaleItem_ = kNoSaleItem;  // index in document_.records
    bool cancelledAfterSaleItem_ = false;     // a 'C' record follows the last sale item
    // Printed lines since the last sale item: the first pendingCount_ strings. The strings stay
    // when the lines are taken, so that later lines reuse their storage.
    std::vector<MovableString> pendingLines_;
    std::size_t pendingCount_ = 0;
    std::size_t recordCount_ = 0;  // records made in this run
    wxString lastLine_;  // the newest printed line once the pending lines have been taken
    // Working texts of the sale-item rules, kept to reuse their storage.
    std::wstring upperName_;
    std::wstring upperLine_;
    wxString joinedLines_;
};

int DecodingRun::Run() {
    ResetDocument();
    if (start_ > 0 && (!reader_.Seek(start_) || reader_.Position() != start_)) {
        return ResultSeekError;
    }
    while (!reader_.AtEnd()) {
        const std::int64_t position = reader_.Position();
        std::uint8_t type = 0;
        if (!reader_.ReadU8(type)) {
            break;
        }
        Outcome outcome = Outcome::Continue;
        const int result = DecodeRecord(type, position, outcome);
        if (result != ResultOk) {
            return result;
        }
        if (outcome == Outcome::Finished) {
            return ResultOk;
        }
    }
    if (document_.open) {
        // A graphic record may have sent the position past the end: the run stopped at the end.
        CloseDocument(std::min(reader_.Position(), reader_.Size()));
    }
    return ResultOk;
}

int DecodingRun::DecodeRecord(std::uint8_t type, std::int64_t position, Outcome& outcome) {
    // What happens before the record exists: boundaries, skipped and unknown types.
    switch (type) {
        case RecordText:
            return DecodePrintedLine(position);
        case RecordDocumentHeader:
            if (document_.startedByRamReset) {
                document_.startedByRamReset = 0;  // the 'D' after a RAM reset joins its document
            } else if (StartDocument(position) == Outcome::Finished) {
                outcome = Outcome::Finished;
                return ResultOk;
            }
            break;
        case RecordRamReset:
            if (StartDocument(position) == Outcome::Finished) {
                outcome = Outcome::Finished;
                return ResultOk;
            }
            document_.startedByRamReset = 1;
            break;
        case RecordReportTotals:
            if (ReportTotalsLayout(kind_) < 0) {
                return ResultOk;  // not readable for this kind: the next byte is a type byte
            }
            break;
        case RecordSaleItem:
        case RecordTime:
        case RecordCancelTime:
        case RecordVatRates:
        case RecordDocumentNumber:
        case RecordBarcode:
        case RecordImage:
        case RecordLogo:
            break;
        default:
            return ResultUnknownRecord;
    }

    // The record is built in place; on an error the whole open document is dropped with it.
    if (!HasRoomForRecord()) {
        return DecodeErrorLimit;
    }
    documentRecord& record = NewRecord(type, position);
    switch (type) {
        case RecordSaleItem:
            return DecodeSaleItem(record);
        case RecordTime:
        case RecordCancelTime:
            if (int result = DecodeNumberRecord(type, record.TI); result != ResultOk) {
                return result;
            }
            document_.time = record.TI;
            if (type == RecordCancelTime) {
                document_.cancelled = 1;
                cancelledAfterSaleItem_ = true;
            }
            return ResultOk;
        case RecordDocumentHeader:
            return DecodeHeader(record);
        case RecordReportTotals:
            return DecodeReportTotals(record, ReportTotalsLayout(kind_));
        case RecordVatRates: {
            RecordFieldReader fields(reader_, *FixedRecordFields(type));
            VatRateTable rates{};
            for (auto& rate : rates) {
                if (!fields.U16(rate)) {
                    return fields.FailedCode();
                }
            }
            record.VA = rates;
            return ResultOk;
        }
        case RecordRamReset:
            return DecodeRamReset(record);
        case RecordDocumentNumber:
            if (int result = DecodeNumberRecord(type, record.NU); result != ResultOk) {
                return result;
            }
            document_.number = static_cast<std::int32_t>(record.NU);
            return ResultOk;
        default:
            return DecodeGraphic(record, outcome);
    }
}

DecodingRun::Outcome DecodingRun::StartDocument(std::int64_t position) {
    if (document_.open) {
        CloseDocument(position);
    }
    ResetDocument();
    if (length_ > 0) {
        // The range end is the two arguments added as 32-bit values.
        const auto rangeEnd = static_cast<std::int32_t>(static_cast<std::uint32_t>(start_) +
                                                        static_cast<std::uint32_t>(length_));
        if (position + 1 >= rangeEnd) {
            return Outcome::Finished;
        }
    }
    document_.open = 1;
    document_.start = position;
    document_.records.reserve(std::min(CountRecords(position), kMaxReservedRecords));
    return Outcome::Continue;
}

std::size_t DecodingRun::CountRecords(std::int64_t position) {
    const std::int64_t resume = reader_.Position();
    reader_.Seek(position);
    std::size_t count = 0;
    bool headerJoins = false;  // after a RAM reset, the next 'D' belongs to the same document
    std::int32_t documentType = -1;
    std::uint8_t type = 0;
    for (bool first = true; reader_.ReadU8(type); first = false) {
        if (!first && (type == RecordRamReset ||
                       (type == RecordDocumentHeader && !std::exchange(headerJoins, false)))) {
            break;
        }
        headerJoins = headerJoins || type == RecordRamReset;
        std::uint8_t headerType = 0;
        if (type == RecordDocumentHeader && reader_.ReadU8(headerType)) {
            documentType = headerType;  // DT opens the record: its lines are counted by it
            reader_.Seek(reader_.Position() - 1);
        }
        const std::int64_t rest = RecordRest(type);
        if (rest < 0) {
            break;
        }
        const bool isRecord = type == RecordText           ? KeepsLinesOf(documentType)
                              : type == RecordReportTotals ? ReportTotalsLayout(kind_) >= 0
                                                           : true;
        count += isRecord ? 1 : 0;
        const bool graphic = type == RecordBarcode || type == RecordImage || type == RecordLogo;
        if (graphic && stopAfterGraphic_) {
            break;
        }
        reader_.Seek(reader_.Position() + rest);
    }
    reader_.Seek(resume);
    return count;
}

std::int64_t DecodingRun::RecordRest(std::uint8_t type) {
    if (type == RecordReportTotals) {
        const int layout = ReportTotalsLayout(kind_);
        return layout < 0 ? 0 : ReportTotalsFields(layout, HasTaxWords(kind_)).size;
    }
    if (const RecordFields* fields = FixedRecordFields(type)) {
        if (!fields->textFollows) {
            return fields->size;
        }
        std::uint8_t length = 0;
        return (fields->size == 0 || reader_.Seek(reader_.Position() + fields->size)) &&
                       reader_.ReadU8(length) && length <= kMaxTextLength
                   ? length
                   : -1;
    }
    std::uint16_t totalSize = 0;
    switch (type) {
        case RecordBarcode:
        case RecordImage:
        case RecordLogo:  // the record ends totalSize bytes after its type byte
            return reader_.ReadU16(totalSize) && totalSize >= 3 ? totalSize - 3 : -1;
        default:
            return -1;
    }
}

int DecodingRun::DecodeNumberRecord(std::uint8_t type, std::uint32_t& value) {
    RecordFieldReader fields(reader_, *FixedRecordFields(type));
    return fields.U32(value) ? ResultOk : fields.FailedCode();
}

int DecodingRun::DecodeHeader(documentRecord& record) {
    RecordFieldReader fields(reader_, *FixedRecordFields(RecordDocumentHeader));
    if (!fields.U8(record.DT) || !fields.U32(record.TI) || !fields.U32(record.NU)) {
        return fields.FailedCode();
    }
    document_.type = record.DT;
    document_.number = static_cast<std::int32_t>(record.NU);
    document_.time = record.TI;
    return ResultOk;
}

int DecodingRun::DecodeRamReset(documentRecord& record) {
    RecordFieldReader fields(reader_, *FixedRecordFields(RecordRamReset));
    std::uint16_t number = 0;
    if (!fields.U16(number) || !fields.U32(record.resetWord) || !fields.U8(record.resetByte)) {
        return fields.FailedCode();
    }
    record.NU = number;
    return ResultOk;
}

int DecodingRun::DecodeReportTotals(documentRecord& record, int layout) {
    RecordFieldReader fields(reader_, ReportTotalsFields(layout, HasTaxWords(kind_)));
    // One totals block: TO, CO, CC, CA.
    const auto readTotals = [&fields](vatTotals& totals) {
        return fields.Bytes(totals.TO.data(), sizeof totals.TO) && fields.U16(totals.CO) &&
               fields.U16(totals.CC) && fields.Bytes(totals.CA.data(), totals.CA.size());
    };
    std::uint16_t value16 = 0;
    char currency[3];
    if (!fields.U16(value16) || !fields.U32(record.reportWord) || !fields.U32(record.TI) ||
        !fields.Bytes(currency, sizeof currency)) {
        return fields.FailedCode();
    }
    record.NU = value16;
    record.CU = UpperMediumText(FromMediumText(currency, sizeof currency));
    VatRateTable rates{};
    for (auto& rate : rates) {
        if (!fields.U16(rate)) {
            return fields.FailedCode();
        }
    }
    record.VA = rates;
    record.AllocTotals();
    if (!readTotals(*record.BI)) {
        return fields.FailedCode();
    }
    const bool secondBlock = layout == 0 || layout == 4 || layout == 5;
    if ((secondBlock && !readTotals(*record.FV)) || !fields.U32(record.CH)) {
        return fields.FailedCode();
    }

    switch (layout) {
        case 1:
            if (!fields.U16(value16) || !fields.Bytes(record.PA.data(), record.PA.size())) {
                return fields.FailedCode();
            }
            record.QU = value16;
            record.FA = 1;
            break;
        case 2:
            if (!fields.U16(value16)) {
                return fields.FailedCode();
            }
            record.RC = value16;
            record.MO = 1;
            break;
        case 3:
        case 5:
            if (layout == 5 && HasTaxWords(kind_)) {
                std::uint16_t taxTotal = 0;
                if (!fields.U16(value16) || !fields.U16(taxTotal) || !fields.Skip()) {
                    return fields.FailedCode();
                }
                record.TW = value16;
                record.TT = taxTotal;
                record.TX = 1;
            } else {
                if (!fields.U16(value16) ||
                    !fields.Bytes(record.PX->TO.data(), sizeof record.PX->TO)) {
                    return fields.FailedCode();
                }
                record.QU = value16;
            }
            if (layout == 3 || kind_ == 15 || kind_ == 18) {
                record.FA = 1;
                record.FX = 1;
            }
            break;
        default:
            break;
    }
    if ((layout == 4 || layout == 5) &&
        (!fields.U32(record.reportTail1) || !fields.U32(record.reportTail2))) {
        return fields.FailedCode();
    }
    document_.number = static_cast<std::int32_t>(record.NU);
    return ResultOk;
}

int DecodingRun::ReadText(wxString& text, int lengthCode, int tooLongCode, int bytesCode) {
    std::uint8_t length = 0;
    if (!reader_.ReadU8(length)) {
        return lengthCode;
    }
    if (length > kMaxTextLength) {
        return tooLongCode;
    }
    std::uint8_t scratch[kMaxTextLength];
    const std::uint8_t* bytes = reader_.Borrow(length, scratch);
    if (bytes == nullptr) {
        return bytesCode;
    }
    AssignFromMediumText(text, reinterpret_cast<const char*>(bytes), length);
    return ResultOk;
}

wxString& DecodingRun::NextPendingLine() {
    if (pendingCount_ == pendingLines_.size()) {
        pendingLines_.emplace_back();
    }
    return pendingLines_[pendingCount_++];
}

int DecodingRun::DecodePrintedLine(std::int64_t position) {
    const bool keep = KeepsLinesOf(document_.type);
    if (pendingCount_ >= kMaxPendingLines || (keep && !HasRoomForRecord())) {
        return DecodeErrorLimit;
    }
    wxString& line = NextPendingLine();
    if (int result = ReadText(line, DecodeErrorLineLength, DecodeErrorLineTooLong,
                              DecodeErrorLineBytes);
        result != ResultOk) {
        return result;  // the run ends here: the half-read line is never used
    }
    ContinueSaleItem(line);
    if (keep) {
        NewRecord(RecordText, position).text = line;
    }
    return ResultOk;
}

int DecodingRun::DecodeSaleItem(documentRecord& record) {
    RecordFieldReader fields(reader_, *FixedRecordFields(RecordSaleItem));
    if (!fields.U8(record.VS)) {
        return fields.FailedCode();
    }
    if (int result = ReadText(record.name, DecodeErrorItemNameLength, DecodeErrorItemNameTooLong,
                              DecodeErrorItemNameBytes);
        result != ResultOk) {
        return result;
    }
    record.text = SaleItemText(record.name);
    return ResultOk;
}

wxString DecodingRun::SaleItemText(const wxString& goodsName) {
    // The item's printout starts at the newest pending line that begins with the goods name.
    AssignUpper(upperName_, goodsName);
    std::size_t first = 0;
    for (std::size_t i = pendingCount_; i-- > 0;) {
        if (StartsWithUpper(pendingLines_[i], upperName_, false) ||
            StartsWithUpper(pendingLines_[i], upperName_, true)) {
            first = i;
            break;
        }
    }
    // Joined oldest first; a "\n" follows a line only when some newer line is not empty.
    std::size_t lastNonEmpty = kNoSaleItem;
    for (std::size_t i = first; i < pendingCount_; ++i) {
        if (!pendingLines_[i].empty()) {
            lastNonEmpty = i;
        }
    }
    joinedLines_.clear();
    if (lastNonEmpty != kNoSaleItem) {
        for (std::size_t i = first; i <= lastNonEmpty; ++i) {
            joinedLines_ << pendingLines_[i];
            if (i < lastNonEmpty) {
                joinedLines_ << '\n';
            }
        }
    }
    if (joinedLines_.empty()) {
        // wxLogger::Log does not ask whether logging is on, as the wxLog macros do.
        if (wxLog::IsLevelEnabled(wxLOG_Warning, wxLOG_COMPONENT)) {
            const wxString message = wxString::FromUTF8("Nie znaleziono linii startowej dla ") + goodsName;
            wxLogger(wxLOG_Warning, "src/filedecoder", __LINE__, "documentFileDecoder::DecodeFile",
                     wxLOG_COMPONENT)
                .Log("%s", message);
        }
        joinedLines_ = pendingCount_ == 0 ? lastLine_ : pendingLines_[pendingCount_ - 1];
    }
    if (pendingCount_ > 0) {
        lastLine_.swap(pendingLines_[pendingCount_ - 1]);
    }
    pendingCount_ = 0;
    return StripEscapes(joinedLines_, true);
}

void DecodingRun::ContinueSaleItem(const wxString& line) {
    if (lastSaleItem_ == kNoSaleItem || cancelledAfterSaleItem_) {
        return;
    }
    documentRecord& item = document_.records[lastSaleItem_];
    static const wxString kBlank(" "), kTwoBlanks("  ");
    static const wxString kWideBlank = wxString(wxUniChar(kEscape)) + "! ";
    static const wxString kWideTwoBlanks = kWideBlank + " ";
    bool continues = false;
    if (item.continuationState == ContinuationFirstLine) {
        if (StartsWith(line, kBlank) || StartsWith(line, kWideBlank)) {
            AssignUpper(upperLine_, line);
            continues = upperLine_.find(L"RABAT") != std::wstring::npos ||
                        upperLine_.find(L"NARZUT") != std::wstring::npos;
        }
    } else if (item.continuationState == ContinuationDiscount) {
        continues = StartsWith(line, kTwoBlanks) || StartsWith(line, kWideTwoBlanks);
    } else {
        return;
    }
    if (continues) {
        // The item's text holds no escape pair (it was stripped), so only the new line needs it.
        item.text << '\n' << StripEscapes(line, true);
        item.continuationState = ContinuationDiscount;
    } else {
        item.continuationState = ContinuationClosed;
    }
}

int DecodingRun::DecodeGraphic(documentRecord& record, Outcome& outcome) {
    std::uint16_t totalSize = 0;
    if (!reader_.ReadU16(totalSize)) {
        return DecodeErrorGraphicSize;
    }
    // The record ends totalSize bytes after its type byte. Its fields must lie inside it: a size
    // that ends before them would make the next record start inside this one's data, and a
    // file of such records would claim its own bytes again for every record. A size below 3
    // would put the next record at or before this one and decode it for ever.
    const std::int64_t recordEnd = reader_.Position() - 3 + totalSize;
    if (totalSize < 3) {
        return DecodeErrorGraphicEnd;
    }
    const auto fitsInRecord = [&](std::uint64_t byteCount) {
        return static_cast<std::int64_t>(byteCount) <= recordEnd - reader_.Position();
    };
    if (int result = ReadText(record.graphicText, DecodeErrorGraphicTextLength,
                              DecodeErrorGraphicTextTooLong, DecodeErrorGraphicTextBytes);
        result != ResultOk) {
        return result;
    }
    std::uint8_t byte = 0;
    std::uint16_t value16 = 0;
    if (record.RT == RecordLogo) {
        if (!reader_.ReadU8(byte)) {
            return DecodeErrorLogoByte1;
        }
        record.logoByte1 = byte;
        if (!reader_.ReadU8(byte)) {
            return DecodeErrorLogoByte2;
        }
        record.logoByte2 = byte;
        if (!reader_.ReadU32(record.logoImageOffset)) {
            return DecodeErrorLogoImageOffset;
        }
        record.logoReserved = 0;
    } else if (record.RT == RecordImage) {
        if (!reader_.ReadU16(value16)) {
            return DecodeErrorImageWidth;
        }
        record.imageWidth = value16;
        if (!reader_.ReadU16(value16)) {
            return DecodeErrorImageHeight;
        }
        record.imageHeight = value16;
        const std::uint64_t byteCount =
            (static_cast<std::uint64_t>(record.imageWidth) + 7) / 8 * record.imageHeight;
        // Checked before allocating: a damaged size cannot claim more memory than the record
        // and the file hold.
        if (byteCount > static_cast<std::uint64_t>(reader_.Remaining())) {
            return DecodeErrorImageBytes;
        }
        if (!fitsInRecord(byteCount)) {
            return DecodeErrorGraphicEnd;
        }
        record.imageData.resize(byteCount);
        if (!reader_.Read(record.imageData.data(), byteCount)) {
            return DecodeErrorImageBytes;
        }
    } else {
        if (!reader_.ReadU8(byte)) {
            return DecodeErrorBarcodeKind;
        }
        record.barcodeKind = byte;
        // Parameter bytes by kind: the field codes and where each byte goes (null: unused).
        struct Parameter {
            int code;
            std::int32_t documentRecord::*field;
        };
        static const Parameter kKind12[] = {
            {DecodeErrorBarcodeModule, &documentRecord::moduleSize},
            {DecodeErrorBarcodeLevel, &documentRecord::errorCorrectionLevel},
            {DecodeErrorBarcodeUnused, nullptr}};
        static const Parameter kKind3[] = {
            {DecodeErrorBarcode3Module, &documentRecord::moduleSize},
            {DecodeErrorBarcode3Level, &documentRecord::errorCorrectionLevel},
            {DecodeErrorBarcode3Unused, nullptr},
            {DecodeErrorBarcode3Columns, &documentRecord::pdf417Columns},
            {DecodeErrorBarcode3RowHeight, &documentRecord::pdf417RowHeight},
            {DecodeErrorBarcode3Rotation, &documentRecord::pdf417Rotation}};
        static const Parameter kKind4[] = {
            {DecodeErrorBarcode4Module, &documentRecord::moduleSize},
            {DecodeErrorBarcode4Unused, nullptr}};
        const Parameter* parameters = nullptr;
        std::size_t count = 0;
        switch (record.barcodeKind) {
            case 1: case 2: parameters = kKind12; count = std::size(kKind12); break;
            case 3: parameters = kKind3; count = std::size(kKind3); break;
            case 4: parameters = kKind4; count = std::size(kKind4); break;
            default: break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!reader_.ReadU8(byte)) {
                return parameters[i].code;
            }
            if (parameters[i].field) {
                record.*(parameters[i].field) = byte;
            }
        }
        if (!reader_.ReadU16(value16)) {
            return DecodeErrorBarcodeDataLength;
        }
        if (value16 > reader_.Remaining()) {
            return DecodeErrorBarcodeDataBytes;
        }
        if (!fitsInRecord(value16)) {
            return DecodeErrorGraphicEnd;
        }
        record.barcodeData.resize(value16);
        if (!reader_.Read(record.barcodeData.data(), value16)) {
            return DecodeErrorBarcodeDataBytes;
        }
    }
    if (!fitsInRecord(0)) {
        return DecodeErrorGraphicEnd;
    }
    if (stopAfterGraphic_) {
        document_.open = 1;
        CloseDocument(reader_.Position());
        outcome = Outcome::Finished;
        return ResultOk;
    }
    if (!reader_.Seek(recordEnd)) {
        return DecodeErrorGraphicEnd;
    }
    return ResultOk;
}

documentRecord& DecodingRun::NewRecord(std::uint8_t type, std::int64_t position) {
    if (type == RecordSaleItem) {
        lastSaleItem_ = document_.records.size();
        cancelledAfterSaleItem_ = false;
    }
    ++recordCount_;
    documentRecord& record = document_.records.emplace_back();
    record.RT = type;
    record.position = position;
    return record;
}

void DecodingRun::CloseDocument(std::int64_t end) {
    document_.length = end - document_.start;
    if (document_.records.capacity() > document_.records.size()) {
        document_.records.shrink_to_fit();  // the count was off: documents keep no spare room
    }
    decoder_.documents.push_back(std::move(document_));
    ResetDocument();
}

void DecodingRun::ResetDocument() {
    document_.Reset();
    lastSaleItem_ = kNoSaleItem;
    cancelledAfterSaleItem_ = false;
}

}  // namespace

int ReportTotalsLayout(int deviceKind) {
    switch (deviceKind) {
        case -1: case 0:
            return 0;
        case 1:
            return 1;
        case 3: case 9:
            return 2;
        case 4:
            return 3;
        case 12: case 13: case 20: case 23: case 24: case 28: case 29: case 34: case 35: case 38:
        case 41:
            return 4;
        case 14: case 15: case 16: case 17: case 18: case 19: case 21: case 22: case 25: case 26:
        case 30: case 31: case 32: case 33: case 36: case 37: case 42: case 43: case 44: case 45:
            return 5;
        default:
            return -1;
    }
}

int documentFileDecoder::DecodeFile(const wxString& path, std::int32_t start,
                                    std::int32_t length, int deviceKind, int stopAfterGraphic) {
    BufferedFileReader reader(path);
    if (!reader.IsOpen()) {
        return ResultFileReadError;
    }
    DecodingRun run(*this, reader, start, length, deviceKind, stopAfterGraphic != 0);
    return run.Run();
}

int documentFileDecoder::DecodeBytes(const std::uint8_t* data, std::size_t size, std::int32_t start,
                                     std::int32_t length, int deviceKind, int stopAfterGraphic) {
    BufferedFileReader reader(data, size);
    DecodingRun run(*this, reader, start, length, deviceKind, stopAfterGraphic != 0);
    return run.Run();
}
