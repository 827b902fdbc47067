// The periodic report's command part: the choice and checks of the rows, what all sections share
// (NIP line, RAM-reset maximum, fiscalisation date, device kind), the cut into sections of one
// currency and the choice of the layout. The layouts are periodic_long_layout.cpp and
// periodic_short_layout.cpp.

#include "reports/periodic_report.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <wx/tokenzr.h>

#include "medium/device_time.h"
#include "medium/filedecoder.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/list_states.h"
#include "reports/periodic_layout_text.h"
#include "reports/report_header.h"
#include "reports/report_host.h"
#include "reports/report_text_builder.h"
#include "utils/line_matches.h"
#include "utils/medium_identity.h"

namespace {

// Titles of the message boxes: notes that end or qualify the report use the first, failures to
// find the register's media use the second.
const wxChar kInformation[] = L"Informacja";
const wxChar kError[] = L"B\u0142\u0105d";

// Every row test in this file comes down to the doctype; the stored texts are not looked at to
// tell a daily report.
bool IsDailyReport(const ZDVStorageDocDesc& row) { return row.doctype == DocDailyReport; }

// The NIP line and the highest RAM-reset number over every listed daily report, chosen or not.
void ReadPrintoutFacts(const PeriodicRows& rows, wxString& nipLine, int& ramResetMaximum) {
    for (const ZDVStorageDocDesc& row : rows) {
        if (!IsDailyReport(row)) continue;
        // Set by a "ZEROWANIE RAM" line so that the line after it is the one read for the reset
        // number.
        bool afterReset = false;
        wxStringTokenizer lines(row.rectxt, "\n");
        while (lines.HasMoreTokens()) {
            const wxString line = lines.GetNextToken();
            if (afterReset) {
                // The first word's leading digits (a word without them reads as 0), held at INT_MAX.
                const wxString word = wxStringTokenizer(line, " ").GetNextToken();
                // Example: "123abc" gives 123, "abc" gives 0, and "99999999999" stops at INT_MAX,
                // so the int cast below never overflows.
                std::int64_t number = 0;
                for (size_t i = 0; i < word.length() && word[i] >= '0' && word[i] <= '9'; ++i) {
                    number = std::min<std::int64_t>(number * 10 + (word[i] - '0'), INT_MAX);
                }
                // ramResetMaximum is only ever raised, so the caller's starting value is the
                // floor; afterReset is cleared so only the one line after each reset line is read.
                ramResetMaximum = std::max(ramResetMaximum, static_cast<int>(number));
                afterReset = false;
            }
            // Tested after the number step so that the reset line itself is never parsed for a
            // number, only the line that follows it.
            if (LineMatches("^ZEROWANIE RAM.*", line)) afterReset = true;
            // Only the first NIP line met across all rows is kept; Trim(false) strips leading and
            // Trim(true) trailing blanks.
            if (nipLine.empty() && LineMatches("^[ ]*NIP.*", line)) nipLine = wxString(line).Trim(false).Trim(true);
        }
    }
}

// The continuity check: each chosen daily report's number is one above the one before it.
bool AreConsecutive(const PeriodicRows& chosen) {
    // -1 stands for "no daily report yet", so the first one is never compared. Example: numbers 5,
    // 6, 8 fail at 8; a repeated or falling number also fails; no daily report at all gives true.
    int previous = -1;
    for (const ZDVStorageDocDesc& row : chosen) {
        if (!IsDailyReport(row)) continue;
        if (previous != -1 && row.docnumber - previous != 1) return false;
        previous = row.docnumber;
    }
    return true;
}

// In the long layout the summary is built first because only it can fail; the header takes the
// summary's width so both line up, and the joined builder is copied into lines. In the short
// layout the header is already in lines when the summary fails, but the caller then drops the
// whole report.
bool WriteSection(const PeriodicContext& context, const PeriodicSection& section, wxArrayString& lines) {
    if (HasLongDailyReports(context.deviceKind)) {
        reportTextBuilder summary, header;
        if (!AddPeriodicSummary(summary, context, section)) return false;
        header.SetWidth(summary.GetWidth());
        AddPeriodicHeader(header, context, section);
        summary.Append(header);
        AddContinuityNote(summary, context);
        summary.CopyLines(lines);
        return true;
    }
    AddPeriodicHeaderCompact(lines, context, section);
    if (!AddPeriodicSummaryCompact(lines, context, section)) return false;
    AddContinuityNoteCompact(lines, context);
    return true;
}

}  // namespace

