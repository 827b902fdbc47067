// The shared file output of the reports: the writer chosen by the name's extension, the messages
// that tell the user the outcome, and the output mode of each dialog result.
#include "reports/report_output.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "reports/print_model.h"
#include "support/file_contents.h"
#include "support/recording_report_host.h"
#include "support/temporary_folder.h"

namespace {

const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";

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
    ASSERT_TRUE(SaveReportFile(lines, "raport", "Tytul", false, host, kFontDescription));
    EXPECT_EQ(ReadFileContents("raport"), "PIERWSZA\r\nDRUGA\r\n");
    ASSERT_TRUE(SaveReportFile(lines, "raport.PDF", "Tytul", true, host, kFontDescription));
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

}  // namespace
