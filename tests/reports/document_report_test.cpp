// The document report on media imported by the real add-medium worker: the header blocks, the
// records of each document (printed lines, barcodes of every kind, logos stored once), the
// separators, the graphics choice, the log of barcodes that cannot be drawn, the reports that end
// without output, and the report written as PDF and as text.
#include "reports/document_report.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/barcode_render.h"
#include "reports/list_states.h"
#include "reports/report_header.h"
#include "reports/report_output.h"
#include "support/day_file_writer.h"
#include "support/file_contents.h"
#include "support/imported_medium.h"
#include "support/log_capture.h"
#include "support/medium_writer.h"
#include "support/pdf_probe.h"
#include "support/recording_report_host.h"
#include "support/signed_medium_test.h"
#include "utils/medium_identity.h"

namespace fs = std::filesystem;

namespace {

// The cash register's unique number: Import writes the medium under Root()/DR100, and the
// documents list is asked for by this number.
const std::string kNumber = "DR100";
const wxString kFormattedNumber = "0014517248";  // "DR100" read as base 32, ten digits (device kind 12)
// The device kind written into the medium identity and the day file; GetDeviceKind reports it once
// the media header has been read.
constexpr int kKind = 12;
// Starts the printer style codes in raw lines: ESC ! widens the layout to 56 columns, and ESC W
// gives the spaced bold text seen in the daily report.
const wxString kEsc(wxUniChar(0x1B));
// Font description passed to SaveReportFile and SaveDocumentReportFile when the output is PDF.
const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }
wxString Spaces(int count) { return wxString(' ', count); }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One model line as the tests compare it: 'T' text, 'P' picture, 'B' break.
struct Line {
    char kind;
    wxString text;
    // For a picture, the day-file offset of the record its image is stored under.
    int keyFirst = 0;
    // In the expected lines, barcodes carry 1 and the logo carries 0.
    int flag = 0;
    bool operator==(const Line& other) const {
        return kind == other.kind && text == other.text && keyFirst == other.keyFirst && flag == other.flag;
    }
};
// Lets gtest print mismatching lines readably, with the text in UTF-8.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << line.kind << " \"" << line.text.utf8_str() << "\" " << line.keyFirst << " " << line.flag;
}

// from skips leading lines: 5 skips the four header lines and the break after them, so the list
// starts at the first document.
std::vector<Line> Lines(const ROPrintModel& model, std::size_t from = 0) {
    std::vector<Line> lines;
    for (std::size_t i = from; i < model.Lines().size(); ++i) {
        const ROPrintLine& line = model.Lines()[i];
        if (line.IsBreak()) lines.push_back({'B', ""});
        else if (line.IsPicture()) lines.push_back({'P', line.displayText, line.key.first, line.flag});
        else lines.push_back({'T', line.displayText});
    }
    return lines;
}

// Indexes of the selected rows in the documents list, as the list view passes them.
wxArrayInt Indexes(std::initializer_list<int> indexes) {
    wxArrayInt selected;
    for (int index : indexes) selected.Add(index);
    return selected;
}

// The dates run from the first day of firstMonth to the second day of the next month, at hour 21,
// so month 3 shows " 2024-03-01 - 2024-04-02". In the expected headers state 0 reads Otwarty, 1
// Zamknięty and 2 Zamk. Awar.
TestVolumeRecord Volume(int32_t number, uint8_t state, int32_t firstReport, int32_t lastReport, int firstMonth) {
    TestVolumeRecord volume;
    volume.mediumNumber = number;
    volume.state = state;
    volume.firstReport = firstReport;
    volume.firstDate = DeviceSeconds(2024, firstMonth, 1, 21);
    volume.lastReport = lastReport;
    volume.lastDate = DeviceSeconds(2024, firstMonth + 1, 2, 21);
    return volume;
}

class DocumentReportTest : public SignedMediumTest<21> {
protected:
    wxString Root() const { return Folder() + "/medium"; }
    // Day files live in the folder named after the cash register under the medium root.
    wxString DayPath() const { return Root() + "/" + kNumber + "/0001.day"; }

