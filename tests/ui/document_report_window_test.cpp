// The document report from the main window, on a shop medium added with the real worker: nothing
// selected, each output the mode question offers (PDF and text file through the file choice, the
// print preview beside the window), a cancelled question or file choice, and a medium that is no
// longer where the register says.
#include <filesystem>
#include <string>

#include <wx/print.h>
#include <wx/toplevel.h>

#include "medium/record.h"
#include "reports/preview_frame.h"
#include "reports/printout.h"
#include "reports/report_output.h"
#include "support/file_contents.h"
#include "support/modal_dialog.h"
#include "support/pdf_probe.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"
#include "ui/nosnik_dialog.h"
#include "ui/sposob_raportu.h"

namespace fs = std::filesystem;

namespace {

const char kNumber[] = "ABC12345678";
constexpr int kReceipts = 20;  // with their logos, more than a printed page

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DocumentReportWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 1;
        options.receiptsPerDay = kReceipts;
        options.invoicesPerDay = 1;
        OpenWithShopMedium(options);
        ASSERT_FALSE(HasFatalFailure());
        state.uniqnum = kNumber;
        int count = 0;
        ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, {}, {}, false, DocReceipt, -1, false, state.rows, count), ResultOk);
        ASSERT_EQ(state.rows.size(), static_cast<size_t>(kReceipts));
        for (int i = 0; i < kReceipts; ++i) all.Add(i);
    }

    DocumentListState state;
    wxArrayInt all;
};

TEST_F(DocumentReportWindowTest, NothingSelectedAsksForASelectionFirst) {
    frame->DoDocumentReport(wxArrayInt(), state);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Wybierz pozycje do wydrukowania");
    EXPECT_EQ(dialogs.shown[0].caption, wxString::FromUTF8("Ostrzeżenie"));
}

TEST_F(DocumentReportWindowTest, SavedAsPdfAndAsTextUnderTheChosenNames) {
    const std::string pdf = (fs::current_path() / "raport.PDF").string();
    dialogs.files = {wxString(pdf)};
    AnswerOutput(kIdOutputSaveToFile);
    frame->DoDocumentReport(all, state);
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_EQ(dialogs.fileChoices[0].caption, kPdfFirstReportFilter);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Plik zapisany: " + pdf + "."));
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Contains(text, "DOSTĘPNE NOŚNIKI DANYCH"));
    EXPECT_TRUE(Contains(text, "Raport dokumentów. Nr.Unik."));
    EXPECT_TRUE(Contains(text, "Strona 1 z "));
    EXPECT_FALSE(PdfImages(pdf).empty());  // logos and the barcodes of every tenth receipt

    const std::string txt = (fs::current_path() / "raport.txt").string();
    dialogs.files = {wxString(txt)};
    AnswerOutput(kIdOutputSaveToFile, true);
    frame->DoDocumentReport(all, state);
    const std::string written = ReadFileContents(txt);
    EXPECT_TRUE(Contains(written, "Nośnik: 1 (Otwarty) (Załadowany)\r\n"));
    EXPECT_TRUE(Contains(written, "KOD PARAGONU\r\n"));  // no graphics: the barcode's text
    EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Plik zapisany: " + txt + "."));
}

TEST_F(DocumentReportWindowTest, PrintOpensThePreviewBesideTheWindow) {
    AnswerOutput(kIdOutputPrint);
    frame->DoDocumentReport(all, state);
    myPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return preview->IsShownOnScreen(); }));
    EXPECT_TRUE(frame->IsEnabled());  // not modal
    EXPECT_TRUE(dialogs.fileChoices.empty());
    wxPrintPreviewBase* printPreview = preview->GetPrintPreview();
    ASSERT_TRUE(printPreview->RenderPage(1));
    auto* printout = dynamic_cast<ROPrintout*>(printPreview->GetPrintout());
    ASSERT_NE(printout, nullptr);
    EXPECT_GE(printPreview->GetMaxPage(), 2);
    EXPECT_EQ(printPreview->GetMaxPage(), printout->GetPageCount());
    for (int page = 2; page <= printPreview->GetMaxPage(); ++page) EXPECT_TRUE(printPreview->RenderPage(page)) << page;
    ASSERT_NE(preview->GetLines(), nullptr);  // the header lines live with the preview
    EXPECT_EQ((*preview->GetLines())[1], wxString::FromUTF8("Nośnik: 1 (Otwarty) (Załadowany)"));
    EXPECT_TRUE(SaveScreenshot("document-report-print-preview"));
    preview->Close(true);
    DispatchPending();
}

TEST_F(DocumentReportWindowTest, CancellingTheQuestionOrTheFileChoiceDoesNothing) {
    AnswerOutput(kIdOutputCancel);
    frame->DoDocumentReport(all, state);
    AnswerOutput(kIdOutputSaveToFile);  // the file choice answers empty: cancelled
    frame->DoDocumentReport(all, state);
    EXPECT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(OpenPreview(), nullptr);
}

TEST_F(DocumentReportWindowTest, AMediumThatIsGoneEndsTheReportWithoutOutput) {
    fs::rename(ShopMedium().ToStdString(), Folder().ToStdString() + "/moved");
    AnswerOutput(kIdOutputSaveToFile);
    wxString mediumDialog;
    OnNextModalDialog([&](wxDialog& dialog) {  // "Sprawdź nośnik": the user gives up
        mediumDialog = dialog.GetTitle();
        Click(dialog.FindWindow(kIdNosnikCancel));
    });
    dialogs.files = {"raport.txt"};
    frame->DoDocumentReport(all, state);
    EXPECT_EQ(mediumDialog, wxString::FromUTF8("Sprawdź nośnik"));
    EXPECT_EQ(dialogs.fileChoices.size(), 1u);  // the name comes first, then the documents are read
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(fs::exists("raport.txt"));
}

}  // namespace
