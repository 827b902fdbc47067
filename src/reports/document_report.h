#pragma once
// The document report: selected documents of the documents or daily-reports list reproduced as the
// cash register printed them - printed lines, barcodes, logos - one after the other below the
// shared header (stored media, incomplete-data warning), in a print model for the outputs. The
// documents are decoded again from the day files of their media, which the host makes reachable.
// Window-free: the main window, tools/make-report and the tests call it with their own ReportHost.
// A report of 1,000 receipts decodes 1,000 short stretches of a few day files; each medium is
// located, each day file found and each logo decoded once per report. A year of a busy shop is
// some 367,000 documents and fifteen million lines: its file goes through a spool on disk.

#include <memory>
#include <optional>

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include "reports/print_model.h"
#include "reports/report_files.h"

class ReportHost;
struct DocumentListState;

// What a document report gives beside its lines.
struct DocumentReportHeading {
    std::unique_ptr<wxArrayString> headerLines;  // the header alone; the print preview keeps it
    wxString title;                              // "Raport dokumentów. Nr.Unik. ..."
};

struct DocumentReport : DocumentReportHeading {
    ROPrintModel model;  // header lines, a break, the documents
};

// Shows "Wybierz pozycje do wydrukowania" when nothing is selected. True when there is something to
// report; callers check this before they ask for the output.
bool CheckDocumentSelection(const wxArrayInt& selected, ReportHost& host);

// Builds the report of the rows of state that selected points to, in that order (indexes outside
// the rows are passed over). printGraphics false replaces every barcode and logo by its centred
// text. A register that cannot list the media leaves the media block out of the header (after its
// message). Returns nothing when the report ends without output: the host cannot locate a medium
// or asks to stop (KeepGoing, asked before each document; both silently), or a day file is missing
// or does not decode (after "Błąd pobierania danych. Kod: ...").
std::optional<DocumentReport> BuildDocumentReport(const wxArrayInt& selected, const DocumentListState& state,
                                                  bool printGraphics, ReportHost& host);
// The same into any sink (a spool for a file of any size); the host hears of every document read
// (ShowProgress). The sink holds a part of the report when it returns nothing.
std::optional<DocumentReportHeading> BuildDocumentReport(const wxArrayInt& selected, const DocumentListState& state,
                                                         bool printGraphics, ReportHost& host, ROPrintSink& sink);

// The report built straight into its file fileName (PDF or text by the name, as SaveReportFile),
// each line spooled on disk rather than kept in memory, so that a year of documents is written in
// the memory of a month. Tells the user the outcome as SaveReportFile, and a stop while the
// documents are read as a stop of the write. True when the file was written.
bool SaveDocumentReportFile(const wxArrayInt& selected, const DocumentListState& state, bool printGraphics,
                            const wxString& fileName, ReportHost& host,
                            const wxString& fontDescription = kReportFontDescription);
