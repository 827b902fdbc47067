// The shared file output of the reports: the writer chosen by the name's extension, the messages
// that tell the user the outcome, a write stopped by the host, and the output mode of each dialog
// result.
#include "reports/report_output.h"
#include "reports/report_progress.h"

#include <filesystem>
#include <memory>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "reports/print_model.h"
#include "reports/report_files.h"
#include "support/file_contents.h"
#include "support/recording_report_host.h"
#include "support/temporary_folder.h"

namespace {

const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";

TEST(ReportOutput, ProgressSaysWhatIsDoneOfWhatInGroupedNumbers) {
    const struct {
        ReportProgress progress;
        const char* text;
    } cases[] = {
        {{ReportProgress::Step::Documents, 12345, 367556}, "Dokument 12 345 z 367 556"},
        {{ReportProgress::Step::Documents, 1, 999}, "Dokument 1 z 999"},
        {{ReportProgress::Step::Layout, 1000000, 0}, "Liczenie stron: 1 000 000"},
        {{ReportProgress::Step::Rows, 12, 365}, "Pozycja 12 z 365"},
        {{ReportProgress::Step::Pages, 29441, 29441}, "Strona 29 441 z 29 441"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportProgressText(c.progress), c.text);
}

TEST(ReportOutput, PdfIsChosenByTheExtensionInAnyCase) {
    const struct {
        const char* name;
        bool pdf;
    } cases[] = {
        {"raport.pdf", true}, {"raport.PDF", true}, {"raport.Pdf", true}, {"/tmp/a.b/raport.pdf", true},
        {"raport", false},    {"raport.txt", false}, {"raport.pdf.txt", false}, {"pdf", false},
        {"raport.pdfx", false}, {"/tmp/x.pdf/raport", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPdfFileName(c.name), c.pdf) << c.name;
}

TEST(ReportOutput, ABareNameGetsTheChosenFiltersExtension) {
    const struct {
        const char* name;
        const wxString& filter;
        int index;
        const char* path;
    } cases[] = {
        {"vat-styczen", kTextFirstReportFilter, 1, "vat-styczen.pdf"},
        {"vat-styczen", kTextFirstReportFilter, 0, "vat-styczen.txt"},
        {"/tmp/a.b/raport", kPdfFirstReportFilter, 0, "/tmp/a.b/raport.pdf"},
        {"raport.txt", kPdfFirstReportFilter, 0, "raport.txt"},  // typed with an extension: kept
        {"raport.PDF", kTextFirstReportFilter, 0, "raport.PDF"},
        {"raport", kPdfFirstReportFilter, 7, "raport"},  // no such filter
        {"raport", "Wszystkie (*)|*", 0, "raport"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithFilterExtension(c.name, c.filter, c.index), c.path) << c.name << " " << c.index;
    }
}

TEST(ReportOutput, DialogResultsGiveTheOutputModes) {
    EXPECT_EQ(ReportOutputModeForDialogResult(4), ReportOutputCancelled);
    EXPECT_EQ(ReportOutputModeForDialogResult(1000), ReportOutputFile);
    EXPECT_EQ(ReportOutputModeForDialogResult(1001), ReportOutputPrint);
    EXPECT_EQ(ReportOutputModeForDialogResult(1002), ReportOutputPreview);
    EXPECT_EQ(ReportOutputModeForDialogResult(5100), ReportOutputCancelled);
}

TEST(ReportOutput, WritesUnderExactlyTheChosenNameAndSaysSo) {
    TemporaryCurrentFolder folder(false);
    RecordingReportHost host;
    wxArrayString lines;
    lines.Add("PIERWSZA");
    lines.Add("DRUGA");
    const ReportLines kept = KeptLines(std::make_shared<const wxArrayString>(lines));
    ASSERT_TRUE(SaveReportFile(kept, "raport", "Tytul", false, host, kFontDescription));
    EXPECT_EQ(ReadFileContents("raport"), "PIERWSZA\r\nDRUGA\r\n");
    ASSERT_TRUE(SaveReportFile(kept, "raport.PDF", "Tytul", true, host, kFontDescription));
    EXPECT_EQ(ReadFileContents("raport.PDF").substr(0, 5), "%PDF-");
    ROPrintModel model;
    model.AddLines(lines);
    ASSERT_TRUE(SaveReportFile(model, "model.txt", "Tytul", host, kFontDescription));
    EXPECT_EQ(ReadFileContents("model.txt"), "PIERWSZA\r\nDRUGA\r\n");
    ASSERT_EQ(host.shown.size(), 3u);
    const char* const written[] = {"raport", "raport.PDF", "model.txt"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(host.shown[i].message, wxString("Plik zapisany: ") + written[i] + ".");
        EXPECT_EQ(host.shown[i].caption, "Informacja");
        EXPECT_EQ(host.shown[i].style, wxOK | wxICON_INFORMATION);
    }
}

TEST(ReportOutput, AFailedWriteSaysWhyAndNeverThatTheFileWasSaved) {
    TemporaryCurrentFolder folder(false);
    RecordingReportHost host;
    ROPrintModel model;
    model.AddText("X");
    std::filesystem::create_directory("taken.txt");  // an existing name that cannot be replaced
    EXPECT_FALSE(SaveReportFile(model, "taken.txt", "", host));
    EXPECT_FALSE(SaveReportFile(model, "missing/raport.pdf", "", host, kFontDescription));
    EXPECT_FALSE(SaveReportFile(model, "nofont.pdf", "", host, "missing-font.xml"));
    ASSERT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(host.shown[0].message, wxString::FromUTF8("Nie można zapisać pliku - brak dostępu"));
    EXPECT_EQ(host.shown[1].message, wxString::FromUTF8("Nie można zapisać pliku - nie można utworzyć pliku"));
    EXPECT_EQ(host.shown[2].message, wxString::FromUTF8("Nie można zapisać pliku - nie można utworzyć pliku"));
    for (const auto& shown : host.shown) {
        EXPECT_EQ(shown.caption, wxString::FromUTF8("Błąd"));
        EXPECT_EQ(shown.style, wxOK | wxICON_ERROR);
    }
    EXPECT_FALSE(std::filesystem::exists("nofont.pdf"));
}

// A stop at any of a write's checks - the first, one half-way, the last (a text of two megabytes
// stops between the chunks of its file) - writes nothing: no file, an existing one as it was, no
// temporary file beside it; and the user is told which. A write that goes on to the end is the
// write without checks.
TEST(ReportOutput, AStopAtAnyCheckOfAWriteLeavesNoFileAndAnExistingOneAsItWas) {
    TemporaryCurrentFolder folder(false);
    wxArrayString lines;
    for (int i = 0; i < 50000; ++i) lines.Add(wxString::Format("%05d %s", i, wxString('x', 34)));
    wxArrayString few(lines.begin(), lines.begin() + 2000);
    // The lines made as they are written, one per row.
    const auto rows = [](const wxArrayString& kept) {
        ReportLines made;
        made.rowCount = kept.size();
        made.addRowLines = [&kept](std::size_t row, wxArrayString& out) { out.Add(kept[row]); };
        return made;
    };
    ROPrintModel model;
    model.AddLines(few);
    const struct {
        const char* name;
        std::function<bool(ReportHost&)> write;
    } cases[] = {
        {"raport.txt",
         [&](ReportHost& host) { return SaveReportFile(rows(lines), "raport.txt", "Tytul", false, host); }},
        {"raport.pdf",
         [&](ReportHost& host) {
             return SaveReportFile(rows(few), "raport.pdf", "Tytul", false, host, kFontDescription);
         }},
        {"model.pdf", [&](ReportHost& host) { return SaveReportFile(model, "model.pdf", "Tytul", host, kFontDescription); }},
    };
    const std::string old = "stary raport\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReportHost whole;
        ASSERT_TRUE(c.write(whole));
        const int checks = whole.keepGoingCalls;
        ASSERT_GT(checks, 2);
        if (std::string(c.name) == "raport.txt") {
            ASSERT_TRUE(SaveLinesAsText(lines, "unchecked.txt"));
            EXPECT_EQ(ReadFileContents("raport.txt"), ReadFileContents("unchecked.txt"));
            std::filesystem::remove("unchecked.txt");
            ASSERT_GT(ReadFileContents("raport.txt").size(), 2u << 20);
        }
        std::filesystem::remove(c.name);
        for (const bool existing : {false, true}) {
            for (const int stopAt : {1, checks / 2, checks}) {
                SCOPED_TRACE(std::to_string(stopAt) + (existing ? " over an existing file" : ""));
                if (existing) std::ofstream(c.name, std::ios::binary) << old;
                RecordingReportHost host;
                host.stopAtCall = stopAt;
                EXPECT_FALSE(c.write(host));
                std::set<std::string> left;
                for (const auto& entry : std::filesystem::directory_iterator(".")) {
                    left.insert(entry.path().filename().string());
                }
                EXPECT_EQ(left, existing ? std::set<std::string>{c.name} : std::set<std::string>{});
                if (existing) {
                    EXPECT_EQ(ReadFileContents(c.name), old);
                }
                ASSERT_EQ(host.shown.size(), 1u);
                EXPECT_EQ(host.shown[0].message,
                          wxString::FromUTF8("Zapis raportu przerwany przez użytkownika: plik ") + c.name +
                              wxString::FromUTF8(existing ? " pozostał bez zmian." : " nie został zapisany."));
                EXPECT_EQ(host.shown[0].style, wxOK | wxICON_INFORMATION);
                std::filesystem::remove(c.name);
            }
        }
    }
}

}  // namespace