    // The medium of one day file "0001.day": an administrative document holding the logo picture,
    // a narrow receipt with the logo and a barcode of every kind, a wide receipt with the logo and
    // a Code 128 barcode, and a daily report with its totals record.
    std::string ShopDay() {
        // Offsets are taken just before each record is written: logoOffset_ at the picture, each
        // barcodeOffsets_ entry at its barcode, and wideLineOffset_ at the wide receipt's first
        // printed line. Pictures in the model are keyed by these offsets.
        DayFileWriter day(kKind);
        const uint32_t t = DeviceSeconds(2024, 3, 1, 8);
        day.Header(DocAdministrative, t, 1).Line("LOGO GRAFICZNE");
        logoOffset_ = day.Offset();
        day.Picture("LOGO", 16, 2, PackPictureRows({"################", "#..............#"})).Time(t);

        day.Header(DocReceipt, t + 60, 2).Logo("LOGO", static_cast<uint32_t>(logoOffset_));
        // "CHLEB\n\nMASLO" becomes two lines and the empty line becomes none, as NarrowReceipt
        // expects; Item, Time and Number add no printed line.
        day.Line("PARAGON FISKALNY").Line("CHLEB\n\nMASLO").Line("").Item("chleb", 0).Time(t + 90).Number(1);
        // Kinds 0 to 5 each get one barcode, with level 1 and a PDF417 layout, so every kind can
        // draw.
        for (int kind = 0; kind <= 5; ++kind) {
            BarcodeSpec code;
            code.kind = kind;
            code.data = "PAR/1/000" + std::to_string(kind);
            code.errorCorrectionLevel = 1;
            code.pdf417Columns = 3;
            code.pdf417RowHeight = 3;
            barcodeOffsets_.push_back(day.Offset());
            day.Barcode(wxString::Format("KOD %d", kind), code);
        }

        day.Header(DocReceipt, t + 120, 3).Logo("LOGO", static_cast<uint32_t>(logoOffset_));
        wideLineOffset_ = day.Offset();
        // ESC ! at the start of this line switches the model to the 56-column layout from here on.
        day.Line(kEsc + "!SZEROKI WYDRUK").Item("chleb", 0).Time(t + 150).Number(2);
        BarcodeSpec code;
        code.kind = BarcodeCode128;
        code.data = "FV1";
        barcodeOffsets_.push_back(day.Offset());
        day.Barcode("KOD FAKTURY", code);

        // A totals record with its fields allocated; the report prints nothing for it.
        documentRecord totals;
        totals.AllocTotals();
        totals.NU = 1;
        totals.CU = "PLN";
        day.Header(DocDailyReport, t + 3600, 4).Line(kEsc + "WRAPORT DOBOWY").Line("SUMA 10,00").ReportTotals(totals)
            .Time(t + 3600);
        return day.Bytes();
    }

    // Writes the medium (current.dat from volume, history.dat when given) and adds it with the worker.
    void Import(const std::string& dayFile, const TestVolumeRecord& volume = Volume(1, 0, 1, 1, 3),
                const std::vector<TestVolumeRecord>& history = {}) {
        // The identity, the current volume, any history and the day file are written before the
        // import. The file name comes from the volume's first report, so "%04d" of 1 gives
        // "0001.day", which DayPath expects.
        TestMediumWriter writer(Root(), kNumber, *keys_);
        writer.WriteIdentity(kKind);
        writer.WriteCurrent(volume);
        if (!history.empty()) writer.WriteHistory(history, volume.mediumNumber);
        writer.WriteDayFile(std::string(wxString::Format("%04d.day", volume.firstReport).utf8_str()), dayFile);
        ASSERT_EQ(ImportMedium(Root()), ResultOk);
        // The recording host maps a medium number to its folder; without this entry the report
        // cannot locate the medium, as AMediumThatCannotBeLocatedEndsTheReportSilently shows.
        host_.mediumFolders[volume.mediumNumber] = Root();
    }

    // The documents list with every document of the cash register.
    static DocumentListState Documents() {
        DocumentListState state;
        state.uniqnum = kNumber;
        int count = 0;
        // For ShopDay the tests rely on this order of rows: 0 administrative, 1 narrow receipt, 2
        // wide receipt, 3 daily report.
        EXPECT_EQ(ZDVStorage::GetDocumentList(kNumber, {}, {}, false, -1, -1, false, state.rows, count), ResultOk);
        return state;
    }

