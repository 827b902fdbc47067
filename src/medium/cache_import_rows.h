#pragma once
// The rows one day file adds to the three caches (documents, sale lines, reports), with every
// column value as it is bound (texts already in UTF-8), built from the file's decoded documents.
// Building them is separate from writing them, so that it runs on the helper threads that decode
// while one thread writes, and so that only these compact rows, not the decoded records (tens of
// megabytes for a busy day), wait for the writer. The medium number is the same in every row and
// is bound by the writer.

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "medium/record.h"

// An offset into ImportRows::texts, where a NUL-terminated UTF-8 text starts.
using TextRef = std::uint32_t;

struct ImportDocumentRow {
    int type = 0;          // doctype
    int number = 0;        // docnumber
    TextRef date = 0;      // data
    std::int64_t start = 0;
    std::int64_t length = 0;
    int cancelled = 0;     // 1 or 0
};

struct ImportSaleLineRow {
    TextRef goodsName = 0;  // towar: upper case, trimmed
    int slot = 0;           // stawka: the record's VS
    TextRef date = 0;       // data of the document
    int receiptNumber = 0;  // parnumber: NU of the document's last 'H' record, else 0
    TextRef text = 0;       // parline
    int invoice = 0;        // isfv: 1 unless the document is a receipt
    int cancelled = 0;
};

struct ImportReportRow {
    int type = 0;           // doctype
    int subtype = 0;        // subdoctype (ReportSubtype)
    int number = 0;         // docnumber
    TextRef date = 0;
    std::int64_t start = 0;
    std::int64_t length = 0;
    TextRef recordText = 0;  // recdata: stored record text, or empty
    TextRef printout = 0;    // rectxt: the printed lines, each followed by "\n"
};

struct ImportRows {
    std::string texts;  // every text of the rows, each followed by a NUL
    TextRef fileName = 0;  // filename of every row
    std::vector<ImportDocumentRow> documents;
    std::vector<ImportSaleLineRow> saleLines;
    std::vector<ImportReportRow> reports;

    const char* Text(TextRef ref) const { return texts.c_str() + ref; }
};

// The rows of the documents of one day file, in document order. fileName is the filename value
// (the day file's folder name, separator, its name).
ImportRows BuildImportRows(const std::vector<decodedDocument>& documents, const wxString& fileName);

// The filename value of the day file at path: the name of its folder, the platform's separator
// and its name with extension ("0001/0121.day"); its name alone when the path has no folder.
wxString ImportFileName(const wxString& path);
