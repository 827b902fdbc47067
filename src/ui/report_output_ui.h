#pragma once
// The window side of every report's ending (the logic is reports/report_output.h): the output-mode
// question, the file choice, the print preview and the text preview. The main window's reports
// call these after building their content window-free. Main thread only.

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class ROPrintModel;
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

// Opens the print preview of the model with two printouts (preview and printing), which share it,
// and returns its frame, which is not modal and lives until the user closes it; it keeps lines for
// as long. The page setup must outlive the frame. Null, after "Problem z utworzeniem podglądu...",
// when the toolkit cannot preview.
myPreviewFrame* ShowPrintPreview(wxWindow* parent, std::shared_ptr<const ROPrintModel> model, const wxString& title,
                                 int flags, const wxPrintData& printData, const wxPageSetupDialogData* pageSetup,
                                 std::unique_ptr<wxArrayString> lines);

// Shows the lines in the modal "Podgląd raportu" and returns when the user closes it.
void ShowTextPreview(wxWindow* parent, const wxArrayString& lines);