    // The lines of the narrow receipt (row 1 of the documents list) with graphics on.
    std::vector<Line> NarrowReceipt() const {
        // Texts are centred in 40 columns by leading blanks, (40 − length) / 2 rounded down:
        // "LOGO" gets 18, "KOD 0" gets 17 and "PAR/1/0000" gets 15.
        std::vector<Line> lines = {{'P', Spaces(18) + "LOGO", static_cast<int>(logoOffset_), 0},
                                   {'T', "PARAGON FISKALNY"}, {'T', "CHLEB"}, {'T', "MASLO"}};
        for (int kind = 0; kind <= 5; ++kind) {
            lines.push_back({'P', Spaces(17) + wxString::Format("KOD %d", kind), static_cast<int>(barcodeOffsets_[kind]), 1});
            // Only kinds 0 and 5 add their data as a text line under the picture; the other kinds
            // show the picture alone.
            if (kind == 0 || kind == 5) lines.push_back({'T', Spaces(15) + wxString::Format("PAR/1/000%d", kind)});
        }
        return lines;
    }

    // The texts of every message box the host was asked to show, in order.
    std::vector<wxString> Messages() const {
        std::vector<wxString> messages;
        for (const auto& shown : host_.shown) messages.push_back(shown.message);
        return messages;
    }

    // Records message boxes, located media and keep-going checks, and holds the medium folders;
    // stopAtCall makes one check answer stop.
    RecordingReportHost host_;
    int64_t logoOffset_ = 0;
    int64_t wideLineOffset_ = 0;
    std::vector<int64_t> barcodeOffsets_;
};

TEST_F(DocumentReportTest, OneDocumentFollowsTheHeaderWithoutSeparator) {
    Import(ShopDay());
    const DocumentListState documents = Documents();
    ASSERT_EQ(documents.rows.size(), 4u);

    const auto report = BuildDocumentReport(Indexes({1}), documents, true, host_);
    ASSERT_TRUE(report);
    EXPECT_TRUE(Messages().empty());
    // The heading, one line per medium with its states, the dates and the report range, then 40
    // dashes. These lines open the model, and a break follows them.
    const std::vector<wxString> header = {Spaces(8) + Utf8("DOSTĘPNE NOŚNIKI DANYCH"),
                                          Utf8("Nośnik: 1 (Otwarty) (Załadowany)"), " 2024-03-01 - 2024-04-02, 1 - 1",
                                          wxString('-', 40)};
    EXPECT_EQ(std::vector<wxString>(report->headerLines->begin(), report->headerLines->end()), header);
    std::vector<Line> expected;
    for (const wxString& line : header) expected.push_back({'T', line});
    expected.push_back({'B', ""});
    for (const Line& line : NarrowReceipt()) expected.push_back(line);
    EXPECT_EQ(Lines(report->model), expected);
    EXPECT_FALSE(report->model.IsWide());
    EXPECT_EQ(report->title, Utf8("Raport dokumentów. Nr.Unik. ") + kFormattedNumber);

    // Every barcode and the logo are stored under the day file's path and their positions.
    ASSERT_EQ(report->model.Images().size(), 7u);
    for (const auto& [key, image] : report->model.Images()) {
        EXPECT_EQ(key.text, DayPath());
        EXPECT_EQ(key.second, 0);
        EXPECT_TRUE(image.IsOk());
    }
    // Index 5 is the logo, after the four header lines and the break.
    const wxImage* logo = report->model.FindImage(report->model.Lines()[5]);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetSize(), wxSize(16, 2));
}

