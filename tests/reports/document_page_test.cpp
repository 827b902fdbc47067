// The document page: paragraphs of printed lines with their style codes, barcodes and logos as PNG
// data: URIs, escaping of medium text, and pages of cached rows of real imports in both medium
// layouts.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "medium/cache_rows.h"
#include "medium/day_file_path.h"
#include "medium/storage.h"
#include "reports/barcode_render.h"
#include "reports/document_page.h"
#include "support/day_file_writer.h"
#include "support/imported_medium.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"
#include "support/temporary_folder.h"

namespace {

// Every page starts with exactly this text, byte for byte. Body strips it and fails the test when
// a page begins any other way, so a change to the page template must be made here too.
const std::string kTemplateStart =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//en\"\"http://www.w3.org/TR/REC-html40/loose.dtd\">"
    "<html><head><title>Document Preview</title><meta charset='UTF-8'> "
    "<meta name='viewport' content='width=device-width, initial-scale=1.0'> "
    "<style media='screen' type='text/css'> p { margin: 0px;  padding: 0px; } </style></head>"
    "<body><table border='0' align='center' "
    "style='font-size: small;font-family: Courier New,monospace;line-height: 130%;'> <tr><td>";
// The fixed tail of every page; a page with nothing to show is kTemplateStart followed directly by
// this.
const std::string kTemplateEnd = "</td></tr></table></body></html>";

// The page of an error: its message alone.
std::string ErrorPage(const std::string& message) {
    // The message sits alone in one centred paragraph. Tests compare the whole page, so any
    // document text that slips in beside the error makes them fail.
    return kTemplateStart + "<p align='center'>" + message + "</p>" + kTemplateEnd;
}

// Printed lines are padded to the print width with one entity per blank column, so Blanks(37)
// after "ABC" fills a 40-column line.
std::string Blanks(int count) {
    std::string blanks;
    for (int i = 0; i < count; ++i) blanks += "&nbsp;";
    return blanks;
}

// Expected bodies are written as UTF-8 byte strings, so pages are converted before comparing and
// Polish letters compare as their UTF-8 bytes.
std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The paragraphs and pictures between the template's start and end.
std::string Body(const std::string& page) {
    // Start and end are checked only with EXPECT, so a wrong page is reported and the test still
    // goes on to compare its middle.
    EXPECT_EQ(page.compare(0, kTemplateStart.size(), kTemplateStart), 0) << page;
    EXPECT_GE(page.size(), kTemplateStart.size() + kTemplateEnd.size());
    EXPECT_EQ(page.substr(page.size() - kTemplateEnd.size()), kTemplateEnd);
    return page.substr(kTemplateStart.size(), page.size() - kTemplateStart.size() - kTemplateEnd.size());
}

// The pictures of a page, decoded from their data: URIs.
std::vector<wxImage> Pictures(const std::string& page) {
    std::vector<wxImage> pictures;
    // Captures each data: URI's base64 payload in page order; tests index the result in the order
    // the records were written.
    const std::regex uri("src='data:image/png;base64,([A-Za-z0-9+/=]+)'");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), uri); it != std::sregex_iterator(); ++it) {
        const wxMemoryBuffer png = wxBase64Decode((*it)[1].str().c_str());
        wxMemoryInputStream stream(png.GetData(), png.GetDataLen());
        wxImage image;
        // A payload that does not load as PNG is reported but still pushed as an empty image, so
        // later indexes stay aligned with the records.
        EXPECT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_PNG));
        pictures.push_back(image);
    }
    return pictures;
}

// Masks the data: URIs so that expected bodies stay readable.
std::string WithoutPictureData(const std::string& body) {
    // Only the payload is replaced; the src attribute and the tags around it stay, so the markup
    // of barcodes and logos is still compared exactly.
    return std::regex_replace(body, std::regex("data:image/png;base64,[A-Za-z0-9+/=]+"), "data:PNG");
}

