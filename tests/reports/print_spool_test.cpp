// The print spool against the print model: filled with the same calls, its blocks hold the model's
// lines, displayed texts, pictures (alpha, mask, stored in an earlier block, empty) and wide flag;
// its blocks stay bounded without breaks.
#include "reports/print_spool.h"

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "reports/lines_source.h"
#include "reports/print_model.h"

namespace {

const wxString kEsc(wxUniChar(0x1B));

wxImage Picture(int width, int height, unsigned char shade) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.SetRGB(x, y, shade, static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 13));
    }
    return image;
}

// A report's calls: two documents of one day file sharing a logo, barcodes, wide printing in the
// second, a picture with alpha, one with a mask colour and one that is empty; letters of every UTF-8
// length.
void Fill(ROPrintSink& sink) {
    wxImage withAlpha = Picture(20, 6, 30);
    withAlpha.InitAlpha();
    withAlpha.SetAlpha(3, 2, 17);
    wxImage withMask = Picture(12, 4, 90);
    withMask.SetMaskColour(90, 0, 0);
    sink.AddText("NAGLOWEK");
    sink.AddBreak();
    sink.AddImage(Picture(96, 24, 5), "/m/0001.day", 100, 0, "LOGO", 0);
    sink.AddText(kEsc + "W" + "PARAGON");
    sink.AddImage(Picture(40, 10, 6), "/m/0001.day", 500, 0, "KOD", 1);
    sink.AddImage(withAlpha, "/m/0001.day", 600, 1, "ALFA", 3);
    sink.AddBreak();
    sink.AddText(wxString('*', 40));
    sink.AddBreak();
    ASSERT_TRUE(sink.HasImage("/m/0001.day", 100, 0));
    ASSERT_FALSE(sink.HasImage("/m/0001.day", 0, 100));
    sink.AddImageRef("/m/0001.day", 100, 0, "LOGO", 0);  // stored in the first document
    sink.AddText(kEsc + "!" + wxString::FromUTF8("SZEROKI WYDRUK zażółć"));
    sink.AddImage(withMask, "/m/0002.day", 7, 0, "MASKA", 0);
    sink.AddImage(wxImage(), "/m/0002.day", 8, 0, "PUSTY", 0);
    sink.AddImageRef("/m/0002.day", 9, 0, "BRAK", 0);  // never stored
    sink.AddText(wxString::FromUTF8("ostatni wiersz \u20AC \U0001D11E"));  // letters of three and four bytes
}

struct Read {
    std::vector<ROPrintLine> lines;
    std::vector<const wxImage*> pictures;
    std::vector<ROPrintModel> blocks;  // kept for the pictures
};

void ExpectSamePicture(const wxImage* a, const wxImage* b, size_t line) {
    ASSERT_EQ(a == nullptr, b == nullptr) << line;
    if (a == nullptr) return;
    ASSERT_EQ(a->GetSize(), b->GetSize()) << line;
    EXPECT_EQ(0, memcmp(a->GetData(), b->GetData(), static_cast<size_t>(a->GetWidth()) * a->GetHeight() * 3)) << line;
    ASSERT_EQ(a->HasAlpha(), b->HasAlpha()) << line;
    if (a->HasAlpha()) {
        EXPECT_EQ(0, memcmp(a->GetAlpha(), b->GetAlpha(), static_cast<size_t>(a->GetWidth()) * a->GetHeight())) << line;
    }
    ASSERT_EQ(a->HasMask(), b->HasMask()) << line;
    if (a->HasMask()) {
        EXPECT_EQ(a->GetMaskRed(), b->GetMaskRed()) << line;
    }
}

}  // namespace

