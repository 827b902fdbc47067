// The periodic report from the main window, on a shop medium of the long layout added with the
// real worker: the button with nothing selected, and the same report through the three outputs
// (text and PDF file, print preview, text preview), the PDF in two columns once a line is 56 wide.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "reports/periodic_report.h"
#include "reports/preview_frame.h"
#include "reports/report_output.h"
#include "support/file_contents.h"
#include "support/modal_dialog.h"
#include "support/pdf_probe.h"
#include "support/recording_report_host.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"
#include "ui/main_frame.h"
#include "ui/progress_bar.h"
#include "ui/progress_dialog_steps.h"
#include "ui/long_work.h"
#include "ui/sposob_raportu.h"
#include "ui/worker_hold.h"
#include "ui/zdv_preview_report.h"

namespace fs = std::filesystem;

namespace {

const char kNumber[] = "ABC12345678";

class PeriodicReportWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 5;
        options.receiptsPerDay = 10;
        options.deviceKind = 12;
        OpenWithShopMedium(options);
        ASSERT_FALSE(HasFatalFailure());
        state.uniqnum = kNumber;
        int count = 0;
        ASSERT_EQ(ZDVStorage::GetDocumentReportsList(kNumber, {}, {}, false, 0, 0, false, -1, -1, false, state.rows, count),
                  ResultOk);
        for (size_t i = 0; i < state.rows.size(); ++i) all.Add(static_cast<int>(i));
        narrow = state;
    }

    // The report's lines without those that carry the clock (the header's date and the closing
    // date and time), which two runs may see differently.
    static wxArrayString WithoutClock(const wxArrayString& lines) {
        const wxString today = wxDateTime::Now().Format("%Y-%m-%d");
        wxArrayString kept;
        for (const wxString& line : lines) {
            if (!line.Contains(today)) kept.Add(line);
        }
        return kept;
    }

    DocumentListState state;
    DocumentListState narrow;  // the same rows, kept as imported
    wxArrayInt all;
};

// What the report covers is settled before the output is asked: a report that would have no output
// (the user says No to every row, or no daily report is among them) asks for no output and no file.
// One that ends without output once its file was chosen (a stored text that does not decode) leaves
// the file there as it was.
TEST_F(PeriodicReportWindowTest, TheRowsAreSettledBeforeTheOutputAndAReportWithoutOutputWritesNoFile) {
    const std::string txt = (fs::current_path() / "okresowy.txt").string();
    const std::string old = "stary raport\r\n";
    std::ofstream(txt, std::ios::binary) << old;
    bool modeAsked = false;
    OnNextModalDialog([&](wxDialog& modeQuestion) {
        modeAsked = true;
        Click(modeQuestion.FindWindow(kIdOutputSaveToFile));
    });

    dialogs.answers = {wxNO};
    Click(frame->FindWindow(kIdPeriodicReport));  // nothing listed, nothing selected
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              wxString::FromUTF8("Nie wybrano zakresu raportów. Czy wykorzystać wszystkie widoczne pozycje?"));
    EXPECT_FALSE(modeAsked);

    dialogs.answers = {wxYES};
    frame->DoPeriodicReport(wxArrayInt(), DocumentListState());
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].message, wxString::FromUTF8("We wskazanym zestawie danych brak raportów dobowych."));
    EXPECT_EQ(dialogs.shown[2].caption, "Informacja");
    EXPECT_FALSE(modeAsked);
    EXPECT_TRUE(dialogs.fileChoices.empty());

    DocumentListState damaged = state;
    damaged.rows.front().recdata = "X";
    dialogs.files = {wxString(txt)};
    frame->DoPeriodicReport(all, damaged);
    EXPECT_TRUE(modeAsked);
    EXPECT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_TRUE(dialogs.shown.back().message.StartsWith(wxString::FromUTF8("Błąd dekodowania danych")))
        << dialogs.shown.back().message;
    EXPECT_EQ(ReadFileContents(txt), old);
}