// Pages here come from "test.day", a relative name, so the file lands in the current folder that
// folder_ sets up.
class DocumentPageTest : public ::testing::Test {
protected:
    // The page of the receipt the writer holds, decoded from a day file as the view decodes it.
    std::string Page(DayFileWriter& day, std::int64_t start = 0) {
        EXPECT_TRUE(day.WriteTo("test.day"));
        // start is the offset of the header to render from; 0 shows the first document of the
        // file. The device kind comes from the writer.
        return Utf8(DocumentPageHtml("test.day", static_cast<std::int32_t>(start), -1, day.DeviceKind()));
    }
    // Wraps the lines in one receipt, a header numbered 7 and a time record, so each case yields
    // exactly the paragraphs of its own lines and nothing else.
    std::string BodyOfLines(const std::vector<wxString>& lines) {
        DayFileWriter day;
        day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10), 7);
        for (const wxString& line : lines) day.Line(line);
        day.Time(DeviceSeconds(2024, 3, 1, 10));
        return Body(Page(day));
    }

    TemporaryCurrentFolder folder_{false};
};

TEST(HtmlHelpers, FontPercentBlanksAndEscaping) {
    // The three results fit width × 1.3 rounded to the nearest whole number: 40 gives 52, 56 gives
    // 72.8 and so 73, and 14 gives 18.2 and so 18.
    EXPECT_EQ(HtmlFontPercent(40), 52);
    EXPECT_EQ(HtmlFontPercent(56), 73);
    EXPECT_EQ(HtmlFontPercent(14), 18);
    // Every space, leading and trailing ones included, becomes its own entity, so runs of blanks
    // keep their width.
    EXPECT_EQ(HtmlNonBreakingSpaces(" a  b "), "&nbsp;a&nbsp;&nbsp;b&nbsp;");
    // An existing entity is escaped again ("&amp;" becomes "&amp;amp;"), so medium text never
    // turns into markup; both kinds of quote are escaped as well.
    EXPECT_EQ(HtmlEscape("<a href=\"x\" title='y'>&amp;</a>"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
    // Non-ASCII letters pass through as they are, without becoming entities.
    EXPECT_EQ(Utf8(HtmlEscape(wxString::FromUTF8("Zażółć"))), "Zażółć");
}

TEST_F(DocumentPageTest, PrintedLinesBecomeStyledParagraphs) {
    // Each case gives raw printed lines with their ESC style codes and the exact body expected.
    // The fill is counted in visible columns, not in characters of markup: the script case shows
    // 31 visible characters, so 9 blanks follow.
    struct Case {
        const char* what;
        std::vector<wxString> lines;
        std::string body;
    } const cases[] = {
        {"plain line filled to 40",
         {"ABC"},
         "<p >ABC" + Blanks(37) + "</p>"},
        {"bold from the first letter, spaced like double-width print",
         {"\x1BWSUMA"},
         "<p style='font-weight:bold;' >S&nbsp;U&nbsp;M&nbsp;A&nbsp;" + Blanks(32) + "</p>"},
        {"bold from the fourth letter; B wins over W",
         {"\x1BWAB\x1B" "BCD"},
         "<p style='font-weight:bold;' >ABC&nbsp;D&nbsp;" + Blanks(34) + "</p>"},
        {"underline from the seventh visible letter to the last non-blank one",
         {"TOTAL \x1B_12,50   "},
         "<p style='' >TOTAL&nbsp;<span style='text-decoration:underline;'>12,50</span>" + Blanks(29) + "</p>"},
        {"underline behind the line's end: an empty span at its end",
         {"AB    \x1B_"},
         "<p style='' >AB<span style='text-decoration:underline;'></span>" + Blanks(38) + "</p>"},
        {"italic, larger type on 40 columns, other pairs dropped",
         {"\x1B" "4\x1B" "eX\x1BzY"},
         "<p style='font-style:italic;font-size:52%;' >XY" + Blanks(38) + "</p>"},
        {"double size: 14 columns",
         {"\x1B" "dRAZEM"},
         "<p style='margin-top: 10pt; margin-bottom: 10pt;font-size:400%;' >RAZEM" + Blanks(9) + "</p>"},
        {"ESC ! lays the printout out on 56 columns; larger type 73 %",
         {"\x1B!WIDE", "\x1B" "eBIG"},
         "<p >WIDE" + Blanks(52) + "</p><p style='font-size:73%;' >BIG" + Blanks(53) + "</p>"},
        {"a line of 39 characters is not filled, longer ones stay as they are",
         {wxString('x', 39), wxString('y', 45)},
         "<p >" + std::string(39, 'x') + "</p><p >" + std::string(45, 'y') + "</p>"},
        {"markup in medium text shows as text",
         {"<script>alert('x & y')</script>"},
         "<p >&lt;script&gt;alert(&#39;x&nbsp;&amp;&nbsp;y&#39;)&lt;/script&gt;" + Blanks(9) + "</p>"},
        {"Polish letters pass through",
         {wxString::FromUTF8("ŻÓŁW")},
         "<p >ŻÓŁW" + Blanks(36) + "</p>"},
        {"an ESC at the very end goes alone",
         {"A\x1B"},
         "<p >A" + Blanks(39) + "</p>"},
    };
    // In bold spaced text each letter takes two columns, so SUMA uses 8 and leaves 32 of 40.
    // Double size lays a line out on 14 columns, so RAZEM (5) gets 9. After ESC ! the width is 56,
    // so WIDE gets 52 and BIG gets 53.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BodyOfLines(c.lines), c.body);
    }
}

TEST_F(DocumentPageTest, LineFeedsInOneTextRecordMakeNoEmptyParagraph) {
    // Empty stretches between line feeds of one text record are dropped, so "A\n\nB\n" gives two
    // paragraphs, not four.
    EXPECT_EQ(BodyOfLines({"A\n\nB\n"}), "<p >A" + Blanks(39) + "</p><p >B" + Blanks(39) + "</p>");
}

TEST_F(DocumentPageTest, BarcodesArePicturesAtTheirNaturalSize) {
    BarcodeSpec code128;
    code128.kind = BarcodeCode128;
    // The NUL cuts the printed data: the paragraph under the picture shows only "12<3>", escaped.
    // The picture is compared below with a render of all 13 bytes.
    code128.data = std::string("12<3>\0IGNORED", 13);
    BarcodeSpec code128Alt = code128;
    code128Alt.kind = BarcodeCode128Alt;
    code128Alt.data = "A B";
    BarcodeSpec qr;
    qr.kind = BarcodeQr;
    qr.data = "https://example.com/?a=1&b=2";
    BarcodeSpec unknown;
    // Kind 9 is not a kind RenderBarcode draws, so it gets no picture and its label shows in its
    // place, escaped.
    unknown.kind = 9;
    unknown.data = "X";

    DayFileWriter day;
    day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10), 7)
        .Barcode("KOD 128", code128)
        .Barcode("ALT", code128Alt)
        .Barcode("QR", qr)
        .Barcode("<b>nieznany</b>", unknown)
        .Time(DeviceSeconds(2024, 3, 1, 10));
    const std::string page = Page(day);
    // The Code 128 kinds put their data under the picture, QR shows the picture alone, and the
    // undrawable kind shows only its label. Labels of drawn barcodes are not printed.
    EXPECT_EQ(WithoutPictureData(Body(page)),
              "<p align='center'><img align='center' src='data:PNG' /></p>"
              "<p align='center'>12&lt;3&gt;</p>"
              "<p align='center'><img align='center' src='data:PNG' /></p>"
              "<p align='center'>A&nbsp;B</p>"
              "<p align='center'><img align='center' src='data:PNG' /></p>"
              "<p align='center'>&lt;b&gt;nieznany&lt;/b&gt;</p>");

    // Each picture is the drawing of its record, pixel for pixel.
    const std::vector<wxImage> pictures = Pictures(page);
    // Three pictures, not four: the unknown kind adds none, so pictures[i] lines up with specs[i].
    ASSERT_EQ(pictures.size(), 3u);
    const BarcodeSpec* specs[] = {&code128, &code128Alt, &qr};
    for (int i = 0; i < 3; ++i) {
        // The record is rebuilt from the spec's fields alone, as RenderBarcode gets it from the
        // day file. The page's PNG must decode to the same RGB bytes, 3 per pixel.
        documentRecord record;
        record.RT = RecordBarcode;
        record.barcodeKind = specs[i]->kind;
        record.barcodeData.assign(specs[i]->data.begin(), specs[i]->data.end());
        record.moduleSize = specs[i]->moduleSize;
        wxImage drawn;
        ASSERT_TRUE(RenderBarcode(record, drawn));
        ASSERT_EQ(pictures[i].GetSize(), drawn.GetSize()) << i;
        EXPECT_EQ(0, memcmp(pictures[i].GetData(), drawn.GetData(), drawn.GetWidth() * drawn.GetHeight() * 3)) << i;
    }
}

