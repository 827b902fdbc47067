#pragma once
// The rows the cache queries hand to the lists and the reports: a cached document or report
// (ZDVStorageDocDesc), a cached sale line (ZDVStorageItemDesc) and a goods name with its VAT-rate
// slot and line count (ZDVStoragePairDesc). Plain values, kept in vectors by value: copies are deep
// but for the day-file name and a sale line's goods name, which the rows of one query share.

#include <type_traits>

#include <wx/datetime.h>
#include <wx/string.h>

#include "medium/movable_string.h"
#include "medium/shared_text.h"

// The subdoctype column of the report cache.
enum ReportSubtype : int {
    ReportDaily = 0,           // a daily report
    ReportVatRateChange = 1,   // an administrative document with a VAT-rate table record ('F')
    ReportRamReset = 2,        // an administrative document with a RAM-reset record ('G')
    ReportCurrencyChange = 3,  // a change of the accounting currency
};

// One row of the documents cache or of the report cache.
struct ZDVStorageDocDesc {
    int id = -1;             // the row's id in its cache table
    int volumeid = -1;       // medium number
    int doctype = -1;        // DocumentType
    int docnumber = 0;       // document number; for a daily report its report number
    wxDateTime date;         // date and time of the document; invalid when the stored text is not one
    SharedText filename;     // parent folder name, path separator, day-file name (shared by the rows of a list)
    int offset = 0;          // offset of the document's first byte in the day file
    int length = 0;          // length of the document in bytes
    int cancelled = 0;       // 1 for a cancelled document; always 0 in report rows
    int subdoctype = -1;     // ReportSubtype; meaningful in report rows only
    MovableString recdata;   // stored record text of the report's significant record (report rows)
    MovableString rectxt;    // the report's printout, each line followed by "\n" (report rows)
};

// One row of the sale-lines cache.
struct ZDVStorageItemDesc {
    int volumeid = -1;       // medium number
    SharedText towar;        // goods name: upper case, trimmed (shared by the lines of one name)
    int stawka = -1;         // VAT-rate slot of the sale item
    wxDateTime date;         // date and time of the document holding the line
    int parnumber = -1;      // receipt or invoice number; 0 when the document has none
    MovableString parline;   // the sale item's printed text, lines joined by "\n"
    SharedText filename;     // the day file, as in ZDVStorageDocDesc
    int isfv = 0;            // 1 for a line of a VAT invoice, 0 for a receipt
    int cancelled = 0;       // 1 when the document is cancelled
};

// One row of the goods query.
struct ZDVStoragePairDesc {
    MovableString towar;  // goods name
    int stawka = -1;      // VAT-rate slot
    int ilosc = 0;        // number of sale lines with this name and slot
};

// Lists of a year's rows grow by moving, not by copying every text.
static_assert(std::is_nothrow_move_constructible_v<ZDVStorageDocDesc> &&
              std::is_nothrow_move_constructible_v<ZDVStorageItemDesc> &&
              std::is_nothrow_move_constructible_v<ZDVStoragePairDesc>);

// Parses the data column of a cache row ("YYYY-MM-DD HH:MM:SS", local time). Other forms go
// through wxDateTime::ParseDateTime; a text that does not parse gives an invalid date.
wxDateTime ParseCacheDateTime(const wxString& text);
// The same for the UTF-8 bytes of a stored text, as the database hands them out.
wxDateTime ParseCacheDateTime(const char* text, size_t length);
