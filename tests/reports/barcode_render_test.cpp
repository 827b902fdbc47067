// RenderBarcode: kind selection and failure paths, QR, Aztec (through the aztecgen layer) and Data
// Matrix symbols read back with zxing-cpp.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "barcode_reader.h"
#include "reports/aztecgen.h"
#include "reports/barcode_render.h"
#include "reports/picture_bounds.h"

namespace {

documentRecord BarcodeRecord(int kind, const std::string& bytes, int level = 0, int moduleSize = 1) {
    documentRecord record;
    record.barcodeKind = kind;
    record.barcodeData.assign(bytes.begin(), bytes.end());
    record.errorCorrectionLevel = level;
    record.moduleSize = moduleSize;
    record.pdf417Columns = 4;
    record.pdf417RowHeight = 3;
    return record;
}

const std::string kBinary("Zw\0rot \xB1\xEA\xFF\x80 123", 16);

TEST(RenderBarcode, UnknownKindsAndMissingDataLeaveTheImage) {
    struct Case {
        int kind;
        std::string data;
    } const cases[] = {
        {6, "ABC"}, {255, "ABC"}, {-1, "ABC"},
        {BarcodeCode128, ""}, {BarcodeAztec, ""}, {BarcodeQr, ""}, {BarcodePdf417, ""},
        {BarcodeDataMatrix, ""},
        {BarcodeQr, std::string("\0AB", 3)},  // QR sees the data up to the first NUL: nothing
    };
    for (const Case& c : cases) {
        wxImage image(7, 5);
        EXPECT_FALSE(RenderBarcode(BarcodeRecord(c.kind, c.data), image)) << c.kind;
        EXPECT_EQ(image.GetSize(), wxSize(7, 5)) << c.kind;
    }
}

TEST(RenderBarcode, QrAtEachLevel) {
    struct Case {
        int level;
        const char* readLevel;
    } const cases[] = {{0, "L"}, {1, "M"}, {2, "Q"}, {3, "H"}, {7, "L"}, {-2, "L"}};
    const std::string data = "https://e-paragon.example/?id=12345&kasa=\xC5\x81\xC3\xB3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        wxImage image;
        ASSERT_TRUE(RenderBarcode(BarcodeRecord(BarcodeQr, data, c.level), image));
        EXPECT_EQ(image.GetWidth(), image.GetHeight());
        const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::QRCode);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.bytes, data);
        EXPECT_EQ(read.ecLevel, c.readLevel);
        EXPECT_FALSE(read.mirrored);
        EXPECT_EQ(read.orientation, 0);
    }
}

TEST(RenderBarcode, QrSeesTheDataUpToTheFirstNul) {
    wxImage image;
    ASSERT_TRUE(RenderBarcode(BarcodeRecord(BarcodeQr, kBinary), image));
    EXPECT_EQ(ReadBackBarcode(image, ZXing::BarcodeFormat::QRCode).bytes, "Zw");
}