PeriodicRowPos NextDailyReportPos(PeriodicRowPos& out, PeriodicRowPos p, const PeriodicRows& rows) {
    // The search starts one past p, so p itself is never returned; out and the return value are
    // the same iterator.
    out = std::find_if(std::next(p), rows.end(), IsDailyReport);
    return out;
}

void CountPeriodMedia(const std::vector<ZDVStorageVolDesc>& media, int fromNumber, int toNumber, int& count,
                      int& damaged) {
    // Both outputs are reset here, so the caller's starting values do not matter.
    count = damaged = 0;
    for (const ZDVStorageVolDesc& medium : media) {
        const bool holdsFrom = medium.numfrom <= fromNumber && fromNumber <= medium.numto;
        const bool holdsTo = medium.numfrom <= toNumber && toNumber <= medium.numto;
        // A medium counts when it holds either end or lies wholly inside. Example: media 1..50,
        // 51..100, 101..150 with from 40 and to 120 count 3: the first holds 40, the second is
        // inside, the third holds 120.
        const bool inside = fromNumber < medium.numfrom && medium.numto < toNumber;
        if (!holdsFrom && !holdsTo && !inside) continue;
        ++count;
        if (medium.isclosed == VolumeClosedEmergency) ++damaged;
    }
}

std::optional<PeriodicRows> ChoosePeriodicRows(const wxArrayInt& selected, const DocumentListState& state,
                                               ReportHost& host) {
    wxArrayInt indexes = selected;
    if (indexes.empty()) {
        if (!host.AskYesNo(wxString::FromUTF8(
                "Nie wybrano zakresu raportów. Czy wykorzystać wszystkie widoczne pozycje?"))) {
            return std::nullopt;
        }
        // Every row of the list, in list order, stands in for the selection.
        for (size_t i = 0; i < state.rows.size(); ++i) indexes.Add(static_cast<int>(i));
    }

    PeriodicRows chosen;
    for (int index : indexes) {
        // Out-of-range indexes are dropped without a message; a repeated index adds the same row
        // again.
        if (index >= 0 && static_cast<size_t>(index) < state.rows.size()) chosen.push_back(state.rows[index]);
    }
    if (std::none_of(chosen.begin(), chosen.end(), IsDailyReport)) {
        host.ShowMessage(wxString::FromUTF8("We wskazanym zestawie danych brak raportów dobowych."), kInformation,
                         wxOK | wxICON_INFORMATION);
        return std::nullopt;
    }
    // A register of a kind without a totals record keeps no sums of its daily reports (and numbers
    // them as any document), so there is nothing to sum and no report number to name.
    if (ReportTotalsLayout(GetDeviceKind(state.uniqnum)) < 0 &&
        std::any_of(chosen.begin(), chosen.end(),
                    [](const ZDVStorageDocDesc& row) { return IsDailyReport(row) && row.recdata.empty(); })) {
        host.ShowMessage(wxString::FromUTF8("Raportów dobowych kasy tego rodzaju nie można zsumować: kasa nie "
                                            "zapisuje ich sum na nośniku."),
                         kInformation, wxOK | wxICON_INFORMATION);
        return std::nullopt;
    }
    return chosen;
}

std::optional<PeriodicReport> BuildPeriodicReport(const wxArrayInt& selected, const DocumentListState& state,
                                                  ReportHost& host, const wxDateTime& now) {
    const std::optional<PeriodicRows> chosen = ChoosePeriodicRows(selected, state, host);
    if (!chosen) return std::nullopt;
    return BuildPeriodicReport(*chosen, state, host, now);
}

