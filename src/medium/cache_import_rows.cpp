// Building the cache rows of one day file from its decoded documents: the column values of the
// documents, sale-lines and report caches, texts converted to UTF-8 into one buffer per file. A
// busy day is a thousand receipts with a few thousand sale lines; every text is converted once,
// straight from the wide characters, without a temporary string per row.

#include "medium/cache_import_rows.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include <wx/arrstr.h>
#include <wx/filename.h>

#include "medium/cache_rows.h"
#include "medium/device_time.h"
#include "utils/medium_text.h"
#include "utils/utf8_append.h"
#include "utils/report_lines.h"

namespace {

// The data column: the device time as the local wall-clock time 'YYYY-MM-DD HH:MM:SS', that is
// DateTimeFromDeviceSeconds formatted. Building a local wxDateTime asks the C library for the time
// zone every time (a file system call per document), so the text is formed from the device time's
// calendar fields on every day that the local zone keeps one offset all day, where the two agree;
// only on the days of a daylight-saving change does it go through wxDateTime, which moves a time
// in the skipped hour forward.
class DateTimeText {
public:
    const char* Of(uint32_t seconds) {
        const uint32_t day = seconds / kSecondsPerDay;
        if (day != m_day) {
            m_day = day;
            const uint32_t start = day * kSecondsPerDay;
            const uint32_t end = start + std::min<uint32_t>(kSecondsPerDay - 1, UINT32_MAX - start);
            m_plainDay = (DateTimeFromDeviceSeconds(end) - DateTimeFromDeviceSeconds(start)).GetSeconds() ==
                         wxLongLong(end - start);
        }
        if (m_plainDay) {
            // Formed digit by digit: a formatted print per document was a sizeable part of the rows.
            const DeviceTime t(seconds);
            char* out = m_text;
            out = Digits(out, t.year + 1900, 4, '-');
            out = Digits(out, t.month + 1, 2, '-');
            out = Digits(out, t.day, 2, ' ');
            out = Digits(out, t.hour, 2, ':');
            out = Digits(out, t.minute, 2, ':');
            Digits(out, t.second, 2, '\0');
        } else {
            const wxCharBuffer text = DateTimeFromDeviceSeconds(seconds).Format("%Y-%m-%d %H:%M:%S").utf8_str();
            std::snprintf(m_text, sizeof m_text, "%s", text.data());
        }
        return m_text;
    }

private:
    // Writes value as `count` decimal digits (device years have four) and then `after`; returns
    // where the next field goes.
    static char* Digits(char* out, int value, int count, char after) {
        for (int i = count; i-- > 0; value /= 10) out[i] = static_cast<char>('0' + value % 10);
        out[count] = after;
        return out + count + 1;
    }

    static constexpr uint32_t kSecondsPerDay = 86400;
    uint32_t m_day = UINT32_MAX;  // the device day m_plainDay is about
    bool m_plainDay = false;
    char m_text[64] = {};
};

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

// Appends texts to the pool of one file's rows and hands out their references.
class TextWriter {
public:
    explicit TextWriter(std::string& pool) : m_pool(pool) {}

    TextRef Add(const char* text) {
        const TextRef ref = Start();
        m_pool += text;
        return End(ref);
    }
    TextRef Add(const wxString& text) {
        const TextRef ref = Start();
        Utf8Append(text, 0, text.length(), false);
        return End(ref);
    }
    // The goods name as the sale-lines cache keeps it: upper-cased (UpperMediumChar, whatever the
    // locale), then trimmed from the right and from the left (ASCII white space only).
    TextRef AddGoodsName(const wxString& name) {
        const auto wide = name.wc_str();
        const wchar_t* characters = wide;
        size_t begin = 0, end = name.length();
        const auto isSpace = [](wchar_t c) { return c < 127 && std::isspace(static_cast<int>(c)); };
        while (end > begin && isSpace(characters[end - 1])) --end;
        while (begin < end && isSpace(characters[begin])) ++begin;
        const TextRef ref = Start();
        Utf8Append(name, begin, end, true);
        return End(ref);
    }

private:
    TextRef Start() const { return static_cast<TextRef>(m_pool.size()); }
    TextRef End(TextRef ref) {
        m_pool.push_back('\0');
        return ref;
    }

    // Room for the longest encoding first, written in place, then trimmed to what was written.
    void Utf8Append(const wxString& text, size_t begin, size_t end, bool upper) {
        const auto wide = text.wc_str();
        const wchar_t* characters = wide;
        const size_t start = m_pool.size();
        m_pool.resize(start + 4 * (end - begin));
        char* out = &m_pool[start];
        for (size_t i = begin; i < end; ++i) {
            const wchar_t c = upper ? UpperMediumChar(characters[i]) : characters[i];
            out += EncodeUtf8(static_cast<char32_t>(c), out);
        }
        m_pool.resize(static_cast<size_t>(out - m_pool.data()));
    }

    std::string& m_pool;
};

}  // namespace

wxString ImportFileName(const wxString& path) {
    const wxFileName file(path);
    const wxArrayString folders = file.GetDirs();
    if (folders.empty()) return file.GetFullName();
    return folders.Last() + wxFileName::GetPathSeparator() + file.GetFullName();
}

ImportRows BuildImportRows(const std::vector<decodedDocument>& documents, const wxString& fileName) {
    ImportRows rows;
    TextWriter texts(rows.texts);
    DateTimeText dates;
    rows.fileName = texts.Add(fileName);
    for (const decodedDocument& document : documents) {
        const TextRef date = texts.Add(dates.Of(document.time));
        rows.documents.push_back({document.type, document.number, date, document.start, document.length,
                                  document.cancelled ? 1 : 0});
        if (document.type == DocReceipt || document.type == DocInvoice) {
            const int receiptNumber = LastDocumentNumber(document);
            for (const documentRecord& record : document.records) {
                if (record.RT != RecordSaleItem) continue;
                rows.saleLines.push_back({texts.AddGoodsName(record.name), static_cast<int>(record.VS), date,
                                          receiptNumber, texts.Add(record.text), document.type != DocReceipt ? 1 : 0,
                                          document.cancelled ? 1 : 0});
            }
        }
        wxArrayString lines;
        const int subtype = ReportSubtypeOf(document, lines);
        if (subtype < 0) continue;
        if (lines.empty()) document.GetPrintoutLines(lines);
        rows.reports.push_back({document.type, subtype, document.number, date, document.start, document.length,
                                texts.Add(ReportRecordText(document, subtype)), texts.Add(JoinLines(lines))});
    }
    return rows;
}
