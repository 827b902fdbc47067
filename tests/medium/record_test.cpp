#include "medium/record.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

documentRecord PictureRecord(int width, int height, std::vector<std::uint8_t> data) {
    documentRecord record;
    record.RT = RecordImage;
    record.imageWidth = width;
    record.imageHeight = height;
    record.imageData = std::move(data);
    return record;
}

bool IsBlack(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

bool IsWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

documentRecord TextRecord(const wxString& text) {
    documentRecord record;
    record.RT = RecordText;
    record.text = text;
    return record;
}

}  // namespace

TEST(Record, Defaults) {
    const documentRecord record;
    EXPECT_EQ(record.TI, 0u);
    EXPECT_EQ(record.NU, 0u);
    EXPECT_EQ(record.continuationState, ContinuationFirstLine);
    EXPECT_EQ(record.reportTail1, 0xFFFFFFFFu);
    EXPECT_EQ(record.reportTail2, 0xFFFFFFFFu);
    EXPECT_FALSE(record.VA || record.BI || record.FV || record.PX);
    EXPECT_TRUE(record.imageData.empty() && record.barcodeData.empty());
    EXPECT_EQ(record.PA, BcdAmount{});

    decodedDocument document;
    EXPECT_EQ(document.type, -1);
    EXPECT_EQ(document.number, -1);
    document.records.push_back(record);
    document.cancelled = 1;
    document.Reset();
    EXPECT_TRUE(document.records.empty());
    EXPECT_EQ(document.cancelled, 0);
}

TEST(Record, CopiesAreDeepAndIndependent) {
    documentRecord report;
    report.RT = RecordReportTotals;
    report.VA = VatRateTable{0x2300, 0x0800, 0x0500, 0, 0xEEEE, 0xFFFF, 0xFFFF};
    report.AllocTotals();
    ASSERT_TRUE(report.BI && report.FV && report.PX);
    EXPECT_EQ(*report.BI, vatTotals());
    report.BI->TO[2][5] = 0x42;
    report.FV->CO = 7;
    report.barcodeData = {1, 2, 3};

    documentRecord copy = report;
    EXPECT_EQ(*copy.BI, *report.BI);
    EXPECT_EQ(copy.VA, report.VA);
    copy.BI->TO[2][5] = 0x99;
    copy.FV->CO = 8;
    (*copy.VA)[0] = 0;
    copy.barcodeData[0] = 9;
    EXPECT_EQ(report.BI->TO[2][5], 0x42);
    EXPECT_EQ(report.FV->CO, 7);
    EXPECT_EQ((*report.VA)[0], 0x2300);
    EXPECT_EQ(report.barcodeData[0], 1);

    const documentRecord plain;
    documentRecord target = report;
    target = plain;  // the target's blocks go away
    EXPECT_FALSE(target.BI || target.FV || target.PX || target.VA);
    target = target;
    EXPECT_FALSE(target.BI);
}

TEST(Record, RenderImageBitOrderAndShortData) {
    // Width 9: two bytes per row; the last 7 bits of each row's second byte are not pixels.
    const documentRecord picture = PictureRecord(9, 2, {0x81, 0x80, 0x00, 0x7F});
    wxImage image;
    picture.RenderImage(image, 1.0);
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetWidth(), 9);
    ASSERT_EQ(image.GetHeight(), 2);
    const char* expected[] = {"X......XX", "........."};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(IsBlack(image, x, y), expected[y][x] == 'X') << x << "," << y;
        }
    }

    // Data for one row of three: the missing rows are white.
    const documentRecord shortData = PictureRecord(8, 3, {0xFF});
    shortData.RenderImage(image, 1.0);
    EXPECT_TRUE(IsBlack(image, 7, 0));
    EXPECT_TRUE(IsWhite(image, 0, 1));
    EXPECT_TRUE(IsWhite(image, 7, 2));
}

TEST(Record, RenderImageScalesByBlocks) {
    // 10 x 3, a diagonal of single black pixels.
    const documentRecord picture = PictureRecord(10, 3, {0x80, 0x00, 0x40, 0x00, 0x20, 0x00});
    wxImage image;
    picture.RenderImage(image, 2.0);
    ASSERT_EQ(image.GetWidth(), 20);
    ASSERT_EQ(image.GetHeight(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(IsBlack(image, x, y), x / 2 == y / 2) << x << "," << y;
        }
    }
    picture.RenderImage(image, 0.5);
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(image.GetHeight(), 1);
}

TEST(Record, RenderImageEdgeCases) {
    wxImage image(4, 4);
    documentRecord notPicture = PictureRecord(8, 1, {0xFF});
    notPicture.RT = RecordLogo;
    notPicture.RenderImage(image, 1.0);
    EXPECT_EQ(image.GetWidth(), 4);  // untouched

    PictureRecord(0, 5, {}).RenderImage(image, 1.0);
    EXPECT_FALSE(image.IsOk());
    image = wxImage(4, 4);
    PictureRecord(8, 1, {0xFF}).RenderImage(image, 0.01);  // scales to nothing
    EXPECT_FALSE(image.IsOk());
}

TEST(Document, PrintoutLinesAndQueries) {
    decodedDocument document;
    wxArrayString lines;
    document.GetPrintoutLines(lines);
    EXPECT_TRUE(lines.empty());

    documentRecord item;
    item.RT = RecordSaleItem;
    item.text = "NOT A LINE";
    document.records = {TextRecord("A\n\nB"), item, TextRecord(""), TextRecord("C")};
    document.GetPrintoutLines(lines);
    EXPECT_EQ(lines, wxArrayString(3, std::array<wxString, 3>{"A", "B", "C"}.data()));

    EXPECT_TRUE(document.HasRecord('A'));
    EXPECT_TRUE(document.HasRecord(0x0A));
    EXPECT_FALSE(document.HasRecord('E'));

    const wxString esc(wxUniChar(0x1B));
    document.records.push_back(TextRecord(esc + "W" + "BOLD" + esc + "4"));
    EXPECT_FALSE(document.IsWidePrintout());
    document.records.push_back(TextRecord("x" + esc + "!"));
    EXPECT_TRUE(document.IsWidePrintout());

    documentRecord report;
    report.RT = RecordReportTotals;
    decodedDocument daily;
    daily.records = {report};
    EXPECT_TRUE(daily.HasRecord('E'));
}
