// Journeys of the reports in the window of a fresh demo installation with its medium added: the
// periodic report of a month of daily reports as a PDF file, a text file and the text preview; the
// document report of three receipts as PDF; a goods search by a Polish name with "%", the sale
// lines of the goods found and the goods listing as PDF. Every file is read back and checked
// against the rows the import cached.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "medium/record.h"
#include "reports/goods_listings.h"
#include "support/file_contents.h"
#include "support/pdf_probe.h"
#include "ui/journey_fixture.h"
#include "ui/sposob_raportu.h"
#include "ui/zdv_preview_report.h"

namespace fs = std::filesystem;

namespace {

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// The text with every run of white space made one space, for comparing a PDF's text with lines.
std::string Squeezed(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The words of a report's text, without the rules drawn of "-", "=" or "*".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word.find_first_not_of("-=*") != std::string::npos) words.push_back(word);
    }
    return words;
}

std::string Utf8String(const wxString& text) { return std::string(text.utf8_str()); }

class ReportsJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        OpenFrame();
        ASSERT_TRUE(AddWithDodaj(MediumFolder()));
        ActivateFirstMedium();
    }

    // The rows of the cash register's report cache dated in January 2024, in list order.
    DocumentListState JanuaryReports() const {
        DocumentListState state;
        state.uniqnum = kUnique;
        state.byDates = true;
        state.firstDate = wxDateTime(1, wxDateTime::Jan, 2024);
        state.lastDate = wxDateTime(31, wxDateTime::Jan, 2024, 23, 59, 59);
        int count = 0;
        EXPECT_EQ(ZDVStorage::GetDocumentReportsList(kUnique, state.firstDate, state.lastDate, true, 0, 0, false, -1,
                                                     -1, false, state.rows, count),
                  ResultOk);
        return state;
    }
};

TEST_F(ReportsJourney, PeriodicReportOfAMonthAsPdfTextAndPreview) {
    // "Raporty" by dates: January, which runs past the medium's last day, is cut to it on "Tak".
    ShowPage(kIdReportsPage);
    ChooseRadio(kIdReportsRangeKind, 1);
    Find<wxDatePickerCtrl>(kIdReportsFirstDate)->SetValue(wxDateTime(1, wxDateTime::Jan, 2024));
    Find<wxDatePickerCtrl>(kIdReportsLastDate)->SetValue(wxDateTime(31, wxDateTime::Jan, 2024));
    dialogs.answers = {wxYES};
    Press(kIdReportsFilter);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message, Utf8("Zakres dat ma koniec późniejszy niż dostępne nośniki danych. Czy "
                                             "zmodyfikować datę końcową?"));
    const DocumentListState month = JanuaryReports();
    auto* list = Find<wxListCtrl>(kIdReportsList);
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(month.rows.size()));
    std::vector<long> all;
    int dailyReports = 0;
    for (size_t i = 0; i < month.rows.size(); ++i) {
        all.push_back(static_cast<long>(i));
        dailyReports += month.rows[i].doctype == DocDailyReport;
    }
    ASSERT_EQ(dailyReports, 30);
    Select(list, all);
    EXPECT_TRUE(SaveScreenshot("journey-month-of-daily-reports"));

    const std::string pdf = Path("okresowy.pdf"), txt = Path("okresowy.txt");
    for (const std::string& file : {pdf, txt}) {
        dialogs.files = {wxString(file)};
        AnswerOutput(kIdOutputSaveToFile);
        Press(kIdPeriodicReport);
        EXPECT_EQ(dialogs.shown.back().message, Utf8(("Plik zapisany: " + file + ".").c_str()));
    }

    // The text file: the month's thirty daily reports, each under its number and date.
    const std::string text = ReadFileContents(txt);
    EXPECT_NE(text.find("RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ"), std::string::npos);
    EXPECT_NE(text.find("Od raportu 1               Do raportu 30"), std::string::npos);
    for (const ZDVStorageDocDesc& row : month.rows) {
        if (row.doctype != DocDailyReport) continue;
        // Headed by the device's own time, which the cache's date may pass by a minute.
        const size_t heading = text.find(Utf8String(row.date.Format("RAPORT DOBOWY %Y-%m-%d ")));
        ASSERT_NE(heading, std::string::npos) << row.docnumber;
        const std::string line = text.substr(heading, text.find('\r', heading) - heading);
        EXPECT_EQ(line.substr(line.size() - 7), Utf8String(wxString::Format("nr %04d", row.docnumber))) << line;
    }
    // The PDF holds the same words in the same order, with its page titles and numbers between. The
    // time after today's date stamps when each file was made; a minute may turn between the two.
    const std::vector<std::string> pdfWords = Words(PdfText(pdf));
    const std::string today = Utf8String(wxDateTime::Now().Format("%Y-%m-%d"));
    size_t at = 0;
    std::string previous;
    for (const std::string& word : Words(text)) {
        const bool stampTime = previous == today;
        previous = word;
        if (stampTime) continue;
        while (at < pdfWords.size() && pdfWords[at] != word) ++at;
        ASSERT_LT(at, pdfWords.size()) << "the PDF lacks or misplaces '" << word << "'";
        ++at;
    }

    // The text preview shows the same lines.
    std::vector<std::string> previewLines;
    wxTimer later;
    later.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        OnNextModalDialog([&](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
                    for (long row = 0; row < list->GetItemCount(); ++row)
                        previewLines.push_back(Utf8String(list->GetItemText(row)));
                }
            }
            EXPECT_TRUE(SaveScreenshot("journey-periodic-text-preview"));
            dialog.EndModal(wxID_CANCEL);
        });
    });
    OnNextModalDialog([&](wxDialog& question) {
        later.StartOnce(50);
        Click(question.FindWindow(kIdOutputPreview));
    });
    Press(kIdPeriodicReport);
    // Only the lines with the clock in them may differ between the two runs.
    std::vector<std::string> fileLines;
    std::istringstream again(text);
    for (std::string line; std::getline(again, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        fileLines.push_back(line);
    }
    ASSERT_EQ(previewLines.size(), fileLines.size());
    for (size_t i = 0; i < fileLines.size(); ++i) {
        if (fileLines[i].find(today) == std::string::npos) {
            EXPECT_EQ(previewLines[i], fileLines[i]) << "line " << i;
        }
    }
}