TEST_F(DocumentPageTest, EveryBarcodeKindDraws) {
    // Each of the six kinds yields exactly one picture; the PDF417 columns and row height give
    // that kind its layout.
    for (int kind : {BarcodeCode128, BarcodeAztec, BarcodeQr, BarcodePdf417, BarcodeDataMatrix, BarcodeCode128Alt}) {
        SCOPED_TRACE(kind);
        BarcodeSpec barcode;
        barcode.kind = kind;
        barcode.data = "0123456789";
        barcode.pdf417Columns = 3;
        barcode.pdf417RowHeight = 3;
        DayFileWriter day;
        day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10), 7).Barcode("KOD", barcode).Time(DeviceSeconds(2024, 3, 1, 10));
        const std::string page = Page(day);
        EXPECT_EQ(Pictures(page).size(), 1u);
        // Only the two Code 128 kinds print their data as a centred paragraph; the 2D kinds show
        // the picture alone.
        const bool code128 = kind == BarcodeCode128 || kind == BarcodeCode128Alt;
        EXPECT_EQ(page.find("<p align='center'>0123456789</p>") != std::string::npos, code128);
    }
}

TEST_F(DocumentPageTest, LogoIsThePictureItPointsAtScaledToThePaper) {
    // The displayed width is the pixel width as a percentage of 640, with one decimal: 320 gives
    // 50.0 %, 96 gives 15.0 %, and 641 gives 100.16, shown as 100.2 %. The percentage is not
    // capped; max-width keeps the logo inside the page.
    struct Case {
        int width;
        std::string percent;
    } const cases[] = {{320, "50.0%"}, {96, "15.0%"}, {641, "100.2%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        DayFileWriter day;
        day.Header(DocAdministrative, DeviceSeconds(2024, 3, 1, 7), 1);
        // The logo record points at the picture record by its offset, so the offset is taken just
        // before the picture is written. The page is rendered from receiptAt, the receipt's
        // header, not from the administrative document.
        const std::int64_t pictureAt = day.Offset();
        day.Picture("LOGO", c.width, 3, PackPictureRows({std::string(c.width, '#'), "", "#"})).Time(DeviceSeconds(2024, 3, 1, 7));
        const std::int64_t receiptAt = day.Offset();
        day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10), 2)
            .Logo("LOGO", static_cast<std::uint32_t>(pictureAt))
            .Line("SKLEP")
            .Time(DeviceSeconds(2024, 3, 1, 10));
        const std::string page = Page(day, receiptAt);
        EXPECT_EQ(WithoutPictureData(Body(page)),
                  "<p align='center'><img align='center' src='data:PNG' style=' width:" + c.percent +
                      "; max-width: 100%; height:auto;'/></p><p >SKLEP" + Blanks(35) + "</p>");
        const std::vector<wxImage> pictures = Pictures(page);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].GetSize(), wxSize(c.width, 3));
        // Row 0 starts with '#', a dark pixel. Row 1 is empty, so its pixels are white, and the
        // short last row still loads at the full width.
        EXPECT_EQ(pictures[0].GetRed(0, 0), 0);
        EXPECT_EQ(pictures[0].GetRed(1, 1), 255);
    }
}

