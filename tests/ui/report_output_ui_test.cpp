// The window side of the reports' output: the mode question answered with each button and the
// graphics box, the file choice, the print preview opened non-modal with its pages and kept lines,
// and the text preview with the report's lines. Screenshots of the preview and the text preview.
#include "ui/report_output_ui.h"

#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include "reports/preview_frame.h"
#include "reports/print_model.h"
#include "reports/report_output.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/scripted_user_dialogs.h"
#include "support/temporary_folder.h"
#include "ui/preview_report.h"
#include "ui/sposob_raportu.h"
#include "ui/zdv_preview_report.h"

namespace {

// Returns the first direct child of `parent` that is a wxCheckBox, or nullptr if there is none.
// Grandchildren are not searched, so the box must sit directly in the dialog. The mode question's
// "no graphics" box is found this way, so it has to be the dialog's first checkbox.
wxCheckBox* FindCheckBox(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* box = dynamic_cast<wxCheckBox*>(child)) return box;
    }
    return nullptr;
}

// Closes (destroys) a top-level window at the end of a test.
struct Closer {
    wxWindow* window;
    ~Closer() {
        if (window) window->Destroy();
        wxTheApp->ProcessIdle();
    }
};

// Each row gives the preview permission passed to AskReportOutput, the button clicked, whether the
// "no graphics" box is ticked before the click, and the mode and graphics flag expected back. In
// the fourth row the click lands on a disabled button. The answer is then ReportOutputCancelled,
// yet graphics still comes back true from the unticked box.
TEST(ReportOutputUi, TheModeQuestionAnswersWithEachButton) {
    const struct {
        bool allowPreview;
        int button;
        bool tickNoGraphics;
        int mode;
        bool graphics;
    } cases[] = {
        {false, kIdOutputSaveToFile, false, ReportOutputFile, true},
        {false, kIdOutputPrint, true, ReportOutputPrint, false},
        {true, kIdOutputPreview, false, ReportOutputPreview, true},
        {false, kIdOutputPreview, false, ReportOutputCancelled, true},  // disabled: the dialog stays open
        {true, kIdOutputCancel, true, ReportOutputCancelled, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bool previewEnabled = false;
        OnNextModalDialog([&](wxDialog& dialog) {
            previewEnabled = dialog.FindWindow(kIdOutputPreview)->IsEnabled();
            if (c.tickNoGraphics) FindCheckBox(dialog)->SetValue(true);
            Click(dialog.FindWindow(c.button));
        });
        // The flag starts as the opposite of the expected value, so each case proves
        // AskReportOutput writes it. For example, "Anuluj" with the box ticked starts at true and
        // must come back false.
        bool graphics = !c.graphics;
        EXPECT_EQ(AskReportOutput(nullptr, c.allowPreview, &graphics), c.mode);
        EXPECT_EQ(graphics, c.graphics);
        // The preview button's enabled state, read inside the dialog, must follow allowPreview in
        // every row.
        EXPECT_EQ(previewEnabled, c.allowPreview);
    }
    // With nullptr for the graphics flag, the question must still be answered and return its mode
    // without writing through the pointer.
    OnNextModalDialog([](wxDialog& dialog) { Click(dialog.FindWindow(kIdOutputSaveToFile)); });
    EXPECT_EQ(AskReportOutput(nullptr, false, nullptr), ReportOutputFile);
}

// The script holds one file name, so the second chooser gets nothing and comes back empty, as a
// cancel. The filter is recorded as the choice's caption: the PDF-first and text-first filters
// list the same two patterns in opposite order.
TEST(ReportOutputUi, TheFileIsChosenWithTheReportsFilter) {
    ScriptedUserDialogs dialogs;
    const ScopedUserDialogs installed(dialogs);
    dialogs.files = {"/tmp/raport.pdf"};
    EXPECT_EQ(ChooseReportFile(nullptr, kPdfFirstReportFilter), "/tmp/raport.pdf");
    EXPECT_EQ(ChooseReportFile(nullptr, kTextFirstReportFilter), "");
    ASSERT_EQ(dialogs.fileChoices.size(), 2u);
    EXPECT_EQ(dialogs.fileChoices[0].message, wxString::FromUTF8("Podaj nazwę pliku do zapisania"));
    EXPECT_EQ(dialogs.fileChoices[0].caption, "Pliki PDF (*.pdf)|*.pdf|Pliki tekstowe (*.txt)|*.txt");
    EXPECT_EQ(dialogs.fileChoices[1].caption, "Pliki tekstowe (*.txt)|*.txt|Pliki PDF (*.pdf)|*.pdf");
}

// startConfig() installs a wxFileConfig on test.cfg as the global config and deletes the one it
// replaces, which writes it to the file. The second call therefore acts as a restart that reads
// the saved folder back. The expected start folders are: none at first, then "raporty" after
// maj.txt was chosen, again "raporty" after the cancel, and still "raporty" after the restart.
TEST(ReportOutputUi, TheChooserStartsInTheFolderOfTheLastReportAlsoAfterARestart) {
    TemporaryCurrentFolder folder(false);
    const wxString configFile = wxString((folder.Path() / "test.cfg").string());
    const auto startConfig = [&] {
        delete wxConfigBase::Set(new wxFileConfig("VARNEXZDV", "VARNEX", configFile, wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE));
    };
    startConfig();
    ScriptedUserDialogs dialogs;
    const ScopedUserDialogs installed(dialogs);
    const wxString reports = wxString((folder.Path() / "raporty").string());
    dialogs.files = {reports + "/maj.txt", "", ""};
    EXPECT_EQ(ChooseReportFile(nullptr, kTextFirstReportFilter), reports + "/maj.txt");
    // Cancelled, the choice changes nothing.
    EXPECT_EQ(ChooseReportFile(nullptr, kTextFirstReportFilter), "");
    startConfig();
    EXPECT_EQ(ChooseReportFile(nullptr, kTextFirstReportFilter), "");
    // Deleting the last config saves it and leaves no global config pointing into the temporary
    // folder.
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(dialogs.saveFolders, (std::vector<wxString>{"", reports, reports}));
}

// Three choices run against raport.pdf, which already exists. The first answers "Nie" and returns
// empty. The second answers "Tak" and returns raport.pdf. The third, typed as raport.txt, asks
// nothing, so the count of shown messages stays at two.
TEST(ReportOutputUi, AnExtensionAddedToAnExistingFileIsConfirmedFirst) {
    TemporaryCurrentFolder folder(false);
    const wxString bare = wxString((folder.Path() / "raport").string());
    // This creates the file whose name the PDF filter's extension will produce.
    std::ofstream(std::string((bare + ".pdf").utf8_str())) << "stary";
    ScriptedUserDialogs dialogs;
    const ScopedUserDialogs installed(dialogs);
    // The chooser confirmed "raport", not "raport.pdf": replacing that is asked, "Nie" the default.
    dialogs.files = {bare, bare, bare + ".txt"};
    dialogs.answers = {wxNO, wxYES};
    EXPECT_EQ(ChooseReportFile(nullptr, kPdfFirstReportFilter), "");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Plik ") + bare + wxString::FromUTF8(".pdf już istnieje. "
                                                                                                 "Czy zastąpić go?"));
    EXPECT_EQ(dialogs.shown[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(ChooseReportFile(nullptr, kPdfFirstReportFilter), bare + ".pdf");
    // A name typed with its extension was confirmed by the chooser itself.
    EXPECT_EQ(ChooseReportFile(nullptr, kPdfFirstReportFilter), bare + ".txt");
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

// The frame must be shown, because the preview opens beside it and the test checks that the frame
// stays enabled.
TEST(ReportOutputUi, PrintPreviewOpensBesideItsParentWithEveryPage) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "raporty");
    Closer closeParent{parent};
    parent->Show();
    // Each picture is taller than a column and fills one alone: seven fill three pages of three columns.
    ROPrintModel model;
    model.AddText("RAPORT");
    model.AddImage(wxImage(640, 4000), "tall", 0, 0, "T", 0);
    for (int i = 1; i < 7; ++i) model.AddImageRef("tall", 0, 0, "T", 0);
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    wxPageSetupDialogData pageSetup(printData);
    // Ownership of the kept lines passes to the preview frame, which hands them back through
    // GetLines().
    auto lines = std::make_unique<wxArrayString>();
    lines->Add("NAGLOWEK");

    myPreviewFrame* frame = ShowPrintPreview(parent, std::make_shared<const ROPrintModel>(model), "Raport testowy", 0,
                                             printData, &pageSetup, std::move(lines));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
    EXPECT_TRUE(parent->IsEnabled());  // not modal: the main window stays usable
    wxPrintPreviewBase* preview = frame->GetPrintPreview();
    ASSERT_TRUE(preview->RenderPage(1));  // the pages are counted with the first page drawn
    EXPECT_EQ(preview->GetMaxPage(), 3);
    EXPECT_TRUE(preview->RenderPage(3));
    // The preview opens at 200% zoom.
    EXPECT_EQ(preview->GetZoom(), 200);
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Podgląd wydruku"));
    ASSERT_NE(frame->GetLines(), nullptr);
    EXPECT_EQ((*frame->GetLines())[0], "NAGLOWEK");
    // A year's listing runs to tens of thousands of pages: the page field shows five digits whole.
    auto* page = dynamic_cast<wxTextCtrl*>(frame->FindWindow(wxID_PREVIEW_GOTO));
    ASSERT_NE(page, nullptr);
    // Yield(true) runs pending events so that layout gives the page field its real width before
    // that width is measured.
    EXPECT_TRUE(WaitUntil([&] {
        wxTheApp->Yield(true);
        return page->IsShownOnScreen() && page->GetSize().x > 0;
    }));
    // The field must be at least as wide as the control needs for the five-digit text "37652".
    EXPECT_GE(page->GetSize().x, page->GetSizeFromTextSize(page->GetTextExtent("37652")).x);
    EXPECT_TRUE(SaveScreenshot("report-print-preview"));
    // The preview is closed by force and deleted in idle processing before Closer destroys its
    // parent.
    frame->Close(true);
    wxTheApp->ProcessIdle();
}

