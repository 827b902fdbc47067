#pragma once
// The periodic report: a run of daily reports of one cash register summed into one report. The
// chosen rows of the daily-reports list are cut into sections of one accounting currency; each
// section gets a header, the kept lines of its daily reports (with a block for every VAT-rate
// change between them), the sums per VAT rate and the counters of the period, and a closing block.
// Cash registers of device kinds 12 to 26 and 28 to 45 get the long layout, all others the short
// one. Window-free: the main window, tools/make-report and the tests run it with their own
// ReportHost. A year is 365 daily reports of about a hundred printed lines each; the report reads
// only the rows' stored texts and the register (current folder), never a day file.
//
// Amounts are printed with the process-wide decimal separator (BcdSetDecimalSeparator), which
// the caller sets to ',' once before any report.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include "medium/cache_rows.h"
#include "medium/record.h"
#include "medium/volume_desc.h"

class ReportHost;
class reportTextBuilder;
struct DocumentListState;

using PeriodicRows = std::vector<ZDVStorageDocDesc>;
using PeriodicRowPos = PeriodicRows::const_iterator;

// The first position after p whose row is a daily report (doctype 3), or rows.end(); written to
// out and returned. p must not be rows.end().
PeriodicRowPos NextDailyReportPos(PeriodicRowPos& out, PeriodicRowPos p, const PeriodicRows& rows);

struct PeriodicReport {
    std::unique_ptr<wxArrayString> lines;  // every section, in order; the print preview keeps them
    wxString title;                        // "RAPORT OKRESOWY Z KOPII ELEKTR. / " + the unique number
    bool wide = false;                     // some line is longer than 40 characters
};

// The rows of state that selected points to, in that order (indexes outside the rows are passed
// over), that a periodic report covers. With nothing selected it asks whether to take every row of
// the list. None, after its message, when the report would have no output: the user said No, no
// daily report is among the rows, or the cash register is of a kind that keeps no sums of its daily
// reports. Cheap: the window asks it before the output is chosen.
std::optional<PeriodicRows> ChoosePeriodicRows(const wxArrayInt& selected, const DocumentListState& state,
                                               ReportHost& host);

// Builds the periodic report of rows chosen by ChoosePeriodicRows from state. Returns nothing when
// the report ends without output: the register has no medium of the cash register, or a stored text
// of a section does not decode (each after its message), or the host asked to stop (KeepGoing,
// asked before each row; silently). The notes that the last row is not a daily report or that the
// daily reports are not consecutive are shown and the report goes on. now stamps the report's date
// and time.
std::optional<PeriodicReport> BuildPeriodicReport(const PeriodicRows& chosen, const DocumentListState& state,
                                                  ReportHost& host, const wxDateTime& now = wxDateTime::Now());
// Both steps at once.
std::optional<PeriodicReport> BuildPeriodicReport(const wxArrayInt& selected, const DocumentListState& state,
                                                  ReportHost& host, const wxDateTime& now = wxDateTime::Now());

// What every section of one report shares.
struct PeriodicContext {
    ReportHost* host = nullptr;                // messages of the layouts and their KeepGoing
    wxString uniqnum;                          // the cash register
    int deviceKind = 0;                        // of its first medium: chooses the layout
    std::vector<ZDVStorageVolDesc> media;      // its stored media, for the media counts
    wxString nipLine;                          // the taxpayer's NIP line, trimmed; may be empty
    wxDateTime fiscalisationDate;              // first date of its first medium; may be invalid
    int ramResetMaximum = 0;                   // highest RAM-reset number printed in the daily reports
    bool complete = true;                      // the chosen daily reports are consecutive
    wxDateTime now;                            // when the report is made
};

// One section: daily reports of one currency and the documents between and after them.
struct PeriodicSection {
    PeriodicRowPos first;    // its first daily report
    PeriodicRowPos end;      // the next daily report after its last one, or the rows' end
    wxDateTime fromDate, toDate;  // device times of its first and last daily report
    int fromNumber = 0, toNumber = 0;
    wxString currency;       // CU of its first daily report
};

// Long layout, into reportTextBuilder objects. A daily report or VAT-rate change whose stored text
// does not decode shows its message and makes AddPeriodicSummary return false: the report then
// ends without output. So does the host's KeepGoing, asked before each row, when it answers false
// (silently); the same holds for AddPeriodicSummaryCompact.
void AddPeriodicHeader(reportTextBuilder& header, const PeriodicContext& context, const PeriodicSection& section);
bool AddPeriodicSummary(reportTextBuilder& summary, const PeriodicContext& context, const PeriodicSection& section);
// Appends the kept lines of one daily-report printout; ramResets counts its "ZEROWANIE RAM" lines,
// fvLines becomes 1 when it printed invoice sums. printoutNumber is the unique number as the
// printouts show it; deviceSeconds the report's time, stamped into its "RAPORT DOBOWY" line.
void AddDailyReportLines(reportTextBuilder& builder, const wxString& printout, bool first, int& ramResets,
                         int& fvLines, const wxString& printoutNumber, std::uint32_t deviceSeconds);
// The block of a VAT-rate change: its date and time between rules, then the seven rates.
void AddVatRateChanges(reportTextBuilder& builder, const VatRateTable& rates, const wxDateTime& date);
void AddContinuityNote(reportTextBuilder& builder, const PeriodicContext& context);

// Short layout, appended straight to the report's lines, 40 wide.
void AddPeriodicHeaderCompact(wxArrayString& lines, const PeriodicContext& context, const PeriodicSection& section);
bool AddPeriodicSummaryCompact(wxArrayString& lines, const PeriodicContext& context, const PeriodicSection& section);
// The extract of one daily-report printout: its rate table when first, its lines from the first
// "- - -" rule with a recounted "ILOŚĆ POZYCJI" line, its "SHA-1" line and the line after it.
wxArrayString AddDailyReportLinesCompact(const wxString& printout, bool first, int& ramResets, int& fvLines);
void AddContinuityNoteCompact(wxArrayString& lines, const PeriodicContext& context);

// How many of the media hold a report of from..to, and how many of those were closed in
// emergency.
void CountPeriodMedia(const std::vector<ZDVStorageVolDesc>& media, int fromNumber, int toNumber, int& count,
                      int& damaged);