TEST_F(DocumentReportTest, ThreeDocumentsAreSeparatedByAsterisksThatWidenWithTheModel) {
    Import(ShopDay());
    const auto report = BuildDocumentReport(Indexes({1, 2, 3}), Documents(), true, host_);
    ASSERT_TRUE(report);
    EXPECT_EQ(host_.located, std::vector<int>({1}));  // one medium, located once

    std::vector<Line> expected = NarrowReceipt();
    // Between documents come a break, asterisks as wide as the model so far and another break; the
    // narrow receipt leaves the width at 40.
    expected.insert(expected.end(), {{'B', ""}, {'T', wxString('*', 40)}, {'B', ""}});
    // The wide receipt centres its texts in 56 columns; its logo refers to the stored picture.
    expected.insert(expected.end(), {{'P', Spaces(26) + "LOGO", static_cast<int>(logoOffset_), 0},
                                     {'T', "SZEROKI WYDRUK"},
                                     {'P', Spaces(22) + "KOD FAKTURY", static_cast<int>(barcodeOffsets_[6]), 1},
                                     {'T', Spaces(26) + "FV1"}});
    // After the wide receipt the model is 56 columns wide, and so is this separator.
    expected.insert(expected.end(), {{'B', ""}, {'T', wxString('*', 56)}, {'B', ""}});
    // The daily report: its printout, bold part spaced; the totals record adds nothing.
    expected.insert(expected.end(), {{'T', "R A P O R T   D O B O W Y "}, {'T', "SUMA 10,00"}});
    EXPECT_EQ(Lines(report->model, 5), expected);
    EXPECT_TRUE(report->model.IsWide());
    // Seven images from the narrow receipt plus the wide receipt's barcode. Its logo has the same
    // key as the stored one and adds no image.
    EXPECT_EQ(report->model.Images().size(), 8u);
    EXPECT_EQ(report->model.Lines().back().rawText, "SUMA 10,00");
}

TEST_F(DocumentReportTest, DailyReportsListReportsTheDailyReport) {
    Import(ShopDay());
    DocumentListState reports;
    reports.uniqnum = kNumber;
    int count = 0;
    // The daily-reports list, whose only row is the daily report.
    ASSERT_EQ(ZDVStorage::GetDocumentReportsList(kNumber, {}, {}, false, 0, 0, false, -1, -1, false, reports.rows, count),
              ResultOk);
    ASSERT_EQ(reports.rows.size(), 1u);
    const auto report = BuildDocumentReport(Indexes({0}), reports, true, host_);
    ASSERT_TRUE(report);
    EXPECT_EQ(Lines(report->model, 5), std::vector<Line>({{'T', "R A P O R T   D O B O W Y "}, {'T', "SUMA 10,00"}}));
    // rawText keeps the style codes as written; only displayText is spaced.
    EXPECT_EQ(report->model.Lines()[5].rawText, kEsc + "WRAPORT DOBOWY");
}

TEST_F(DocumentReportTest, WithoutGraphicsBarcodesAndLogosBecomeTheirTexts) {
    Import(ShopDay());
    const auto report = BuildDocumentReport(Indexes({1}), Documents(), false, host_);
    ASSERT_TRUE(report);
    // Pictures turn into their centred labels, the Code 128 data lines are left out, and no image
    // is stored.
    std::vector<Line> expected = {{'T', Spaces(18) + "LOGO"}, {'T', "PARAGON FISKALNY"}, {'T', "CHLEB"}, {'T', "MASLO"}};
    for (int kind = 0; kind <= 5; ++kind) expected.push_back({'T', Spaces(17) + wxString::Format("KOD %d", kind)});
    EXPECT_EQ(Lines(report->model, 5), expected);
    EXPECT_TRUE(report->model.Images().empty());
}

// A barcode drawn leaves the log alone; of the barcodes that cannot be drawn, the report logs the first.
TEST_F(DocumentReportTest, OnlyTheFirstBarcodeThatCannotBeDrawnIsLogged) {
    DayFileWriter day(kKind);
    const uint32_t t = DeviceSeconds(2024, 3, 1, 8);
    day.Header(DocReceipt, t, 1).Line("PARAGON FISKALNY").Item("chleb", 0).Time(t + 30).Number(1);
    BarcodeSpec drawn;
    drawn.kind = BarcodeCode128;
    drawn.data = "PAR/1";
    day.Barcode("KOD DOBRY", drawn);
    BarcodeSpec empty;  // no data: nothing to draw
    empty.kind = BarcodeCode128;
    day.Barcode("KOD PUSTY 1", empty).Barcode("KOD PUSTY 2", empty);
    Import(day.Bytes());

    LogCapture log;
    const auto report = BuildDocumentReport(Indexes({0}), Documents(), true, host_);
    ASSERT_TRUE(report);
    // Only the barcode with data is stored.
    EXPECT_EQ(report->model.Images().size(), 1u);
    wxString logged;
    for (const auto& entry : log.Entries()) logged += entry.text + "\n";
    // One warning, not two: the second empty barcode is not logged, and the drawn one never is.
    ASSERT_EQ(log.Entries().size(), 1u) << logged;
    EXPECT_EQ(log.Entries()[0].level, wxLOG_Warning);
    EXPECT_TRUE(logged.Contains("\"KOD PUSTY 1\"")) << logged;
}