TEST_F(ReportsJourney, DocumentReportOfThreeReceiptsAsPdf) {
    ShowPage(kIdDocumentsPage);
    auto* kind = Find<wxChoice>(kIdDocumentsKind);
    kind->SetSelection(kind->FindString("Paragon fiskalny", true));
    Press(kIdDocumentsFilter);
    auto* list = Find<wxListCtrl>(kIdDocumentsList);
    ASSERT_GT(list->GetItemCount(), 3);
    Select(list, {0, 1, 2});

    const std::string pdf = Path("paragony.pdf");
    dialogs.files = {wxString(pdf)};
    AnswerOutput(kIdOutputSaveToFile);
    Press(kIdDocumentsReport);
    EXPECT_EQ(dialogs.shown.back().message, Utf8(("Plik zapisany: " + pdf + ".").c_str()));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Raport dokumentów. Nr.Unik."), std::string::npos);
    // Three receipts, each with its logo.
    size_t receiptsPrinted = 0;
    for (size_t at = text.find("P A R A G O N"); at != std::string::npos; at = text.find("P A R A G O N", at + 1))
        ++receiptsPrinted;
    EXPECT_EQ(receiptsPrinted, 3u) << text;
    EXPECT_GE(PdfImages(pdf).size(), 3u);
    // The rows chosen were the first three receipts of the cache.
    std::vector<ZDVStorageDocDesc> cached;
    int count = 0;
    ASSERT_EQ(ZDVStorage::GetDocumentList(kUnique, {}, {}, false, DocReceipt, -1, false, cached, count), ResultOk);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetItemText(static_cast<long>(i), 0), cached[i].date.Format("%Y-%m-%d %H:%M")) << i;
}

TEST_F(ReportsJourney, GoodsByAPolishNameTheirSaleLinesAndTheListingAsPdf) {
    ShowPage(kIdGoodsPage);
    ChooseRadio(kIdGoodsSearchKind, 1);
    Find<wxTextCtrl>(kIdGoodsFilter)->ChangeValue(Utf8("kiełbasa%"));
    Press(kIdGoodsUpdate);
    auto* goods = Find<wxListCtrl>(kIdGoodsList);
    ASSERT_EQ(goods->GetItemCount(), 1) << "the lower-case Polish name finds the upper-case goods";
    EXPECT_EQ(goods->GetItemText(0, 0), Utf8("KIEŁBASA ŚLĄSKA"));
    long saleLines = 0;
    ASSERT_TRUE(goods->GetItemText(0, 2).ToLong(&saleLines));

    // The sale lines of the goods: as many as the goods row counts, each of this goods.
    Select(goods, {0});
    Press(kIdPositionsUpdate);
    auto* positions = Find<wxListCtrl>(kIdPositionsList);
    ASSERT_EQ(positions->GetItemCount(), saleLines);
    EXPECT_GT(saleLines, 10);
    const int slot = goods->GetItemText(0, 1)[0].GetValue() - 'A';
    std::vector<ZDVStorageItemDesc> cached;
    ASSERT_EQ(ZDVStorage::GetItemsList(kUnique, {}, {}, Utf8("KIEŁBASA ŚLĄSKA"), slot, false, cached, false), ResultOk);
    ASSERT_EQ(static_cast<long>(cached.size()), saleLines);
    for (long row = 0; row < saleLines; ++row) {
        EXPECT_EQ(positions->GetItemText(row, PositionGoods), Utf8("KIEŁBASA ŚLĄSKA"));
        EXPECT_EQ(positions->GetItemText(row, PositionRawLine), cached[static_cast<size_t>(row)].parline) << row;
    }
    EXPECT_TRUE(SaveScreenshot("journey-goods-sale-lines"));

    // The goods listing, every row, as PDF.
    Select(goods, {});
    dialogs.answers = {wxYES};
    const std::string pdf = Path("towary.pdf");
    dialogs.files = {wxString(pdf)};
    AnswerOutput(kIdOutputSaveToFile);
    Press(kIdGoodsReport);
    EXPECT_EQ(dialogs.shown.back().message, Utf8(("Plik zapisany: " + pdf + ".").c_str()));
    const std::string text = Squeezed(PdfText(pdf));
    EXPECT_NE(text.find("KIEŁBASA ŚLĄSKA"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(saleLines)), std::string::npos) << text;
}

}  // namespace
