#pragma once
// DayFileWriter: builds the bytes of a day file from readable descriptions, one record per call,
// so that tests, tools and benchmarks never carry hex dumps. It writes every record type of the
// format, the 'E' record in the layout of the writer's device kind, and graphic records with
// pictures, logos and barcodes. Texts are wide strings written in code page 1250; numbers are
// big-endian. Nothing is checked: a text of 128 bytes or more is written with its real length
// byte (up to 255), so that damaged files are as easy to build as sound ones.
//
//   DayFileWriter day(kind);
//   day.Header(DocReceipt, DeviceSeconds(2017, 6, 15, 10, 30), 42)
//      .Line("MLEKO 1L        1 x 2,50   2,50 A").Item("MLEKO 1L", 0)
//      .Time(...);
//   medium.WriteDayFile("0001.day", day.Bytes());

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "medium/record.h"

// Seconds since 2000-01-01 00:00 of a device clock for a calendar date and time (month 1..12).
std::uint32_t DeviceSeconds(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);

// A 12-digit packed-decimal amount of minorUnits (grosze); negative values in ten's complement.
BcdAmount Amount(std::int64_t minorUnits);

// Picture rows drawn as text: '#' (or 'X') is a black pixel, anything else white. Every row is
// as wide as the longest; the result is ceil(width / 8) bytes per row, most significant bit first.
std::vector<std::uint8_t> PackPictureRows(const std::vector<std::string>& rows);

// A barcode record's parameters; the parameter bytes written depend on kind (1, 2: module size,
// level, one unused byte; 3: those and columns, row height, rotation; 4: module size and one
// unused byte; other kinds none).
struct BarcodeSpec {
    int kind = 1;
    std::string data;            // bytes to encode
    int moduleSize = 2;
    int errorCorrectionLevel = 0;
    int pdf417Columns = 0;
    int pdf417RowHeight = 0;
    int pdf417Rotation = 0;
};

class DayFileWriter {
public:
    // deviceKind selects the layout of the 'E' records (ReportTotalsLayout in filedecoder.h).
    explicit DayFileWriter(int deviceKind = 0) : deviceKind_(deviceKind) {}

    DayFileWriter& Header(int documentType, std::uint32_t time, std::uint32_t number);  // 'D'
    DayFileWriter& Line(const wxString& text);                            // 0x0A printed line
    DayFileWriter& Item(const wxString& goodsName, std::uint8_t vatSlot);  // 'A' sale item
    DayFileWriter& Time(std::uint32_t time);                              // 'B'
    DayFileWriter& CancelTime(std::uint32_t time);                        // 'C'
    DayFileWriter& Number(std::uint32_t number);                          // 'H'
    DayFileWriter& VatRates(const VatRateTable& rates);                   // 'F'
    DayFileWriter& RamReset(std::uint16_t number, std::uint32_t word = 0,
                            std::uint8_t byte = 0);                       // 'G'

    // 'E' from the record's NU, reportWord, TI, CU, VA, the blocks BI, FV and PX (zero when
    // absent), CH, QU, PA, RC, TW, TT and the report tails, in the writer's layout. A kind
    // without a layout writes nothing.
    DayFileWriter& ReportTotals(const documentRecord& report);

    // Graphic records. totalSize overrides the record's size field T (normally its real length);
    // a larger value leaves unused bytes (zeros) after the fields, a smaller one only changes T.
    DayFileWriter& Picture(const wxString& text, int width, int height,
                           const std::vector<std::uint8_t>& rows,
                           std::optional<std::uint16_t> totalSize = std::nullopt);  // 'i'
    DayFileWriter& Logo(const wxString& text, std::uint32_t imageOffset, std::uint8_t byte1 = 0,
                        std::uint8_t byte2 = 0,
                        std::optional<std::uint16_t> totalSize = std::nullopt);     // 'l'
    DayFileWriter& Barcode(const wxString& text, const BarcodeSpec& barcode,
                           std::optional<std::uint16_t> totalSize = std::nullopt);  // 'b'

    // Any bytes, for damaged files.
    DayFileWriter& Raw(const std::string& bytes);

    // Offset of the next record (the current size); remember it to refer to a record later.
    std::int64_t Offset() const { return static_cast<std::int64_t>(bytes_.size()); }
    int DeviceKind() const { return deviceKind_; }
    const std::string& Bytes() const { return bytes_; }

    // Writes the bytes to path (replacing it); false when the file cannot be written.
    bool WriteTo(const std::string& path) const;

private:
    void U8(unsigned value);
    void U16(unsigned value);
    void U32(std::uint32_t value);
    void Text(const wxString& text);
    void AmountBytes(const BcdAmount& amount);
    void Totals(const vatTotals& totals);
    // A graphic record is its type, T, text and fields; T is patched in when the fields are written.
    std::size_t BeginGraphic(char type, const wxString& text);
    void EndGraphic(std::size_t start, std::optional<std::uint16_t> totalSize);

    int deviceKind_;
    std::string bytes_;
};
