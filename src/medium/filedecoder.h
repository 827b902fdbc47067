#pragma once
// The day-file decoder: reads a day file (or the part of it that holds one document), splits its
// record stream into documents at the 'D' and 'G' boundaries, turns every record into a
// documentRecord and rebuilds the printed text of every sale item from the printed lines around
// it. Damaged input ends the run with the code of the field that is cut short or malformed; the
// documents closed before it are kept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "medium/record.h"

// Result codes of DecodeFile beyond the shared ResultCode ones (1005 file cannot be opened, 1006
// unrecognised record type, 1009 positioning at the start offset fails): a short read, or a text
// length of 128 or more, at one field; or a limit of decoding passed (2109). The 'E' record has
// one set of codes per layout group.
enum DecodeError : int {
    DecodeErrorItemSlot = 2001,             // 'A': VS
    DecodeErrorItemNameLength = 2002,       // 'A': name length byte
    DecodeErrorItemNameTooLong = 2003,      // 'A': name length of 128 or more
    DecodeErrorItemNameBytes = 2004,        // 'A': name bytes
    DecodeErrorTime = 2005,                 // 'B', 'C': TI
    DecodeErrorHeaderType = 2006,           // 'D': DT
    DecodeErrorHeaderTime = 2007,           // 'D': TI
    DecodeErrorHeaderNumber = 2008,         // 'D': NU
    // 'E' layouts 0, 4 and 5
    DecodeErrorReportNumber = 2009,
    DecodeErrorReportWord = 2010,
    DecodeErrorReportTime = 2011,
    DecodeErrorReportCurrency = 2012,
    DecodeErrorReportVatRates = 2013,
    DecodeErrorReportFirstTotals = 2014,    // BI: TO, CO, CC, CA
    DecodeErrorReportFirstCount = 2015,
    DecodeErrorReportFirstCancelledCount = 2016,
    DecodeErrorReportFirstCancelledAmount = 2017,
    DecodeErrorReportSecondTotals = 2018,   // FV: TO, CO, CC, CA
    DecodeErrorReportSecondCount = 2019,
    DecodeErrorReportSecondCancelledCount = 2020,
    DecodeErrorReportSecondCancelledAmount = 2021,
    DecodeErrorReportCounter = 2022,        // CH
    DecodeErrorReportTail1 = 2023,          // layouts 4 and 5
    DecodeErrorReportTail2 = 2024,
    // 'E' layout 1
    DecodeErrorReport1Number = 2023,
    DecodeErrorReport1Word = 2024,
    DecodeErrorReport1Time = 2025,
    DecodeErrorReport1Currency = 2026,
    DecodeErrorReport1VatRates = 2027,
    DecodeErrorReport1FirstTotals = 2028,
    DecodeErrorReport1FirstCount = 2029,
    DecodeErrorReport1FirstCancelledCount = 2030,
    DecodeErrorReport1FirstCancelledAmount = 2031,
    DecodeErrorReport1Counter = 2032,
    DecodeErrorReport1Quantity = 2033,      // QU
    DecodeErrorReport1Amount = 2034,        // PA
    // 'E' layout 2
    DecodeErrorReport2Number = 2035,
    DecodeErrorReport2Word = 2036,
    DecodeErrorReport2Time = 2037,
    DecodeErrorReport2Currency = 2038,
    DecodeErrorReport2VatRates = 2039,
    DecodeErrorReport2FirstTotals = 2040,
    DecodeErrorReport2FirstCount = 2041,
    DecodeErrorReport2FirstCancelledCount = 2042,
    DecodeErrorReport2FirstCancelledAmount = 2043,
    DecodeErrorReport2Counter = 2044,
    DecodeErrorReport2Count = 2045,         // RC
    // 'E' layout 3
    DecodeErrorReport3Number = 2046,
    DecodeErrorReport3Word = 2047,
    DecodeErrorReport3Time = 2048,
    DecodeErrorReport3Currency = 2049,
    DecodeErrorReport3VatRates = 2050,
    DecodeErrorReport3FirstTotals = 2051,
    DecodeErrorReport3FirstCount = 2052,
    DecodeErrorReport3FirstCancelledCount = 2053,
    DecodeErrorReport3FirstCancelledAmount = 2054,
    DecodeErrorReport3Counter = 2055,
    DecodeErrorReportQuantity = 2056,       // QU of layout 3, and of layout 5 without TW
    DecodeErrorReportThirdTotals = 2057,    // the 7 PX totals, same layouts
    DecodeErrorVatRates = 2058,             // 'F': VA
    DecodeErrorResetNumber = 2059,          // 'G': NU
    DecodeErrorResetWord = 2060,
    DecodeErrorResetByte = 2061,
    DecodeErrorDocumentNumber = 2062,       // 'H': NU
    DecodeErrorLineLength = 2063,           // 0x0A: length byte
    DecodeErrorLineTooLong = 2064,          // 0x0A: length of 128 or more
    DecodeErrorLineBytes = 2065,            // 0x0A: text bytes
    DecodeErrorGraphicSize = 2066,          // 'b', 'i', 'l': total size T
    DecodeErrorGraphicTextLength = 2067,
    DecodeErrorGraphicTextTooLong = 2068,
    DecodeErrorGraphicTextBytes = 2069,
    DecodeErrorImageWidth = 2070,           // 'i'
    DecodeErrorImageHeight = 2071,
    DecodeErrorImageBytes = 2072,
    DecodeErrorLogoByte1 = 2073,            // 'l'
    DecodeErrorLogoByte2 = 2074,
    DecodeErrorLogoImageOffset = 2075,
    DecodeErrorBarcodeKind = 2076,          // 'b'
    DecodeErrorBarcodeModule = 2077,        // kinds 1, 2
    DecodeErrorBarcodeLevel = 2078,
    DecodeErrorBarcodeUnused = 2079,
    DecodeErrorBarcode4Module = 2080,       // kind 4
    DecodeErrorBarcode4Unused = 2081,
    DecodeErrorBarcode3Module = 2082,       // kind 3 (PDF417)
    DecodeErrorBarcode3Level = 2083,
    DecodeErrorBarcode3Unused = 2084,
    DecodeErrorBarcode3Columns = 2085,
    DecodeErrorBarcode3RowHeight = 2086,
    DecodeErrorBarcode3Rotation = 2087,
    DecodeErrorBarcodeDataLength = 2088,
    DecodeErrorBarcodeDataBytes = 2089,
    DecodeErrorGraphicEnd = 2090,           // T below 3, or the fields run past T
    DecodeErrorReportTaxWord = 2107,        // 'E' layout 5, kinds 22, 26, 31, 36: TW
    DecodeErrorReportTaxTotal = 2108,       //   and TT
    DecodeErrorLimit = 2109,                // the file, or one of its documents, is larger than decoding may take
};