TEST_F(DocumentReportTest, MediaHeaderShowsEveryStoredMediumInShortFormsWhenLong) {
    // Current medium 13 and two history media: 11 in state 1, and 12 in state 2, whose cache
    // status is then set to partial.
    Import(ShopDay(), Volume(13, 0, 1, 1, 5), {Volume(11, 1, 1, 89, 1), Volume(12, 2, 90, 120, 3)});
    ASSERT_EQ(ZDVStorage::UpdateVolumeCacheStatus(kNumber, 12, CachePartial), ResultOk);
    wxArrayString lines;
    ASSERT_EQ(AddMediaHeader(kNumber, lines, host_), ResultOk);
    // With true the three-line warning block is appended; with false nothing is.
    AddIncompleteDataWarning(true, lines);
    AddIncompleteDataWarning(false, lines);
    const std::vector<wxString> expected = {
        Spaces(8) + Utf8("DOSTĘPNE NOŚNIKI DANYCH"),
        Utf8("Nośnik: 11 (Zamknięty) (Nieładowany)"),
        " 2024-01-01 - 2024-02-02, 1 - 89",
        // "Nośnik: 12 (Zamk. Awaryjnie) (Dane częściowe)" would take 45 columns
        Utf8("Nośnik: 12 (Zamk. Awar.) (Dane częśc.)"),
        " 2024-03-01 - 2024-04-02, 90 - 120",
        Utf8("Nośnik: 13 (Otwarty) (Załadowany)"),
        " 2024-05-01 - 2024-06-02, 1 - 1",
        wxString('-', 40),
        wxString('!', 40),
        "   D A N E   N I E K O M P L E T N E ",
        wxString('!', 40),
    };
    EXPECT_EQ(std::vector<wxString>(lines.begin(), lines.end()), expected);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(GetDeviceKind(kNumber), kKind);
}

TEST_F(DocumentReportTest, CashRegisterWithoutMediaHasAnEmptyMediaBlockAndDeviceKindZero) {
    wxArrayString lines;
    ASSERT_EQ(AddMediaHeader("NONE1", lines, host_), ResultOk);
    // With no media for the number the block holds only its heading and the dashes, and the call
    // still succeeds.
    EXPECT_EQ(std::vector<wxString>(lines.begin(), lines.end()),
              std::vector<wxString>({Spaces(8) + Utf8("DOSTĘPNE NOŚNIKI DANYCH"), wxString('-', 40)}));
    EXPECT_EQ(GetDeviceKind("NONE1"), 0);
}

TEST_F(DocumentReportTest, IncompleteListCarriesTheWarningInItsHeader) {
    Import(ShopDay());
    DocumentListState documents = Documents();
    documents.complete = false;
    const auto report = BuildDocumentReport(Indexes({1}), documents, true, host_);
    ASSERT_TRUE(report);
    // Four header lines plus the three-line warning, whose text is at index 5, between the two
    // lines of '!'.
    ASSERT_EQ(report->headerLines->size(), 7u);
    EXPECT_EQ((*report->headerLines)[5], "   D A N E   N I E K O M P L E T N E ");
    // The break after the seven header lines opens the document part.
    EXPECT_TRUE(report->model.Lines()[7].IsBreak());
}

