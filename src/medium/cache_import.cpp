// The cache import of the add-medium worker: every day file of a medium is checked against its
// signature, decoded, and its documents, sale lines and reports are written into the three cache
// files of the cash register. The three files are written through one connection (".sq2" and
// ".sq3" attached to ".sq1") in one transaction, so that SQLite's multi-file commit makes the
// import all or nothing across the three, also when the process dies half-way. A year of a busy
// shop is a few hundred day files, some hundred thousand documents and a few million rows: one
// decoder lives for one day file, and each of the three INSERT statements is prepared once and
// bound for every row.

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "medium/cache_rows.h"
#include "medium/device_time.h"
#include "medium/filedecoder.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"
#include "utils/report_lines.h"

namespace {

const char* const kInsertDocument =
    "INSERT INTO main.cache (volumeid,doctype,docnumber,data,filename,offset,length,cancelled) "
    "VALUES (?,?,?,?,?,?,?,?);";
const char* const kInsertSaleLine =
    "INSERT INTO sales.cache (volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled) "
    "VALUES (?,?,?,?,?,?,?,?,?);";
const char* const kInsertReport =
    "INSERT INTO reports.cache (volumeid,doctype,subdoctype,docnumber,data,filename,offset,length,recdata,"
    "rectxt) VALUES (?,?,?,?,?,?,?,?,?,?);";

const char* const kInsertFailure = "GLOBAL: Blad kwerendy INSERT:  ";
const char* const kUpdateFailure = "GLOBAL: Blad kwerendy UPDATE:  ";

// A failed statement: the message for the worker's list.
struct StatementFailure {
    wxString message;
};

// The filename column: the day file's folder name, the separator and its name ("0001/0121.day");
// the name alone for a file with no folder component.
wxString FileNameValue(const wxString& path) {
    const wxFileName file(path);
    const wxArrayString folders = file.GetDirs();
    if (folders.empty()) return file.GetFullName();
    return folders.Last() + wxFileName::GetPathSeparator() + file.GetFullName();
}

// The data column: the device time as the local wall-clock time 'YYYY-MM-DD HH:MM:SS'.
wxString DateTimeValue(uint32_t deviceSeconds) {
    return DateTimeFromDeviceSeconds(deviceSeconds).Format("%Y-%m-%d %H:%M:%S");
}

// The record text kept in recdata for a report of the given subtype: that of the first record of
// the kind the subtype is about, or empty.
wxString ReportRecordText(const decodedDocument& document, int subtype) {
    const int kind = subtype == ReportDaily           ? RecordReportTotals
                     : subtype == ReportVatRateChange ? RecordVatRates
                     : subtype == ReportRamReset      ? RecordRamReset
                                                      : -1;
    for (const documentRecord& record : document.records) {
        if (record.RT == kind) return record.ToJsonText();
    }
    return wxString();
}

bool AnyLineContains(const wxArrayString& lines, const wxString& text) {
    for (const wxString& line : lines) {
        if (line.find(text) != wxString::npos) return true;
    }
    return false;
}

// The report subtype of a document, or -1 when it gets no report row. lines receives the
// printout of an administrative document when it had to be read for the decision.
int ReportSubtypeOf(const decodedDocument& document, wxArrayString& lines) {
    if (document.type == DocDailyReport) return ReportDaily;
    if (document.type != DocAdministrative) return -1;
    if (document.HasRecord(RecordVatRates)) return ReportVatRateChange;
    if (document.HasRecord(RecordRamReset)) return ReportRamReset;
    document.GetPrintoutLines(lines);
    if (AnyLineContains(lines, "AKTUALNA WALUTA EWIDENCYJNA") &&
        !AnyLineContains(lines, wxString::FromUTF8("WYKAZ OPISÓW STAŁYCH"))) {
        return ReportCurrencyChange;
    }
    return -1;
}

// The NU of the document's last 'H' record; 0 without one.
int LastDocumentNumber(const decodedDocument& document) {
    for (auto record = document.records.rbegin(); record != document.records.rend(); ++record) {
        if (record->RT == RecordDocumentNumber) return static_cast<int>(record->NU);
    }
    return 0;
}

// The goods name as the sale-lines cache keeps it: upper case, no white space at either end.
wxString GoodsNameValue(const wxString& name) {
    wxString value = name.Upper();
    value.Trim(true).Trim(false);
    return value;
}

// The connection to the three caches of one cash register with its open transaction and the
// three prepared INSERT statements. Whatever is not committed is rolled back on destruction.
class CacheTransaction {
public:
    CacheTransaction() = default;
    CacheTransaction(const CacheTransaction&) = delete;
    CacheTransaction& operator=(const CacheTransaction&) = delete;
    ~CacheTransaction() { Rollback(); }

