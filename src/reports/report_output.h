#pragma once
// The window-free part of every report's ending: the output modes the user chooses from, and the
// file output that picks the PDF or the text writer by the chosen name's extension and tells the
// user how it went. The main window's mode question, print preview and text preview build on it;
// tools/make-report writes files through it exactly as the window does.


#include <functional>
#include <memory>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/lines_source.h"
#include "reports/report_files.h"

class ReportHost;

// Output mode of a report, the answer of the mode question.
enum ReportOutputMode : int {
    ReportOutputCancelled = 0,
    ReportOutputFile = 1,     // a text or PDF file
    ReportOutputPrint = 2,    // the print preview, printing from its control bar
    ReportOutputPreview = 3,  // the text preview dialog
};

// The mode for a result of the mode dialog: 4 (cancel or close) gives cancelled, 1000 file, 1001
// print, 1002 preview; anything else cancelled.
int ReportOutputModeForDialogResult(int dialogResult);

// File choices of the reports: the document report offers PDF first, the other reports text.
extern const wxString kPdfFirstReportFilter;
extern const wxString kTextFirstReportFilter;

// True when the name's extension is "pdf" in any case ("raport.PDF"); a name without extension
// or with an inner ".pdf" ("a.pdf.txt") is not.
bool IsPdfFileName(const wxString& fileName);

// The name with the extension of filter `filterIndex` of `wildcard` ("...|*.pdf|...|*.txt")
// appended when it has none ("vat-styczen" with the PDF filter: "vat-styczen.pdf"); a name with an
// extension of its own is kept as typed.
wxString WithFilterExtension(const wxString& fileName, const wxString& wildcard, int filterIndex);

// Writes the model under exactly that name, as PDF (with the title in every page header) or as
// text by IsPdfFileName, then shows "Plik zapisany: <name>." or, when nothing was written, why:
// the host asked to stop (KeepGoing; an existing file stays as it was), or the file could not be
// replaced or created. True when the file was written. fontDescription names the PDF font
// description file.
bool SaveReportFile(const ROPrintSource& source, const wxString& fileName, const wxString& title, ReportHost& host,
                    const wxString& fontDescription = kReportFontDescription);
// Tells the user that the report meant for fileName was stopped before its file was written: the
// file was not written, or an existing one (existed) stayed as it was.
void ReportFileStopped(const wxString& fileName, bool existed, ReportHost& host);
// The same for a report of plain lines, made as they are written; wide selects two PDF columns
// instead of three.
bool SaveReportFile(const ReportLines& lines, const wxString& fileName, const wxString& title, bool wide,
                    ReportHost& host, const wxString& fontDescription = kReportFontDescription);

// A report of plain lines (a listing, the periodic report) ready for its output.
struct LinesReport {
    ReportLines lines;
    wxString title;
    bool wide = false;  // two PDF columns instead of three
};

// Builds a report of plain lines with build (nothing: it ended without output) and writes it into
// fileName, chosen before, as SaveReportFile; a stop while it is built is told as a stop of the
// write. True when the file was written.
bool SaveLinesReportFile(const std::function<std::optional<LinesReport>(ReportHost& host)>& build,
                         const wxString& fileName, ReportHost& host,
                         const wxString& fontDescription = kReportFontDescription);
