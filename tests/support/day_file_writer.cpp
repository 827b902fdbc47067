// Encoding of day-file records for tests, tools and benchmarks (see day_file_writer.h).
#include "support/day_file_writer.h"

#include <algorithm>
#include <fstream>

#include "medium/filedecoder.h"
#include "utils/medium_text.h"

std::uint32_t DeviceSeconds(int year, int month, int day, int hour, int minute, int second) {
    // Days from civil date (proleptic Gregorian), relative to 2000-01-01.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 730425;
    return static_cast<std::uint32_t>(days * 86400 + hour * 3600 + minute * 60 + second);
}

BcdAmount Amount(std::int64_t minorUnits) {
    // Ten's complement of 12 digits: -x is 10^12 - x.
    constexpr std::int64_t kModulus = 1000000000000LL;
    std::int64_t value = minorUnits % kModulus;
    if (value < 0) {
        value += kModulus;
    }
    BcdAmount amount{};
    for (int i = 5; i >= 0; --i) {
        const int low = static_cast<int>(value % 10);
        value /= 10;
        const int high = static_cast<int>(value % 10);
        value /= 10;
        amount[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return amount;
}

std::vector<std::uint8_t> PackPictureRows(const std::vector<std::string>& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.size());
    }
    const std::size_t bytesPerRow = (width + 7) / 8;
    std::vector<std::uint8_t> packed(bytesPerRow * rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#' || rows[y][x] == 'X') {
                packed[y * bytesPerRow + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return packed;
}

void DayFileWriter::U8(unsigned value) { bytes_.push_back(static_cast<char>(value & 0xFF)); }

void DayFileWriter::U16(unsigned value) {
    U8(value >> 8);
    U8(value);
}

void DayFileWriter::U32(std::uint32_t value) {
    U16(value >> 16);
    U16(value & 0xFFFF);
}

void DayFileWriter::Text(const wxString& text) {
    std::string encoded = ToMediumText(text);
    encoded.resize(std::min<std::size_t>(encoded.size(), 255));
    U8(static_cast<unsigned>(encoded.size()));
    bytes_ += encoded;
}

void DayFileWriter::AmountBytes(const BcdAmount& amount) {
    bytes_.append(reinterpret_cast<const char*>(amount.data()), amount.size());
}

void DayFileWriter::Totals(const vatTotals& totals) {
    for (const BcdAmount& amount : totals.TO) {
        AmountBytes(amount);
    }
    U16(totals.CO);
    U16(totals.CC);
    AmountBytes(totals.CA);
}

DayFileWriter& DayFileWriter::Header(int documentType, std::uint32_t time, std::uint32_t number) {
    U8(RecordDocumentHeader);
    U8(static_cast<unsigned>(documentType));
    U32(time);
    U32(number);
    return *this;
}

DayFileWriter& DayFileWriter::Line(const wxString& text) {
    U8(RecordText);
    Text(text);
    return *this;
}

DayFileWriter& DayFileWriter::Item(const wxString& goodsName, std::uint8_t vatSlot) {
    U8(RecordSaleItem);
    U8(vatSlot);
    Text(goodsName);
    return *this;
}

DayFileWriter& DayFileWriter::Time(std::uint32_t time) {
    U8(RecordTime);
    U32(time);
    return *this;
}

DayFileWriter& DayFileWriter::CancelTime(std::uint32_t time) {
    U8(RecordCancelTime);
    U32(time);
    return *this;
}

DayFileWriter& DayFileWriter::Number(std::uint32_t number) {
    U8(RecordDocumentNumber);
    U32(number);
    return *this;
}

DayFileWriter& DayFileWriter::VatRates(const VatRateTable& rates) {
    U8(RecordVatRates);
    for (std::uint16_t rate : rates) {
        U16(rate);
    }
    return *this;
}

DayFileWriter& DayFileWriter::RamReset(std::uint16_t number, std::uint32_t word, std::uint8_t byte) {
    U8(RecordRamReset);
    U16(number);
    U32(word);
    U8(byte);
    return *this;
}

DayFileWriter& DayFileWriter::ReportTotals(const documentRecord& report) {
    const int layout = ReportTotalsLayout(deviceKind_);
    if (layout < 0) {
        return *this;
    }
    const vatTotals none;
    const vatTotals& first = report.BI ? *report.BI : none;
    const vatTotals& second = report.FV ? *report.FV : none;
    const vatTotals& third = report.PX ? *report.PX : none;

    U8(RecordReportTotals);
    U16(report.NU);
    U32(report.reportWord);
    U32(report.TI);
    std::string currency = ToMediumText(report.CU);
    currency.resize(3, ' ');
    bytes_ += currency;
    for (std::uint16_t rate : report.VA.value_or(VatRateTable{})) {
        U16(rate);
    }
    Totals(first);
    if (layout == 0 || layout == 4 || layout == 5) {
        Totals(second);
    }
    U32(report.CH);
    switch (layout) {
        case 1:
            U16(report.QU);
            AmountBytes(report.PA);
            break;
        case 2:
            U16(report.RC);
            break;
        case 3:
        case 5:
            if (layout == 5 && (deviceKind_ == 22 || deviceKind_ == 26 || deviceKind_ == 31 ||
                                deviceKind_ == 36)) {
                U16(report.TW);
                U16(report.TT);
                bytes_.append(40, '\0');
            } else {
                U16(report.QU);
                for (const BcdAmount& amount : third.TO) {
                    AmountBytes(amount);
                }
            }
            break;
        default:
            break;
    }
    if (layout == 4 || layout == 5) {
        U32(report.reportTail1);
        U32(report.reportTail2);
    }
    return *this;
}

std::size_t DayFileWriter::BeginGraphic(char type, const wxString& text) {
    const std::size_t start = bytes_.size();
    U8(static_cast<unsigned char>(type));
    U16(0);
    Text(text);
    return start;
}

void DayFileWriter::EndGraphic(std::size_t start, std::optional<std::uint16_t> totalSize) {
    const std::size_t length = bytes_.size() - start;
    const std::size_t size = totalSize.value_or(static_cast<std::uint16_t>(length));
    if (size > length) {
        bytes_.append(size - length, '\0');
    }
    bytes_[start + 1] = static_cast<char>((size >> 8) & 0xFF);
    bytes_[start + 2] = static_cast<char>(size & 0xFF);
}

DayFileWriter& DayFileWriter::Picture(const wxString& text, int width, int height,
                                      const std::vector<std::uint8_t>& rows,
                                      std::optional<std::uint16_t> totalSize) {
    const std::size_t start = BeginGraphic(RecordImage, text);
    U16(static_cast<unsigned>(width));
    U16(static_cast<unsigned>(height));
    bytes_.append(rows.begin(), rows.end());
    EndGraphic(start, totalSize);
    return *this;
}

DayFileWriter& DayFileWriter::Logo(const wxString& text, std::uint32_t imageOffset,
                                   std::uint8_t byte1, std::uint8_t byte2,
                                   std::optional<std::uint16_t> totalSize) {
    const std::size_t start = BeginGraphic(RecordLogo, text);
    U8(byte1);
    U8(byte2);
    U32(imageOffset);
    EndGraphic(start, totalSize);
    return *this;
}

DayFileWriter& DayFileWriter::Barcode(const wxString& text, const BarcodeSpec& barcode,
                                      std::optional<std::uint16_t> totalSize) {
    const std::size_t start = BeginGraphic(RecordBarcode, text);
    U8(static_cast<unsigned>(barcode.kind));
    switch (barcode.kind) {
        case 1:
        case 2:
            U8(static_cast<unsigned>(barcode.moduleSize));
            U8(static_cast<unsigned>(barcode.errorCorrectionLevel));
            U8(0);
            break;
        case 3:
            U8(static_cast<unsigned>(barcode.moduleSize));
            U8(static_cast<unsigned>(barcode.errorCorrectionLevel));
            U8(0);
            U8(static_cast<unsigned>(barcode.pdf417Columns));
            U8(static_cast<unsigned>(barcode.pdf417RowHeight));
            U8(static_cast<unsigned>(barcode.pdf417Rotation));
            break;
        case 4:
            U8(static_cast<unsigned>(barcode.moduleSize));
            U8(0);
            break;
        default:
            break;
    }
    U16(static_cast<unsigned>(barcode.data.size()));
    bytes_ += barcode.data;
    EndGraphic(start, totalSize);
    return *this;
}

DayFileWriter& DayFileWriter::Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
}

bool DayFileWriter::WriteTo(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    return static_cast<bool>(file);
}
