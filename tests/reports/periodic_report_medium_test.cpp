// The periodic report of shop media imported by the real add-medium worker: the daily-report
// printouts of both layouts' device kinds drive the layouts, and the sums agree with the media.
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "medium/bcd.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/documents_list.h"
#include "reports/list_states.h"
#include "reports/periodic_report.h"
#include "reports/print_model.h"
#include "reports/report_output.h"
#include "support/file_contents.h"
#include "support/pdf_probe.h"
#include "support/imported_medium.h"
#include "support/recording_report_host.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"
#include "utils/medium_identity.h"
#include "utils/program_locale.h"
#include "utils/report_lines.h"

namespace {

class PeriodicReportMediumTest : public SignedMediumTest<23> {
protected:
    // The whole daily-reports list of a shop medium of four days: a RAM reset on day 2, a change
    // to EUR on day 3 (with the VAT-rate change of the writer).
    std::optional<PeriodicReport> ReportOfShop(int kind) {
        BcdSetDecimalSeparator(',');
        ShopMediumOptions options;
        options.days = 4;
        options.receiptsPerDay = 30;
        options.deviceKind = kind;
        options.uniqueNumber = "PM100";
        options.ramResetDays = {1};
        options.firstRamReset = 12;
        options.currencyChangeDay = 2;
        WriteShopMedium(Folder() + "/medium", options, *keys_);
        EXPECT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
        state_.uniqnum = "PM100";
        int count = 0;
        EXPECT_EQ(ZDVStorage::GetDocumentReportsList(state_.uniqnum, {}, {}, false, 0, 0, false, -1, -1, false, state_.rows,
                                                     count),
                  ResultOk);
        return BuildPeriodicReport(wxArrayInt(), state_, host_, wxDateTime(14, wxDateTime::Dec, 2026, 10, 5));
    }

    int Count(const wxArrayString& lines, const wxString& text) {
        int count = 0;
        for (const wxString& line : lines) count += line.Contains(text);
        return count;
    }