    // Opens ".sq1", attaches ".sq2" and ".sq3" and begins the transaction. 0, or 1002.
    int Begin(const wxString& uniqnum) {
        try {
            OpenStorageDatabase(m_db, CacheFilePath(uniqnum, ".sq1"));
            Attach(CacheFilePath(uniqnum, ".sq2"), "sales");
            Attach(CacheFilePath(uniqnum, ".sq3"), "reports");
            m_db.Begin();
            m_active = true;
        } catch (const wxSQLite3Exception&) {
            return ResultDatabaseOpenError;
        }
        return ResultOk;
    }

    // Prepares the three statements; throws StatementFailure.
    void Prepare() {
        m_documents = PrepareOne(kInsertDocument, kUpdateFailure);
        m_saleLines = PrepareOne(kInsertSaleLine, kInsertFailure);
        m_reports = PrepareOne(kInsertReport, kUpdateFailure);
    }

    // Writes the rows of every document of one day file; throws StatementFailure.
    void WriteDayFile(const std::vector<decodedDocument>& documents, int volumeid, const wxString& fileName) {
        const wxCharBuffer fileNameText = fileName.utf8_str();
        for (const decodedDocument& document : documents) {
            const wxCharBuffer dateText = DateTimeValue(document.time).utf8_str();
            WriteDocument(document, volumeid, dateText, fileNameText);
            if (document.type == DocReceipt || document.type == DocInvoice) {
                WriteSaleLines(document, volumeid, dateText, fileNameText);
            }
            wxArrayString lines;
            const int subtype = ReportSubtypeOf(document, lines);
            if (subtype >= 0) {
                if (lines.empty()) document.GetPrintoutLines(lines);
                WriteReport(document, volumeid, subtype, lines, dateText, fileNameText);
            }
        }
    }

    // Commits the three caches at once; throws StatementFailure (the transaction is then rolled
    // back).
    void Commit() {
        try {
            m_db.Commit();
            m_active = false;
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{kUpdateFailure + e.GetMessage()};
        }
    }

private:
    void Attach(const wxString& path, const char* schema) {
        wxSQLite3Statement attach = m_db.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + schema + ";");
        attach.Bind(1, path);
        attach.ExecuteUpdate();
    }

    wxSQLite3Statement PrepareOne(const char* sql, const char* failurePrefix) {
        try {
            return m_db.PrepareStatement(sql);
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{failurePrefix + e.GetMessage()};
        }
    }

    static void Run(wxSQLite3Statement& statement, const char* failurePrefix) {
        try {
            statement.ExecuteUpdate();
            statement.Reset();
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{failurePrefix + e.GetMessage()};
        }
    }

    void WriteDocument(const decodedDocument& document, int volumeid, const char* date, const char* fileName) {
        try {
            m_documents.Bind(1, volumeid);
            m_documents.Bind(2, static_cast<int>(document.type));
            m_documents.Bind(3, static_cast<int>(document.number));
            m_documents.Bind(4, date);
            m_documents.Bind(5, fileName);
            m_documents.Bind(6, wxLongLong(document.start));
            m_documents.Bind(7, wxLongLong(document.length));
            m_documents.Bind(8, document.cancelled ? 1 : 0);
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{kUpdateFailure + e.GetMessage()};
        }
        Run(m_documents, kUpdateFailure);
    }

    void WriteSaleLines(const decodedDocument& document, int volumeid, const char* date, const char* fileName) {
        const int receiptNumber = LastDocumentNumber(document);
        for (const documentRecord& record : document.records) {
            if (record.RT != RecordSaleItem) continue;
            try {
                m_saleLines.Bind(1, volumeid);
                m_saleLines.Bind(2, GoodsNameValue(record.name));
                m_saleLines.Bind(3, static_cast<int>(record.VS));
                m_saleLines.Bind(4, date);
                m_saleLines.Bind(5, receiptNumber);
                m_saleLines.Bind(6, record.text);
                m_saleLines.Bind(7, fileName);
                m_saleLines.Bind(8, document.type != DocReceipt ? 1 : 0);
                m_saleLines.Bind(9, document.cancelled ? 1 : 0);
            } catch (const wxSQLite3Exception& e) {
                throw StatementFailure{kInsertFailure + e.GetMessage()};
            }
            Run(m_saleLines, kInsertFailure);
        }
    }