TEST_F(DocumentReportTest, AFailedMediaQueryLeavesTheMediaBlockOutAndTheReportGoesOn) {
    Import(ShopDay());
    const DocumentListState documents = Documents();
    // Moving the cache folder away makes the media query fail after the documents list was read.
    fs::rename(fs::path(Folder().ToStdString()) / "cache", fs::path(Folder().ToStdString()) / "moved");
    const auto report = BuildDocumentReport(Indexes({1}), documents, true, host_);
    EXPECT_EQ(Messages(), std::vector<wxString>({Utf8("Błąd pamięci cache - kod: 1002")}));
    EXPECT_EQ(host_.shown[0].caption, Utf8("Błąd"));
    EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_ERROR);
    // With the query failed the device kind stays 0, and the title formats the number for kind 0.
    EXPECT_EQ(GetDeviceKind(kNumber), 0);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->headerLines->empty());
    // The report goes on without header lines, so the model starts with the break.
    std::vector<Line> expected = {{'B', ""}};
    for (const Line& line : NarrowReceipt()) expected.push_back(line);
    EXPECT_EQ(Lines(report->model), expected);
    EXPECT_EQ(report->title, Utf8("Raport dokumentów. Nr.Unik. ") + FormatUniqueNumber(kNumber, 0));
    ASSERT_TRUE(SaveReportFile(report->model, "raport.txt", report->title, host_));
    // The text file ends each line with CRLF.
    EXPECT_EQ(ReadFileContents("raport.txt").rfind("                  LOGO\r\nPARAGON FISKALNY\r\n", 0), 0u);
}

TEST_F(DocumentReportTest, ADecodeErrorEndsTheReportWithoutOutput) {
    const std::string day = ShopDay();
    Import(day);
    const DocumentListState documents = Documents();
    // The wide receipt's first printed line loses its text bytes (the file signed as it is now).
    TestMediumWriter(Root(), kNumber, *keys_).WriteDayFile("0001.day", day.substr(0, wideLineOffset_ + 2));
    // A decode error in any selected document gives no report at all, even though the narrow
    // receipt before it reads fine; the message carries detail 65.
    EXPECT_FALSE(BuildDocumentReport(Indexes({1, 2, 3}), documents, true, host_));
    EXPECT_EQ(Messages(), std::vector<wxString>({Utf8("Błąd pobierania danych. Kod: 1007, Detale: 65")}));
    EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_ERROR);

    host_.shown.clear();
    // With the day file gone the read fails with code 1005 instead.
    fs::remove(DayPath().ToStdString());
    EXPECT_FALSE(BuildDocumentReport(Indexes({1}), documents, true, host_));
    EXPECT_EQ(Messages(), std::vector<wxString>({Utf8("Błąd pobierania danych. Kod: 1005")}));
}

// A row whose range no longer holds a document of its type and number, and a day file forged
// after the import, end the report with their error: nothing else is printed in their place.
TEST_F(DocumentReportTest, DamagedRowsAndForgedDayFilesEndTheReportWithoutOutput) {
    const std::string day = ShopDay();
    Import(day);
    const DocumentListState documents = Documents();
    const ZDVStorageDocDesc& receipt = documents.rows[1];
    const struct {
        const char* name;
        int offset, length, type;
    } damages[] = {
        {"offset 0, length 0", 0, 0, receipt.doctype},
        {"offset past the end", 1 << 20, receipt.length, receipt.doctype},
        {"another type", receipt.offset, receipt.length, DocInvoice},
    };
    // Row 0 is left intact, so the whole report fails because of row 1 alone.
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        DocumentListState damaged = documents;
        damaged.rows[1].offset = damage.offset;
        damaged.rows[1].length = damage.length;
        damaged.rows[1].doctype = damage.type;
        host_.shown.clear();
        EXPECT_FALSE(BuildDocumentReport(Indexes({0, 1}), damaged, true, host_));
        EXPECT_EQ(Messages(), std::vector<wxString>({Utf8("Błąd pobierania danych. Kod: 1007")}));
    }

    // An unsigned day file of the same documents in place of the genuine one.
    host_.shown.clear();
    // Three bytes appended after signing leave the documents readable but break the signature,
    // which ends the report with code 1012 naming the file.
    WriteFileContents(DayPath().ToStdString(), day + std::string("\x0A\x01X", 3));
    EXPECT_FALSE(BuildDocumentReport(Indexes({1}), documents, true, host_));
    EXPECT_EQ(Messages(), std::vector<wxString>({Utf8("Błąd podpisu pliku ") + DayPath() + ". Kod: 1012"}));
    EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_ERROR);
}