    DocumentListState state_;
    RecordingReportHost host_;
};

TEST_F(PeriodicReportMediumTest, LongPrintoutsOfAShop) {
    host_.answers = {true};
    const auto report = ReportOfShop(12);
    ASSERT_TRUE(report);
    const wxArrayString& lines = *report->lines;
    EXPECT_EQ(Count(lines, "RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ"), 2);
    EXPECT_EQ(lines[0], CentreText("NIP 525-000-12-34", 40));
    // Every daily report with its time stamped in, its sums and running totals, the line after
    // the unique number; the rate table of the first report only, the change as a block.
    for (const char* stamp : {"2024-01-01 21:00", "2024-01-02 21:00", "2024-01-03 21:00", "2024-01-04 21:00"}) {
        EXPECT_EQ(Count(lines, "RAPORT DOBOWY " + wxString(stamp)), 1) << stamp;
    }
    EXPECT_EQ(Count(lines, wxString::FromUTF8("TOTALIZERY NARASTAJĄCE")), 4);
    // The first report's table in each section, and the VAT-rate change of the morning of day 3
    // at the end of section 1 (kinds below 25 show a change after the last daily report).
    EXPECT_EQ(Count(lines, "SPRZED.ZW.PTU"), 3);
    const int change = lines.Index(JustifyPair("2024-01-03", "07:01", 40));
    ASSERT_NE(change, wxNOT_FOUND);
    EXPECT_LT(change, lines.Index(CentreText(wxString::FromUTF8("ŁĄCZNY RAPORT OKRESOWY"), 40)));
    EXPECT_EQ(Count(lines, wxString::FromUTF8("ROZPOCZĘTO PROWADZENIE NOŚNIKA")), 1);
    EXPECT_EQ(Count(lines, "ZEROWANIE RAM"), 1);
    EXPECT_NE(lines.Index(JustifyPair(wxString::FromUTF8("ILOŚĆ ZEROWAŃ RAM"), "1", 40)), wxNOT_FOUND);
    EXPECT_NE(lines.Index(JustifyPair(wxString::FromUTF8("ILOŚĆ PARAGONÓW"), "60", 40)), wxNOT_FOUND);
    EXPECT_EQ(Count(lines, JustifyPair(wxString::FromUTF8("ILOŚĆ FAKTUR"), "4", 40)), 2);
    EXPECT_NE(lines.Index(JustifyPair("WALUTA EWIDENCYJNA", "EUR", 40)), wxNOT_FOUND);
    EXPECT_EQ(Count(lines, "PL " + FormatUniqueNumber("PM100", 12)), 2);
    for (const wxString& line : lines) EXPECT_LE(line.length(), 40u) << line;
    EXPECT_EQ(host_.shown.size(), 1u);  // the question only
}

TEST_F(PeriodicReportMediumTest, ShortPrintoutsOfAShop) {
    host_.answers = {true};
    const auto report = ReportOfShop(0);
    ASSERT_TRUE(report);
    const wxArrayString& lines = *report->lines;
    EXPECT_EQ(Count(lines, "RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ"), 2);
    EXPECT_EQ(Count(lines, "SHA-1:"), 4);
    EXPECT_EQ(Count(lines, wxString::FromUTF8("ILOŚĆ POZYCJI")), 4);
    EXPECT_EQ(Count(lines, "SP.ZW."), 2);
    EXPECT_NE(lines.Index(JustifyPair("ZEROWANIE RAM", "1", 40)), wxNOT_FOUND);
    EXPECT_NE(lines.Index(JustifyPair(wxString::FromUTF8("PRZEKROCZONO LIMIT ZEROWAŃ RAM"), "12", 40)), wxNOT_FOUND);
    EXPECT_NE(lines.Index(JustifyPair("EWIDENCJA", "PLN", 40)), wxNOT_FOUND);
    EXPECT_NE(lines.Index(JustifyPair("EWIDENCJA", "EUR", 40)), wxNOT_FOUND);
    EXPECT_EQ(Count(lines, "PL PM100"), 2);
}

TEST_F(PeriodicReportMediumTest, DailyReportsListFilledAsOnTheReportsPage) {
    ReportOfShop(0);
    DocumentListState state;
    DailyReportsFilter filter;
    EXPECT_FALSE(FillDailyReportsList(state, filter, host_));  // no cash register chosen
    filter.uniqnum = "PM100";
    filter.byNumbers = true;
    filter.firstNumber = 3;
    filter.lastNumber = 2;
    EXPECT_FALSE(FillDailyReportsList(state, filter, host_));
    ASSERT_GE(host_.shown.size(), 2u);
    EXPECT_EQ(host_.shown[host_.shown.size() - 2].message, wxString::FromUTF8("Wskaż kasę poprzez wybór nośnika"));
    EXPECT_EQ(host_.shown.back().message, wxString::FromUTF8("Błędna kolejność numerów początkowego i końcowego"));

    // Daily reports 2 and 3 and, since the number range filters every kind, no administrative
    // document (their numbers are print numbers, far above 3).
    filter.firstNumber = 2;
    filter.lastNumber = 3;
    ASSERT_TRUE(FillDailyReportsList(state, filter, host_));
    std::vector<int> numbers;
    for (const ZDVStorageDocDesc& row : state.rows) numbers.push_back(row.docnumber * 10 + row.doctype);
    EXPECT_EQ(numbers, std::vector<int>({23, 33}));
    EXPECT_TRUE(state.complete);
    EXPECT_EQ(state.uniqnum, "PM100");

    // By dates: the whole period with the RAM-reset, currency and rate-change documents.
    filter.byNumbers = false;
    filter.byDates = true;
    filter.firstDate = wxDateTime(1, wxDateTime::Jan, 2024);
    filter.lastDate = wxDateTime(4, wxDateTime::Jan, 2024);
    ASSERT_TRUE(FillDailyReportsList(state, filter, host_));
    EXPECT_EQ(state.rows.size(), 4u + 3u);
}

// Every category of the C library Polish, numbers with a decimal comma included, for one scope
// (the Polish locale is the build's own, LOCPATH); the program's locale again afterwards.
class ScopedWholePolishLocale {
public:
    ScopedWholePolishLocale() {
        const char* locpath = std::getenv("LOCPATH");
        if (locpath != nullptr) previous_ = locpath;
        hadLocpath_ = locpath != nullptr;
        setenv("LOCPATH", VARNEX_TEST_LOCALES "/polish", 1);
        ok_ = std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr;
    }
    ~ScopedWholePolishLocale() {
        if (hadLocpath_) setenv("LOCPATH", previous_.c_str(), 1);
        else unsetenv("LOCPATH");
        SetProgramLocale();
    }
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool hadLocpath_ = false;
    bool ok_ = false;
};

// The periodic report and a PDF with a picture, written under "C" and under the whole Polish
// locale: the same lines, the same text file to the byte, and PDF files that poppler reads as the
// same words at the same places with the same pictures.
TEST_F(PeriodicReportMediumTest, OutputIsTheSameUnderAPolishLocale) {
    host_.answers = {true};
    const auto report = ReportOfShop(12);
    ASSERT_TRUE(report);
    ROPrintModel pictured;
    pictured.AddText("KOD");
    pictured.AddImage(wxImage(333, 77), "kod", 1, 2, "KOD 1", 1);
    pictured.AddText("1234,56");
    const wxString font = VARNEX_SOURCE_DIR "/data/luximr.xml";
    const ReportLines lines = KeptLines(std::make_shared<const wxArrayString>(*report->lines));
    const auto write = [&](const std::string& suffix) {
        SaveReportFile(lines, "okresowy-" + suffix + ".txt", report->title, false, host_, font);
        SaveReportFile(lines, "okresowy-" + suffix + ".pdf", report->title, false, host_, font);
        SaveReportFile(pictured, "obraz-" + suffix + ".pdf", "OBRAZ", host_, font);
    };
    write("c");
    wxArrayString polishLines;
    {
        ScopedWholePolishLocale polish;
        ASSERT_TRUE(polish.ok());
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        host_.answers = {true};
        const auto again = BuildPeriodicReport(wxArrayInt(), state_, host_, wxDateTime(14, wxDateTime::Dec, 2026, 10, 5));
        ASSERT_TRUE(again);
        polishLines = *again->lines;
        write("pl");
    }
    EXPECT_EQ(polishLines, *report->lines);
    EXPECT_EQ(ReadFileContents("okresowy-pl.txt"), ReadFileContents("okresowy-c.txt"));
    for (const std::string name : {"okresowy", "obraz"}) {
        SCOPED_TRACE(name);
        const std::string c = name + "-c.pdf", pl = name + "-pl.pdf";
        EXPECT_FALSE(PdfText(c).empty());
        EXPECT_EQ(PdfText(pl), PdfText(c));
        const std::vector<PdfWord> cWords = PdfWords(c), plWords = PdfWords(pl);
        ASSERT_EQ(plWords.size(), cWords.size());
        for (size_t i = 0; i < cWords.size(); ++i) {
            EXPECT_EQ(plWords[i].text, cWords[i].text);
            EXPECT_DOUBLE_EQ(plWords[i].xMin, cWords[i].xMin) << cWords[i].text;
            EXPECT_DOUBLE_EQ(plWords[i].yMin, cWords[i].yMin) << cWords[i].text;
        }
        const std::vector<PdfImageUse> cImages = PdfImages(c), plImages = PdfImages(pl);
        ASSERT_EQ(plImages.size(), cImages.size());
        for (size_t i = 0; i < cImages.size(); ++i) EXPECT_EQ(plImages[i].width, cImages[i].width);
    }
    EXPECT_EQ(PdfImages("obraz-c.pdf").size(), 1u);
}

}  // namespace