    void WriteReport(const decodedDocument& document, int volumeid, int subtype, const wxArrayString& lines,
                     const char* date, const char* fileName) {
        try {
            m_reports.Bind(1, volumeid);
            m_reports.Bind(2, static_cast<int>(document.type));
            m_reports.Bind(3, subtype);
            m_reports.Bind(4, static_cast<int>(document.number));
            m_reports.Bind(5, date);
            m_reports.Bind(6, fileName);
            m_reports.Bind(7, wxLongLong(document.start));
            m_reports.Bind(8, wxLongLong(document.length));
            m_reports.Bind(9, ReportRecordText(document, subtype));
            m_reports.Bind(10, JoinLines(lines));
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{kUpdateFailure + e.GetMessage()};
        }
        Run(m_reports, kUpdateFailure);
    }

    void Rollback() {
        if (!m_active) return;
        m_active = false;
        try {
            m_db.Rollback();
        } catch (const wxSQLite3Exception&) {
            // A rollback that fails leaves the journals hot: the next open rolls them back.
        }
    }

    wxSQLite3Database m_db;
    bool m_active = false;
    wxSQLite3Statement m_documents;
    wxSQLite3Statement m_saleLines;
    wxSQLite3Statement m_reports;
};

}  // namespace

int ZDVStorageAddThread::CacheVolume(const wxString& dayFileFolder, const wxString& uniqnum, int volumeid,
                                     int deviceKind) {
    if (int r = ZDVStorage::CreateCacheFiles(uniqnum); r != ResultOk) {
        m_cacheFilesFailed = true;
        m_messages.Add(wxString::Format(wxString::FromUTF8("Nie można utworzyć plików bazy danych. Kod: %d"), r));
        return ResultNoCacheOrNoDayFiles;
    }
    const wxArrayString dayFiles = ZDVStorage::ListDayFiles(dayFileFolder);
    if (dayFiles.empty()) return ResultNoCacheOrNoDayFiles;

    CacheTransaction caches;
    if (int r = caches.Begin(uniqnum); r != ResultOk) return r;
    int result = ResultOk;
    try {
        caches.Prepare();
    } catch (const StatementFailure& failure) {
        m_messages.Add(failure.message);
        result = ResultQueryError;
    }

    int failedFiles = 0;
    for (size_t index = 0; index < dayFiles.size(); ++index) {
        if (m_dayFileHook) m_dayFileHook(index, dayFiles.size());
        if (CancelRequested()) {
            result = ResultCancelled;
            break;
        }
        const wxString& path = dayFiles[index];
        if (int r = ZDVStorage::CheckSignature(path, uniqnum, volumeid); r != ResultOk) {
            ++failedFiles;
            m_messages.Add(wxString::FromUTF8("Błąd podpisu pliku ") + path + wxString::Format(". Kod: %d", r));
            continue;
        }
        documentFileDecoder decoder;
        decoder.keepLines = true;
        if (int r = decoder.DecodeFile(path, -1, -1, deviceKind, 0); r != ResultOk) {
            ++failedFiles;
            if (r >= 2000 && r <= 2200) {
                m_messages.Add(wxString::FromUTF8("Błąd pobierania danych. Plik ") + wxFileName(path).GetFullName() +
                               wxString::Format(", Kod: %d, Detale: %d", static_cast<int>(ResultDecodeError), r - 2000));
            } else {
                m_messages.Add(wxString::FromUTF8("Błąd odczytu pliku ") + path + wxString::Format(". Kod: %d", r));
            }
            continue;
        }
        if (result != ResultOk) continue;
        try {
            caches.WriteDayFile(decoder.documents, volumeid, FileNameValue(path));
        } catch (const StatementFailure& failure) {
            m_messages.Add(failure.message);
            result = ResultQueryError;
        }
    }
    if (result != ResultOk) return result;  // the transaction rolls back

    try {
        caches.Commit();
    } catch (const StatementFailure& failure) {
        m_messages.Add(failure.message);
        return ResultQueryError;
    }
    if (failedFiles != 0) {
        m_messages.Add(wxString::Format(wxString::FromUTF8("Nie odczytano poprawnie %d z %d plików."), failedFiles,
                                        static_cast<int>(dayFiles.size())));
        return ResultSomeDayFilesFailed;
    }
    return ResultOk;
}