TEST_F(DocumentReportTest, AMediumThatCannotBeLocatedEndsTheReportSilently) {
    Import(ShopDay());
    // The host now knows no folder for medium 1. It is still asked once, then the report ends
    // without a message.
    host_.mediumFolders.clear();
    EXPECT_FALSE(BuildDocumentReport(Indexes({1, 2}), Documents(), true, host_));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(host_.located, std::vector<int>({1}));
}

TEST_F(DocumentReportTest, AStopBeforeAnyDocumentEndsTheReportSilently) {
    Import(ShopDay());
    for (int stopAt : {1, 2, 3}) {
        host_.shown.clear();
        host_.keepGoingCalls = 0;
        // The host answers stop at the keep-going check with this number; no stop shows a message.
        host_.stopAtCall = stopAt;
        EXPECT_FALSE(BuildDocumentReport(Indexes({1, 2, 3}), Documents(), true, host_)) << stopAt;
        EXPECT_TRUE(Messages().empty()) << stopAt;
        EXPECT_EQ(host_.keepGoingCalls, stopAt);  // no document after the stop
    }
}

TEST_F(DocumentReportTest, NothingSelectedIsRefusedWithAWarning) {
    EXPECT_FALSE(CheckDocumentSelection(wxArrayInt(), host_));
    ASSERT_EQ(Messages(), std::vector<wxString>({"Wybierz pozycje do wydrukowania"}));
    EXPECT_EQ(host_.shown[0].caption, Utf8("Ostrzeżenie"));
    EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_EXCLAMATION);
    // A non-empty selection passes without adding a message.
    EXPECT_TRUE(CheckDocumentSelection(Indexes({0}), host_));
    EXPECT_EQ(host_.shown.size(), 1u);
}

TEST_F(DocumentReportTest, WrittenAsPdfWithPicturesAndAsText) {
    Import(ShopDay());
    const auto report = BuildDocumentReport(Indexes({1, 2, 3}), Documents(), true, host_);
    ASSERT_TRUE(report);

    ASSERT_TRUE(SaveReportFile(report->model, "raport.Pdf", report->title, host_, kFontDescription));
    const std::string text = PdfText("raport.Pdf");
    EXPECT_TRUE(Contains(text, "DOSTĘPNE NOŚNIKI DANYCH"));
    EXPECT_TRUE(Contains(text, "PARAGON FISKALNY"));
    EXPECT_TRUE(Contains(text, "R A P O R T"));
    EXPECT_TRUE(Contains(text, "Raport dokumentów. Nr.Unik. 0014517248"));
    EXPECT_TRUE(Contains(text, "Strona 1 z 1"));
    EXPECT_FALSE(Contains(text, "KOD 1"));  // pictures stand in for their texts
    // Image uses in page order: the narrow receipt's logo, its six barcodes, the wide receipt's
    // logo at index 7, then its barcode.
    const std::vector<PdfImageUse> images = PdfImages("raport.Pdf");
    ASSERT_EQ(images.size(), 9u);  // the logo twice, seven barcodes
    EXPECT_EQ(images[0].objectId, images[7].objectId);  // one embedded logo
    EXPECT_EQ(images[0].width, 16);

    // The same model written as text: the header lines, then the centred label in place of the
    // logo, each line ending in CRLF.
    ASSERT_TRUE(SaveReportFile(report->model, "raport.txt", report->title, host_));
    const std::string written = ReadFileContents("raport.txt");
    EXPECT_EQ(written.substr(0, written.find("PARAGON")),
              "        DOSTĘPNE NOŚNIKI DANYCH\r\nNośnik: 1 (Otwarty) (Załadowany)\r\n 2024-03-01 - 2024-04-02, 1 - 1\r\n" +
                  std::string(40, '-') + "\r\n                  LOGO\r\n");
    EXPECT_TRUE(Contains(written, "\r\n" + std::string(40, '*') + "\r\n"));
    EXPECT_TRUE(Contains(written, "\r\nR A P O R T   D O B O W Y \r\nSUMA 10,00\r\n"));
    // Each save shows one confirmation naming its file.
    EXPECT_EQ(Messages(), std::vector<wxString>({"Plik zapisany: raport.Pdf.", "Plik zapisany: raport.txt."}));
}