TEST(AztecLayer, PercentageMapsToTheNearestLevelAtLeastAsStrong) {
    struct Case {
        int percent;
        int zintLevel;  // 1 to 4: 10, 23, 36, 50 %
    } const cases[] = {{0, 1}, {5, 1}, {9, 1}, {10, 1}, {11, 2}, {23, 2}, {25, 3}, {36, 3},
                       {37, 4}, {45, 4}, {65, 4}, {85, 4}, {255, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(AgZintEccLevel(static_cast<uint8_t>(c.percent)), c.zintLevel) << c.percent;
}

TEST(AztecLayer, RefusesWhatItCannotMake) {
    ag_params params;
    params.flags = kAgSizeSelectorGiven;
    params.sizeSelector = kAgSizeSmallest;
    ag_matrix* matrix = nullptr;
    EXPECT_NE(ag_generate(&matrix, "", 0, &params), 0);
    EXPECT_NE(ag_generate(&matrix, nullptr, 3, &params), 0);
    params.sizeSelector = 7;
    EXPECT_NE(ag_generate(&matrix, "ABC", 3, &params), 0);
    EXPECT_EQ(matrix, nullptr);
    const std::string tooLong(5000, '\x9A');
    params.sizeSelector = kAgSizeSmallest;
    EXPECT_NE(ag_generate(&matrix, tooLong.c_str(), 5000, &params), 0);
    EXPECT_EQ(matrix, nullptr);
}

TEST(AztecLayer, RecordLevelsReachTheLayerAsPercentages) {
    // The record's level reaches the layer as (20 x level + 5) mod 256 percent: levels 0 to 4 give
    // 5, 25, 45, 65, 85 (zint levels 1, 3, 4, 4, 4) and level 13 gives 9 (zint level 1). Equal
    // zint levels make equal symbols; a stronger one a larger symbol for the same data.
    const std::string data(120, 'Q');
    auto draw = [&](int level) {
        wxImage image;
        EXPECT_TRUE(RenderBarcode(BarcodeRecord(BarcodeAztec, data, level), image));
        return image;
    };
    auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    };
    const wxImage level0 = draw(0), level1 = draw(1), level2 = draw(2), level4 = draw(4);
    EXPECT_TRUE(same(level0, draw(13)));
    EXPECT_TRUE(same(level2, draw(3)));
    EXPECT_TRUE(same(level2, level4));
    EXPECT_LT(level0.GetWidth(), level1.GetWidth());
    EXPECT_LT(level1.GetWidth(), level2.GetWidth());
}

TEST(RenderBarcode, AztecEncodesEveryByteAndIsNotMirrored) {
    for (int level : {0, 1, 2, 3, 4, 13}) {
        SCOPED_TRACE(level);
        wxImage image;
        ASSERT_TRUE(RenderBarcode(BarcodeRecord(BarcodeAztec, kBinary, level), image));
        const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::Aztec);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.bytes, kBinary);
        EXPECT_EQ(read.orientation, 0);
    }
}

TEST(RenderBarcode, AztecOrientationMarksAreWhereTheStandardPutsThem) {
    // Readers also accept mirrored Aztec symbols, so look at the marks themselves. "ABC" makes a
    // compact symbol of 15 x 15 modules whose mode-message ring lies 5 modules around the centre:
    // three dark modules at its upper-left corner, two at the upper-right (corner and below).
    wxImage image;
    ASSERT_TRUE(RenderBarcode(BarcodeRecord(BarcodeAztec, "ABC", 1), image));
    ASSERT_EQ(image.GetSize(), wxSize(15, 15));
    auto dark = [&](int x, int y) { return image.GetRed(x, y) == 0 ? 1 : 0; };
    EXPECT_EQ(dark(2, 2) + dark(3, 2) + dark(2, 3), 3);
    EXPECT_EQ(dark(12, 2) + dark(11, 2) + dark(12, 3), 2);
    EXPECT_EQ(dark(11, 2), 0);
}

TEST(RenderBarcode, DataMatrixKeepsTheDeviceModuleSizeWithinThePictureBounds) {
    // libdmtx draws a quiet zone of 10 pixels on each side around the modules.
    wxImage single;
    ASSERT_TRUE(RenderBarcode(BarcodeRecord(BarcodeDataMatrix, kBinary, 0, 1), single));
    const int modules = single.GetWidth() - 20;
    struct Case {
        int moduleSize;
        int drawnAs;  // the module size the symbol must come out with; 0: the largest that fits
    } const cases[] = {{0, 1}, {1, 1}, {5, 5}, {40, 40}, {255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moduleSize);
        wxImage image;
        ASSERT_TRUE(RenderBarcode(BarcodeRecord(BarcodeDataMatrix, kBinary, 0, c.moduleSize), image));
        const int side = image.GetWidth();
        if (c.drawnAs) {
            EXPECT_EQ(side, modules * c.drawnAs + 20);
        } else {
            EXPECT_TRUE(PictureFits(side, image.GetHeight()));
            EXPECT_FALSE(PictureFits(side + modules, image.GetHeight() + modules));
        }
        const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::DataMatrix);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.bytes, kBinary);
        EXPECT_FALSE(read.mirrored);
        EXPECT_EQ(read.orientation, 0);
    }
}

}  // namespace