// Layout of the 'E' record for a device kind: 0 to 5, or -1 when the kind has none (its 'E'
// records are not read).
int ReportTotalsLayout(int deviceKind);

class documentFileDecoder {
public:
    bool keepLines = false;                  // make every printed line a record of its document
    bool keepLinesOfSales = true;            // with keepLines, also those of receipts and invoices
                                             // (their sale items' texts are built either way)
    std::vector<decodedDocument> documents;  // in file order; every DecodeFile call appends

    // Decodes the day file at path. start > 0 positions there first; length > 0 ends the run at
    // the first 'D' or 'G' boundary at or beyond start + length; deviceKind selects the 'E'
    // layout; a non-zero stopAfterGraphic ends the run after the first 'b', 'i' or 'l' record,
    // which is kept in a document of its own. Returns 0, 1005, 1006, 1009 or a DecodeError;
    // on an error the document being collected is dropped and those closed before stay.
    int DecodeFile(const wxString& path, std::int32_t start, std::int32_t length, int deviceKind,
                   int stopAfterGraphic);
    // DecodeFile over the size bytes at data, read as the content of a day file.
    int DecodeBytes(const std::uint8_t* data, std::size_t size, std::int32_t start, std::int32_t length,
                    int deviceKind, int stopAfterGraphic);
};