// A report of 600 documents (some forty pages) written straight into its file gives the file of
// its model (a PDF apart from its creation date), with the host told of every document and page;
// stopped at its first check, one half-way or its last, it leaves no file or the old one as it
// was, and no temporary file.
TEST_F(DocumentReportTest, WrittenStraightIntoItsFileAsItsModelAndAStopAnywhereLeavesNoFile) {
    Import(ShopDay());
    wxArrayInt selected;
    // The 600 selections cycle through rows 1, 2 and 3, so each of the three documents repeats 200
    // times.
    for (int i = 0; i < 600; ++i) selected.Add(1 + i % 3);
    const auto report = BuildDocumentReport(selected, Documents(), true, host_);
    ASSERT_TRUE(report);

    // Keeps every progress text so that the document and page counts can be checked.
    struct ProgressHost : RecordingReportHost {
        void ShowProgress(const ReportProgress& progress) override { seen.push_back(ReportProgressText(progress)); }
        std::vector<wxString> seen;
    };
    for (const std::string name : {"raport.pdf", "raport.txt"}) {
        SCOPED_TRACE(name);
        const bool pdf = name == "raport.pdf";
        // The reference file is written from the model held in memory; the straight write below
        // must give the same bytes, apart from the PDF's creation date.
        ASSERT_TRUE(SaveReportFile(report->model, "model-" + name, report->title, host_, kFontDescription));
        ProgressHost whole;
        whole.mediumFolders = host_.mediumFolders;
        ASSERT_TRUE(SaveDocumentReportFile(selected, Documents(), true, name, whole, kFontDescription));
        const std::string written = ReadFileContents(name);
        EXPECT_EQ(pdf ? PdfWithoutCreationDate(written) : written,
                  pdf ? PdfWithoutCreationDate(ReadFileContents("model-" + name)) : ReadFileContents("model-" + name));
        EXPECT_EQ(whole.shown.back().message, "Plik zapisany: " + name + ".");
        ASSERT_GE(whole.seen.size(), 600u);
        EXPECT_EQ(whole.seen[0], "Dokument 1 z 600");
        EXPECT_EQ(whole.seen[599], "Dokument 600 z 600");
        if (pdf) {
            // The texts after the 600 document ones come two per page, so half of them is the page
            // count that the last page line must show.
            const std::string pages = wxString::Format("%d", static_cast<int>(whole.seen.size() - 600) / 2).ToStdString();
            EXPECT_TRUE(Contains(PdfText(name), "Strona " + pages + " z " + pages));
            EXPECT_GT(whole.seen.size(), 600u + 2 * 30);  // counted, then written, page by page
            EXPECT_EQ(whole.seen.back(), "Strona " + pages + " z " + pages);
        }

        // The number of keep-going checks in a full write, used to stop at the first, the middle
        // and the last.
        const int checks = whole.keepGoingCalls;
        const struct {
            int stopAt;
            bool existed;
        } stops[] = {{1, false}, {1, true}, {checks / 2, true}, {checks, false}, {checks, true}};
        for (const auto& [stopAt, existed] : stops) {
            SCOPED_TRACE(stopAt);
            // Either an old file stands where the report goes or none does, and a stopped write
            // must leave exactly that state.
            if (existed) WriteFileContents(name, "stary raport");
            else fs::remove(name);
            RecordingReportHost stopped;
            stopped.mediumFolders = host_.mediumFolders;
            stopped.stopAtCall = stopAt;
            EXPECT_FALSE(SaveDocumentReportFile(selected, Documents(), true, name, stopped, kFontDescription));
            EXPECT_EQ(fs::exists(name), existed);
            if (existed) {
                EXPECT_EQ(ReadFileContents(name), "stary raport");
            }
            ASSERT_FALSE(stopped.shown.empty());
            EXPECT_EQ(stopped.shown.back().message,
                      Utf8("Zapis raportu przerwany przez użytkownika: plik ") + name +
                          Utf8(existed ? " pozostał bez zmian." : " nie został zapisany."));
            // Temporary files begin with ".vx", and none may be left after a stop.
            for (const auto& entry : fs::directory_iterator(".")) {
                EXPECT_NE(entry.path().filename().string().rfind(".vx", 0), 0u) << "a temporary file is left";
            }
        }
    }
}

}  // namespace