TEST_F(DocumentPageTest, LogoWithoutItsPictureAddsNothing) {
    DayFileWriter day;
    day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10), 2);
    const std::int64_t logoAt = day.Offset();
    // None of these offsets reaches a picture record: one points at the logo record itself, one
    // lies far past the end of the file and one sits near the top of the 32-bit range. Each logo
    // is skipped without an error paragraph.
    day.Logo("SAM", static_cast<std::uint32_t>(logoAt))  // points at itself, not at a picture
        .Logo("DALEKO", 0x7FFFFFF0u)
        .Logo("UJEMNY", 0xFFFFFFF0u)
        .Line("X")
        .Time(DeviceSeconds(2024, 3, 1, 10));
    EXPECT_EQ(Body(Page(day)), "<p >X" + Blanks(39) + "</p>");
}

TEST_F(DocumentPageTest, OnlyTheFirstDocumentOfThePartIsShown) {
    DayFileWriter day;
    day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10), 1).Line("PIERWSZY").Time(DeviceSeconds(2024, 3, 1, 10));
    day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 11), 2).Line("DRUGI").Time(DeviceSeconds(2024, 3, 1, 11));
    // Rendering from offset 0 ends with the first document, so the second receipt of the same file
    // never appears.
    EXPECT_EQ(Body(Page(day)), "<p >PIERWSZY" + Blanks(32) + "</p>");
}