TEST_F(PeriodicReportWindowTest, TheSameReportThroughEveryOutput) {
    RecordingReportHost host;
    const auto expected = BuildPeriodicReport(all, state, host);
    ASSERT_TRUE(expected);
    ASSERT_FALSE(expected->wide);

    // Text file: a bare name gets the extension of the text filter, chosen first.
    const std::string txt = (fs::current_path() / "okresowy.txt").string();
    dialogs.files = {wxString((fs::current_path() / "okresowy").string())};
    AnswerOutput(kIdOutputSaveToFile);
    frame->DoPeriodicReport(all, state);
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_EQ(dialogs.fileChoices[0].caption, kTextFirstReportFilter);
    EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Plik zapisany: " + txt + "."));
    EXPECT_FALSE(fs::exists("okresowy"));

    // The PDF filter picked with a bare name gives a PDF file named so.
    const std::string pdf = (fs::current_path() / "vat-styczen.pdf").string();
    dialogs.files = {wxString((fs::current_path() / "vat-styczen").string())};
    dialogs.saveFilter = 1;
    AnswerOutput(kIdOutputSaveToFile);
    frame->DoPeriodicReport(all, state);
    dialogs.saveFilter = 0;
    EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Plik zapisany: " + pdf + "."));
    EXPECT_EQ(ReadFileContents(pdf).substr(0, 5), "%PDF-");
    EXPECT_NE(PdfText(pdf).find("RAPORT OKRESOWY"), std::string::npos);
    const wxArrayString written = wxSplit(wxString::FromUTF8(ReadFileContents(txt)), '\n', '\0');
    wxArrayString fileLines;
    for (const wxString& line : written) {
        if (!line.empty()) fileLines.Add(line.BeforeLast('\r'));
    }
    EXPECT_EQ(WithoutClock(fileLines), WithoutClock(*expected->lines));

    // Print preview: the frame keeps the lines.
    AnswerOutput(kIdOutputPrint);
    frame->DoPeriodicReport(all, state);
    myPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return preview->IsShownOnScreen(); }));
    ASSERT_NE(preview->GetLines(), nullptr);
    EXPECT_EQ(WithoutClock(*preview->GetLines()), WithoutClock(*expected->lines));
    EXPECT_TRUE(preview->GetPrintPreview()->RenderPage(1));
    EXPECT_TRUE(SaveScreenshot("periodic-report-print-preview"));
    preview->Close(true);
    DispatchPending();

    // Text preview: one list row per line. Its dialog is driven from a timer started by the mode
    // question: a step queued from inside that question's loop would run before the loop ends.
    wxArrayString shown;
    wxTimer later;
    later.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        OnNextModalDialog([&](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
                    for (long row = 0; row < list->GetItemCount(); ++row) shown.Add(list->GetItemText(row));
                }
            }
            EXPECT_NE(dynamic_cast<ZDVPreviewReport*>(&dialog), nullptr);
            EXPECT_TRUE(SaveScreenshot("periodic-report-text-preview"));
            dialog.EndModal(wxID_CANCEL);
        });
    });
    OnNextModalDialog([&](wxDialog& modeQuestion) {
        later.StartOnce(50);
        Click(modeQuestion.FindWindow(kIdOutputPreview));
    });
    frame->DoPeriodicReport(all, state);
    EXPECT_EQ(WithoutClock(shown), WithoutClock(*expected->lines));
}

TEST_F(PeriodicReportWindowTest, AWideLineMakesATwoColumnPdf) {
    // A register printing 56 wide: the whole section, its rules included, is laid out 56 wide.
    for (ZDVStorageDocDesc& row : state.rows) {
        if (row.doctype == DocDailyReport) row.rectxt = wxString("\x1B!") + row.rectxt;
    }
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        const std::string pdf = (fs::current_path() / (wide ? "wide.Pdf" : "narrow.pdf")).string();
        dialogs.files = {wxString(pdf)};
        AnswerOutput(kIdOutputSaveToFile);
        frame->DoPeriodicReport(all, wide ? state : narrow);
        EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Plik zapisany: " + pdf + "."));
        // Columns are 63 mm wide with three of them, 94 mm with two: where the running-totals
        // lines of the first page start, against the first column, shows which.
        std::vector<double> starts;
        for (const PdfWord& word : PdfWords(pdf)) {
            if (word.page == 1 && word.text == "TOTALIZER") starts.push_back(word.xMin);
        }
        ASSERT_FALSE(starts.empty());
        const double first = *std::min_element(starts.begin(), starts.end());
        std::set<int> columns;
        for (double x : starts) columns.insert(static_cast<int>(x - first + 0.5));
        EXPECT_EQ(columns, wide ? std::set<int>({0, 94}) : std::set<int>({0, 63, 126}));
    }
}

// "Przerwij" while the report is built, the work held at its first check until then: the report
// ends there and says so; a file chosen before is not written, one already there stays as it was.
TEST_F(PeriodicReportWindowTest, PrzerwijWhileTheReportIsBuiltEndsItWithoutOutput) {
    const std::string txt = (fs::current_path() / "okresowy.txt").string();
    const std::string old = "stary raport\r\n";
    for (const int output : {kIdOutputSaveToFile, kIdOutputPrint}) {
        SCOPED_TRACE(output == kIdOutputPrint ? "print preview" : "file");
        std::ofstream(txt, std::ios::binary) << old;
        dialogs.files = {wxString(txt)};
        WorkerHold hold;
        const ScopedLongWorkProbe holdFirstCheck([&hold, checks = 0](const std::atomic<bool>& stopRequested) mutable {
            if (++checks == 1) hold.Wait([&stopRequested] { return stopRequested.load(); });
        });
        bool pressed = false;
        RepeatedStep press(PressPrzerwijWhileHeld(hold, pressed, frame, "the report"));
        AnswerOutput(output);
        frame->DoPeriodicReport(all, state);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(OpenPreview(), nullptr);
        EXPECT_EQ(ReadFileContents(txt), old);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().message,
                  output == kIdOutputPrint
                      ? wxString::FromUTF8("Raport przerwany przez użytkownika.")
                      : wxString::FromUTF8("Zapis raportu przerwany przez użytkownika: plik " + txt +
                                           " pozostał bez zmian."));
        EXPECT_TRUE(frame->IsEnabled());
    }
}

}  // namespace