TEST(PrintSpool, ItsBlocksHoldWhatAModelOfTheSameCallsHolds) {
    ROPrintModel model;
    ROPrintSpool spool;
    Fill(model);
    Fill(spool);
    ASSERT_TRUE(spool.IsOk());
    EXPECT_EQ(spool.IsWide(), model.IsWide());
    EXPECT_TRUE(spool.IsWide());

    for (int pass = 0; pass < 2; ++pass) {  // the writers read it more than once
        SCOPED_TRACE(pass);
        std::vector<ROPrintModel> blocks;
        ASSERT_TRUE(spool.ForEachBlock([&](const ROPrintModel& block) {
            blocks.push_back(block);
            return true;
        }));
        ASSERT_EQ(blocks.size(), 4u);
        size_t at = 0;
        for (const ROPrintModel& block : blocks) {
            for (size_t i = 0; i < block.Lines().size(); ++i, ++at) {
                ASSERT_LT(at, model.Lines().size());
                const ROPrintLine& mine = block.Lines()[i];
                const ROPrintLine& theirs = model.Lines()[at];
                EXPECT_EQ(mine.kind, theirs.kind) << at;
                EXPECT_EQ(mine.flag, theirs.flag) << at;
                EXPECT_EQ(mine.rawText, theirs.rawText) << at;
                EXPECT_EQ(mine.displayText, theirs.displayText) << at;
                EXPECT_TRUE(mine.key == theirs.key) << at;
                if (theirs.IsPicture()) {  // what pictures are sized by
                    EXPECT_EQ(block.BlockHasWidePrint(i), model.BlockHasWidePrint(at)) << at;
                }
                ExpectSamePicture(block.FindImage(mine), model.FindImage(theirs), at);
            }
            EXPECT_TRUE(block.Lines().back().IsBreak() || &block == &blocks.back());
        }
        EXPECT_EQ(at, model.Lines().size());
    }

    int taken = 0;
    EXPECT_FALSE(spool.ForEachBlock([&](const ROPrintModel&) { return ++taken < 2; }));
    EXPECT_EQ(taken, 2);  // a reader that stops gets no further block
}

TEST(PrintSpool, AnEmptySpoolHasNoBlockAndNarrowLinesStayNarrow) {
    ROPrintSpool spool;
    int blocks = 0;
    EXPECT_TRUE(spool.ForEachBlock([&](const ROPrintModel&) { return ++blocks, true; }));
    EXPECT_EQ(blocks, 0);
    spool.AddText(wxString('x', 40));
    EXPECT_FALSE(spool.IsWide());
    spool.AddText(wxString('x', 41));
    EXPECT_TRUE(spool.IsWide());
}

// A listing spools no breaks; its blocks stay bounded all the same, while a block with a picture
// stays whole: the picture's size depends on every line of it.
TEST(PrintSpool, BlocksWithoutPicturesAreBounded) {
    ROPrintSpool spool;
    wxArrayString lines;
    for (int i = 0; i < 10000; ++i) lines.Add(wxString::Format("POZYCJA %d", i));
    ASSERT_TRUE(AddReportLines(KeptLines(std::make_shared<const wxArrayString>(lines)), spool));
    spool.AddBreak();
    wxImage picture(8, 4);
    spool.AddImage(picture, "dzien.day", 1, 0, "LOGO", 0);
    for (int i = 0; i < 5000; ++i) spool.AddText("TEKST");

    std::vector<std::size_t> sizes;
    std::vector<std::int64_t> positions;
    wxArrayString read;
    ASSERT_TRUE(spool.ReadBlocks(0, [&](const ROPrintModel& block, std::int64_t position) {
        sizes.push_back(block.Lines().size());
        positions.push_back(position);
        for (const ROPrintLine& line : block.Lines()) {
            if (line.IsText() && line.rawText.StartsWith("POZYCJA")) read.Add(line.rawText);
        }
        return true;
    }));
    EXPECT_EQ(read, lines);
    ASSERT_GE(sizes.size(), 4u);
    EXPECT_EQ(sizes.back(), 5001u);  // the picture line and every line after it
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_LE(sizes[i], 4097u) << i;

    // A reader may start at any block it was handed.
    wxString first;
    EXPECT_FALSE(spool.ReadBlocks(positions[1], [&](const ROPrintModel& block, std::int64_t) {
        first = block.Lines().front().rawText;
        return false;
    }));
    EXPECT_EQ(first, lines[sizes[0]]);
}