// An empty name, a file that does not exist and a file of three bytes that hold no record all give
// the bare template, with no error paragraph.
TEST_F(DocumentPageTest, NothingToReadGivesTheTemplateAlone) {
    const std::string empty = kTemplateStart + kTemplateEnd;
    EXPECT_EQ(Utf8(DocumentPageHtml(wxString(), 0, -1, 0)), empty);
    EXPECT_EQ(Utf8(DocumentPageHtml("missing.day", 0, -1, 0)), empty);
    DayFileWriter garbage;
    garbage.Raw("\xFF\xFF\xFF");
    EXPECT_EQ(Page(garbage), empty);
}

// Pages of cached rows, after a real import of a shop medium.
class DocumentPageOfRowTest : public SignedMediumTest<19> {
protected:
    // The receipt rows of the shop medium written to root for the cash register uniqueNumber.
    std::vector<ZDVStorageDocDesc> ImportShop(const wxString& root, const std::string& uniqueNumber,
                                              int receipts, bool monthFolders) {
        // Two days of receipts and no invoices, so the receipt list holds 2 × receipts rows.
        // monthFolders picks the medium layout whose stored names the tests check.
        ShopMediumOptions options;
        options.uniqueNumber = uniqueNumber;
        options.days = 2;
        options.receiptsPerDay = receipts;
        options.invoicesPerDay = 0;
        options.monthFolders = monthFolders;
        WriteShopMedium(root, options, *keys_);
        EXPECT_EQ(ImportMedium(root), ResultOk);
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        // Only DocReceipt rows are asked for, so every returned row is a receipt; the count output
        // is not used.
        EXPECT_EQ(ZDVStorage::GetDocumentList(uniqueNumber, wxDateTime(), wxDateTime(), false, DocReceipt, -1, false,
                                              rows, count),
                  ResultOk);
        return rows;
    }
};

TEST_F(DocumentPageOfRowTest, ReceiptsOfBothLayoutsOpenWithTheirLinesAndLogo) {
    for (const bool monthFolders : {false, true}) {
        SCOPED_TRACE(monthFolders);
        // Each layout gets its own cash register number and root, so the two imports never share
        // rows.
        const std::string number = monthFolders ? "MONTHS1" : "FLAT1";
        const wxString root = Folder() + "/" + number;
        const std::vector<ZDVStorageDocDesc> rows = ImportShop(root, number, 3, monthFolders);
        ASSERT_EQ(rows.size(), 6u);
        for (const ZDVStorageDocDesc& row : rows) {
            SCOPED_TRACE(Utf8(row.filename));
            // The stored name is relative: it begins with the month folder in one layout and with
            // the cash register's number in the other.
            EXPECT_EQ(Utf8(row.filename).find(monthFolders ? "2024-01/" : number + "/"), 0u);
            // The last argument is the device kind; the page must find the day file from root and
            // the relative name in both layouts.
            const std::string page = Utf8(DocumentPageHtml(row, root, number, 12));
            // The heading comes out letter-spaced and the shop name's double quotes come out as
            // entities, so the row's lines went through the same styling as printed lines.
            EXPECT_NE(page.find("P&nbsp;A&nbsp;R&nbsp;A&nbsp;G&nbsp;O&nbsp;N"), std::string::npos);
            EXPECT_NE(page.find("SKLEP&nbsp;SPOŻYWCZY&nbsp;&quot;POD&nbsp;LIPAMI&quot;"), std::string::npos);
            const std::vector<wxImage> pictures = Pictures(page);
            ASSERT_GE(pictures.size(), 1u);
            EXPECT_EQ(pictures[0].GetSize(), wxSize(96, 24));  // the logo
        }
    }
}