std::optional<PeriodicReport> BuildPeriodicReport(const PeriodicRows& chosen, const DocumentListState& state,
                                                  ReportHost& host, const wxDateTime& now) {
    // An empty choice ends without any message.
    if (chosen.empty()) return std::nullopt;
    // Only a note: later sections still run to the rows' end, and the summaries pass over rows
    // that are not daily reports.
    if (!IsDailyReport(chosen.back())) {
        host.ShowMessage(wxString::FromUTF8("Ostatnim dokumentem w wybranym zakresie nie jest raport dobowy. Raport "
                                            "okresowy będzie wykonany do ostatniego raportu dobowego poprzedzającego "
                                            "wybrany rekord końcowy."),
                         kInformation, wxOK | wxICON_INFORMATION);
    }

    PeriodicContext context;
    context.host = &host;
    context.uniqnum = state.uniqnum;
    context.now = now;
    context.complete = AreConsecutive(chosen);
    if (!context.complete) {
        host.ShowMessage(wxString::FromUTF8("We wskazanym zestawie danych nie ma wszystkich kolejnych raportów "
                                            "dobowych. Raport okresowy będzie niekompletny."),
                         kInformation, wxOK | wxICON_INFORMATION);
    }
    // Reads state.rows, not chosen, so the NIP line and the reset maximum come from every listed
    // row.
    ReadPrintoutFacts(state.rows, context.nipLine, context.ramResetMaximum);

    // The bracketed codes tell a failed enumeration ([0]) from a register with no media ([1]).
    if (ZDVStorage::EnumVolumes(state.uniqnum, context.media, -1) != ResultOk) {
        host.ShowMessage("Brak danych o dacie fiskalizacji [0].", kError, wxOK | wxICON_ERROR);
        return std::nullopt;
    }
    if (context.media.empty()) {
        host.ShowMessage("Brak danych o dacie fiskalizacji [1].", kError, wxOK | wxICON_ERROR);
        return std::nullopt;
    }
    // The first medium in enumeration order gives both the date and the device kind that picks the
    // layout.
    context.fiscalisationDate = context.media.front().datefrom;
    context.deviceKind = context.media.front().flags;

    PeriodicReport report;
    report.title = "RAPORT OKRESOWY Z KOPII ELEKTR. / " + FormatUniqueNumber(state.uniqnum, context.deviceKind);
    report.lines = std::make_unique<wxArrayString>();
    PeriodicSection section;
    bool open = false;
    documentRecord record;      // the daily report at q
    bool recordRead = false;    // record was read while looking ahead
    // Each daily report is decoded once, either here or in the look-ahead of the previous step,
    // which hands it on through record. Example: D1 PLN, a document, D2 PLN, D3 EUR. D1 opens a
    // section and the look-ahead finds D2 in the same currency; the document is skipped; D2 finds
    // D3 in another currency and writes the section ending at D3; D3 opens a new section that ends
    // at chosen.end().
    for (PeriodicRowPos q = chosen.begin(); q != chosen.end(); ++q) {
        host.ShowProgress(ReportProgress{ReportProgress::Step::Rows, q - chosen.begin() + 1,
                                         static_cast<std::int64_t>(chosen.size())});
        // Asked on every row, daily report or not; a stop gives no output and no message.
        if (!host.KeepGoing()) return std::nullopt;
        if (!IsDailyReport(*q)) continue;  // documents before the first daily report belong to no section
        if (!recordRead) {
            record = documentRecord();
            if (record.FromStoredText(q->recdata) != ResultOk) {
                ShowPeriodicDecodeError(host, true, q->docnumber);
                return std::nullopt;
            }
        }
        // Cleared so the next daily report is decoded again unless this step's look-ahead sets it.
        recordRead = false;
        if (!open) {
            section = PeriodicSection();
            section.first = q;
            section.fromDate = DateTimeFromDeviceSeconds(record.TI);
            section.fromNumber = static_cast<int>(record.NU);
            section.currency = record.CU;
            open = true;
        }
        // Overwritten on every daily report, so the last one of the section wins.
        section.toDate = DateTimeFromDeviceSeconds(record.TI);
        section.toNumber = static_cast<int>(record.NU);

        PeriodicRowPos next;
        if (NextDailyReportPos(next, q, chosen) != chosen.end()) {
            documentRecord nextRecord;
            if (nextRecord.FromStoredText(next->recdata) != ResultOk) {
                ShowPeriodicDecodeError(host, true, next->docnumber);
                return std::nullopt;
            }
            const bool sameCurrency = nextRecord.CU == section.currency;
            record = std::move(nextRecord);
            recordRead = true;
            // continue leaves the section open so the next daily report extends it.
            if (sameCurrency) continue;
        }
        // next is chosen.end() when no daily report follows, so the last section runs to the rows'
        // end.
        section.end = next;
        if (!WriteSection(context, section, *report.lines)) return std::nullopt;
        open = false;
    }
    // One line over 40 characters marks the whole report wide.
    report.wide = std::any_of(report.lines->begin(), report.lines->end(),
                              [](const wxString& line) { return line.length() > 40; });
    return report;
}
