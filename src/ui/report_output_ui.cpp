// Output mode question, file choice, print preview and text preview of the reports.
#include "ui/report_output_ui.h"

#include <wx/cmndata.h>
#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/print.h>

#include "reports/preview_frame.h"
#include "reports/printout.h"
#include "reports/replace_file.h"
#include "reports/report_output.h"
#include "ui/user_dialogs.h"
#include "ui/varnex_zdv_app.h"
#include "ui/window_placement.h"
#include "ui/zdv_preview_report.h"
#include "ui/zdv_sposob_raportu.h"

namespace {

constexpr int kPreviewZoomPercent = 200;
// The folder of the last report file chosen: the next choice starts there.
const char kReportFolderKey[] = "/CONFIG/REPORTPATH";

}  // namespace

int AskReportOutput(wxWindow* parent, bool allowPreview, bool* printGraphics) {
    ZDVSposobRaportu dialog(parent, allowPreview);
    const int result = dialog.ShowModal();
    if (printGraphics != nullptr) *printGraphics = dialog.GetPrintGraphics();
    return ReportOutputModeForDialogResult(result);
}

void RemoveLeftOverReportTemporaries() {
    wxString folder;
    if (wxConfigBase* config = ProgramConfig()) config->Read(kReportFolderKey, &folder, wxString());
    if (!folder.empty()) RemoveLeftOverTemporaries(folder);
}

wxString ChooseReportFile(wxWindow* parent, const wxString& filter) {
    wxConfigBase* config = ProgramConfig();
    wxString folder;
    if (config != nullptr) config->Read(kReportFolderKey, &folder, wxString());
    const ChosenFile chosen = GetUserDialogs().ChooseFileToSave(wxString::FromUTF8("Podaj nazwę pliku do zapisania"),
                                                                filter, folder, parent);
    if (chosen.path.empty()) return wxString();
    if (config != nullptr) {
        config->Write(kReportFolderKey, wxFileName(chosen.path).GetPath());
        config->Flush(false);
    }
    const wxString path = WithFilterExtension(chosen.path, filter, chosen.filterIndex);
    // The chooser confirmed replacing the name as typed, not the one with the extension.
    if (path != chosen.path && wxFileName::Exists(path) &&
        !AskBeforeDeleting(wxString::FromUTF8("Plik ") + path + wxString::FromUTF8(" już istnieje. Czy zastąpić go?"),
                           parent)) {
        return wxString();
    }
    return path;
}

myPreviewFrame* ShowPrintPreview(wxWindow* parent, std::shared_ptr<const ROPrintSource> source, const wxString& title,
                                 int flags, const wxPrintData& printData, const wxPageSetupDialogData* pageSetup,
                                 std::shared_ptr<const wxArrayString> lines, const ReportWorkRunner& counting) {
    wxPrintDialogData dialogData(printData);  // the preview keeps a copy
    auto* forPreview = new ROPrintout(title, pageSetup, source, flags);
    auto* forPrinting = new ROPrintout(title, pageSetup, std::move(source), flags);
    forPreview->SetPageCounting(counting);
    auto* preview = new wxPrintPreview(forPreview, forPrinting, &dialogData);
    if (!preview->IsOk()) {
        delete preview;  // with both printouts
        GetUserDialogs().Message(wxString::FromUTF8("Problem z utworzeniem podglądu.\nProszę sprawdzić ustawienia drukarki?"),
                                 wxString::FromUTF8("Podgląd"), wxOK, nullptr);
        return nullptr;
    }
    auto* frame = new myPreviewFrame(preview, parent, wxString::FromUTF8("Podgląd wydruku"), wxPoint(100, 100),
                                     wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    // Centred at the size it shows at: its control bar is wider than the designed width, and the
    // window grows to it once shown. Restored from maximised, it stands on the main window.
    wxSize size = frame->GetSize();
    size.IncTo(frame->GetBestSize());
    frame->SetSize(size);
    frame->Centre(wxBOTH);
    CentreOnOwnerWhenShown(frame);
    frame->SetZoom(kPreviewZoomPercent);
    frame->SetLines(std::move(lines));
    // The first page is drawn, and so the pages counted, before the frame shows: no blank frame
    // waits for the count, and the count may run beside the window while nothing draws the preview.
    preview->RenderPage(1);
    const bool unreadable = forPreview->SourceUnreadable();
    if (forPreview->CountStopped() || unreadable) {
        frame->Destroy();  // with the printouts
        if (unreadable) {
            ShowError(wxString::FromUTF8("Nie można odczytać treści raportu - podgląd wydruku nie został utworzony."),
                      parent);
        }
        return nullptr;
    }
    forPrinting->OfferPages(forPreview->Pages());
    frame->Show();
    frame->Maximize();
    return frame;
}

void ShowTextPreview(wxWindow* parent, const wxArrayString& lines) {
    ZDVPreviewReport dialog(parent);
    dialog.SetReportLines(&lines);
    dialog.ShowModal();
}
