#pragma once
// The window side of every report's ending (the logic is reports/report_output.h): the output-mode
// question, the file choice, the print preview and the text preview. The main window's reports
// call these after building their content window-free. Main thread only.

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/report_host.h"

class ROPrintSource;
class myPreviewFrame;
class wxPageSetupDialogData;
class wxPrintData;
class wxWindow;

// Asks how the report is output with "Parametry raportu" ("Podgląd" enabled only with
// allowPreview) and returns a ReportOutputMode; closing the dialog cancels. printGraphics, when not
// null, receives whether barcodes and logos are drawn ("Nie drukuj grafik..." clear).
int AskReportOutput(wxWindow* parent, bool allowPreview, bool* printGraphics);

// The file for a report, chosen through GetUserDialogs() ("Podaj nazwę pliku do zapisania", the
// report's filter, overwrite confirmed); a name typed without extension gets the chosen filter's,
// and when that names an existing file the user is asked before it is replaced. Empty when the
// user cancelled. The choice starts in the folder of the last report file chosen, which the
// configuration keeps.
wxString ChooseReportFile(wxWindow* parent, const wxString& filter);

// At start-up: removes the temporaries that report writers killed on the way left in the folder
// of the last report file chosen (RemoveLeftOverTemporaries).
void RemoveLeftOverReportTemporaries();

// Opens the print preview of the report with two printouts (preview and printing), which share its
// source, and returns its frame, which is not modal and lives until the user closes it; it keeps
// lines for as long. The pages are counted before the frame shows, through counting when given
// (beside the window, with progress and "Przerwij"); the frame then draws each page as it is
// looked at. The page setup must outlive the frame. Null, after "Problem z utworzeniem
// podglądu...", when the toolkit cannot preview, and null when the count was stopped.
myPreviewFrame* ShowPrintPreview(wxWindow* parent, std::shared_ptr<const ROPrintSource> source, const wxString& title,
                                 int flags, const wxPrintData& printData, const wxPageSetupDialogData* pageSetup,
                                 std::shared_ptr<const wxArrayString> lines, const ReportWorkRunner& counting = {});

// Shows the lines in the modal "Podgląd raportu" and returns when the user closes it.
void ShowTextPreview(wxWindow* parent, const wxArrayString& lines);