TEST_F(DocumentPageOfRowTest, StoredNamesThatLeaveTheMediumOpenNothing) {
    const std::string number = "ABC12345678";
    const wxString root = Folder() + "/medium";
    const std::vector<ZDVStorageDocDesc> rows = ImportShop(root, number, 1, false);
    ASSERT_EQ(rows.size(), 2u);
    // A day file outside the medium that a hostile cache row might name.
    ASSERT_TRUE(wxCopyFile(DayFilePath(root, number, rows[0].filename), Folder() + "/x.day"));
    ASSERT_TRUE(wxCopyFile(DayFilePath(root, number, rows[0].filename), root + "/x.day"));
    const std::string missing = ErrorPage("Błąd pobierania danych. Kod: 1005");
    // Parent steps, an absolute path, "..", an empty name and a bare name in the medium root must
    // all give the same 1005 error page.
    for (const char* name : {"../x.day", "ABC12345678/../../x.day", "/x.day", "..", "", "x.day", "../../x.day"}) {
        SCOPED_TRACE(name);
        ZDVStorageDocDesc row = rows[0];
        row.filename = name;
        EXPECT_EQ(Utf8(DocumentPageHtml(row, root, number, 12)), missing);
    }
}

// A row whose range no longer holds its document, and a day file forged after the import, show
// the error instead of another document or the forged one.
TEST_F(DocumentPageOfRowTest, DamagedRowsAndForgedDayFilesShowTheirError) {
    const std::string number = "ABC12345678";
    const wxString root = Folder() + "/medium";
    const std::vector<ZDVStorageDocDesc> rows = ImportShop(root, number, 2, false);
    ASSERT_EQ(rows.size(), 4u);
    const ZDVStorageDocDesc& receipt = rows[1];
    const std::string otherDocument = ErrorPage("Błąd pobierania danych. Kod: 1007");
    const struct {
        const char* name;
        int offset, length, number;
    } damages[] = {
        {"offset 0, length 0", 0, 0, receipt.docnumber},
        {"offset past the end", 1 << 30, receipt.length, receipt.docnumber},
        {"range of the previous receipt", rows[0].offset, rows[0].length, receipt.docnumber},
        {"another number", receipt.offset, receipt.length, receipt.docnumber + 1},
        {"one byte short", receipt.offset, receipt.length - 1, receipt.docnumber},
    };
    // Each damage changes one field of the genuine row. Every one of them, a range one byte short
    // included, must give the 1007 page rather than the lines of any document.
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        ZDVStorageDocDesc row = receipt;
        row.offset = damage.offset;
        row.length = damage.length;
        row.docnumber = damage.number;
        EXPECT_EQ(Utf8(DocumentPageHtml(row, root, number, 12)), otherDocument);
    }
    // The unchanged row still renders, so the errors above come from the damage and not from the
    // medium.
    EXPECT_NE(Utf8(DocumentPageHtml(receipt, root, number, 12)).find("P&nbsp;A&nbsp;R"), std::string::npos);

    // The day file replaced by another day's file (its signature kept: a forgery cannot make one).
    const wxString path = DayFilePath(root, number, receipt.filename);
    const wxString otherDay = DayFilePath(root, number, rows[3].filename);
    ASSERT_NE(path, otherDay);
    // rows[3] belongs to the second day, two receipts a day, so its file differs from the one for
    // rows[1]. The copied bytes are genuine but do not match the stored signature, so the page
    // names the file with code 1012.
    ASSERT_TRUE(wxCopyFile(otherDay, path));
    EXPECT_EQ(Utf8(DocumentPageHtml(receipt, root, number, 12)),
              ErrorPage("Błąd podpisu pliku " + Utf8(path) + ". Kod: 1012"));
}

}  // namespace