// A spool that cannot be read back (the disk failed under it) opens no blank preview: the user is
// told why there is none.
TEST(ReportOutputUi, ASourceThatCannotBeReadOpensNoPreviewAndSaysWhy) {
    // ReadBlocks fails at once without calling its callback, as a spool whose read fails would.
    struct UnreadableSource : ROPrintSource {
        bool IsWide() const override { return false; }
        bool ReadBlocks(std::int64_t, const std::function<bool(const ROPrintModel&, std::int64_t)>&) const override {
            return false;
        }
    };
    auto* parent = new wxFrame(nullptr, wxID_ANY, "raporty");
    Closer closeParent{parent};
    parent->Show();
    ScriptedUserDialogs dialogs;
    const ScopedUserDialogs installed(dialogs);
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    wxPageSetupDialogData pageSetup(printData);

    myPreviewFrame* frame = ShowPrintPreview(parent, std::make_shared<const UnreadableSource>(), "Raport", 0,
                                             printData, &pageSetup, nullptr);

    // No frame is returned. Exactly one message is shown, and only its error-icon bit is checked
    // in the style.
    EXPECT_EQ(frame, nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              wxString::FromUTF8("Nie można odczytać treści raportu - podgląd wydruku nie został utworzony."));
    EXPECT_EQ(dialogs.shown[0].style & wxICON_ERROR, wxICON_ERROR);
}

// The lines run 000 to 119. shownLines starts at -1, so a list that is missing or not a wxListCtrl
// fails the count check.
TEST(ReportOutputUi, TextPreviewShowsTheReportLines) {
    wxArrayString lines;
    for (int i = 0; i < 120; ++i) lines.Add(wxString::Format("LINIA RAPORTU %03d", i));
    long shownLines = -1;
    // The preview is modal, so it is inspected, photographed and closed with its own "Zamknij"
    // button from inside the dialog hook.
    OnNextModalDialog([&](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<ZDVPreviewReport*>(&dialog), nullptr);
        if (auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow(kIdPreviewReportList))) {
            shownLines = list->GetItemCount();
        }
        EXPECT_TRUE(SaveScreenshot("report-text-preview"));
        Click(dialog.FindWindow(kIdPreviewReportClose));
    });
    ShowTextPreview(nullptr, lines);
    EXPECT_EQ(shownLines, 120);
}

}  // namespace
