// The goods search, the positions search and the listing lines of the "Sprzedaż" page on caches
// written by the real add-medium worker. The medium below is small enough to count by hand:
//
//   2024-01-01  receipt 1 09:00  CHLEB (A), MLEKO (B)
//               receipt 2 10:00  CHLEB (A), SER GOUDA (A) printed on three lines
//               invoice 7 11:00  CHLEB (A)
//   2024-01-02  receipt 3 09:00  CHLEB (A)                      cancelled
//               receipt 4 10:00  25- and 26-letter names (B), MLEKO (C), SOK 100% 'JABŁKO' (A)
//   2024-01-03  receipt 5 09:00  CHLEB (A), CHLEBEK (A)

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include "medium/storage.h"
#include "medium/storage_database.h"
#include "reports/goods_listings.h"
#include "reports/report_output.h"
#include "reports/report_files.h"
#include "support/day_file_writer.h"
#include "support/file_contents.h"
#include "support/imported_medium.h"
#include "support/medium_writer.h"
#include "support/pdf_probe.h"
#include "support/recording_report_host.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"
#include "support/temporary_folder.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

// The unique number of the medium SetUp writes; inputs, cache paths and listing titles all use it.
const char* const kNumber = "GOODS1";
// Names of 25 and 26 letters, one either side of the width the goods table keeps on a single line,
// as GoodsTableKeepsNamesOfTwentyFiveLettersOnTheirLine shows.
const wxString kName25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
const wxString kName26 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Font description handed to every save that may write a PDF.
const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";

// Test strings with Polish letters are UTF-8 in the source, so they are converted explicitly
// rather than through wxString's default conversion.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// A goods row built by hand for the table tests that need no medium.
ZDVStoragePairDesc GoodsRow(const wxString& name, int slot, int count) {
    ZDVStoragePairDesc row;
    row.towar = name;
    row.stawka = slot;
    row.ilosc = count;
    return row;
}

// Builds the row indexes the listing and positions functions take, e.g. Indexes({0, 2}).
wxArrayInt Indexes(std::initializer_list<int> indexes) {
    wxArrayInt array;
    for (const int index : indexes) array.Add(index);
    return array;
}

// UTF-8 copies, so that a failed comparison prints readable lines.
std::vector<std::string> Lines(const wxArrayString& lines) {
    std::vector<std::string> utf8;
    for (const wxString& line : lines) utf8.push_back(std::string(line.utf8_str()));
    return utf8;
}

std::vector<std::string> Lines(const ReportLines& lines) {
    std::vector<std::string> utf8;
    // ReportLines gives its lines only through ForEachLine; each call returns true so every line
    // is visited.
    lines.ForEachLine([&](const wxString& line) {
        utf8.push_back(std::string(line.utf8_str()));
        return true;
    });
    return utf8;
}

std::vector<std::string> Lines(const std::vector<wxString>& lines) {
    // Goes through wxArrayString so all three overloads convert alike.
    wxArrayString array;
    for (const wxString& line : lines) array.Add(line);
    return Lines(array);
}

// A receipt or invoice of one line per goods (name, slot), numbered with an 'H' record.
void Document(DayFileWriter& day, int type, uint32_t time, uint32_t number,
              const std::vector<std::pair<wxString, int>>& goods, bool cancelled = false) {
    day.Header(type, time, number);
    for (const auto& [name, slot] : goods) {
        // Each goods prints as "name  1 x 2,00  2,00 X" with X the rate letter 'A' + slot, then
        // gets an item record; ("MLEKO", 2) prints "MLEKO  1 x 2,00  2,00 C".
        day.Line(name + "  1 x 2,00  2,00 " + wxString(wxChar('A' + slot))).Item(name, static_cast<uint8_t>(slot));
    }
    // A cancelled document gets only a cancel time 30 seconds on and no number record, so its sale
    // lines carry number 0; a completed one gets its number and an end time 30 seconds on.
    if (cancelled) {
        day.CancelTime(time + 30);
    } else {
        day.Number(number).Time(time + 30);
    }
}

// SignedMediumTest<22> supplies Folder() and keys_; SetUp writes the six documents of the table
// above on three day files and imports them.
class GoodsListingsTest : public SignedMediumTest<22> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        TestMediumWriter medium(Root(), kNumber, *keys_);
        medium.WriteIdentity(0);
        // The dates written here span the three days; the listings' media header shows this range
        // as " 2024-01-01 - 2024-01-03, 1 - 3".
        medium.WriteCurrent({1, 0, 1, DeviceSeconds(2024, 1, 1), 3, DeviceSeconds(2024, 1, 3)});
        DayFileWriter day1;
        Document(day1, DocReceipt, DeviceSeconds(2024, 1, 1, 9), 1, {{"CHLEB", 0}, {"MLEKO", 1}});
        // Receipt 2 is written by hand because SER GOUDA prints over three lines, the weight after
        // an ESC W pair and the rate after a tab, which the position texts below take apart.
        day1.Header(DocReceipt, DeviceSeconds(2024, 1, 1, 10), 2);
        day1.Line("CHLEB  1 x 2,00  2,00 A").Item("CHLEB", 0);
        day1.Line("SER GOUDA").Line("\x1BW0,250 kg x 40,00").Line("10,00\tA").Item("SER GOUDA", 0);
        day1.Number(2).Time(DeviceSeconds(2024, 1, 1, 10, 0, 30));
        // The invoice later shows "F 7" as its number and "f" in the positions table.
        Document(day1, DocInvoice, DeviceSeconds(2024, 1, 1, 11), 7, {{"CHLEB", 0}});
        DayFileWriter day2;
        // Receipt 3 is cancelled, so searches without cancelled lines leave its CHLEB out.
        Document(day2, DocReceipt, DeviceSeconds(2024, 1, 2, 9), 3, {{"CHLEB", 0}}, true);
        Document(day2, DocReceipt, DeviceSeconds(2024, 1, 2, 10), 4,
                 {{kName25, 1}, {kName26, 1}, {"MLEKO", 2}, {Utf8("SOK 100% 'JABŁKO'"), 0}});
        DayFileWriter day3;
        Document(day3, DocReceipt, DeviceSeconds(2024, 1, 3, 9), 5, {{"CHLEB", 0}, {"CHLEBEK", 0}});
        medium.WriteDayFile("0001.day", day1.Bytes());
        medium.WriteDayFile("0002.day", day2.Bytes());
        medium.WriteDayFile("0003.day", day3.Bytes());
        // A fatal failure in SetUp skips the test body, so no test runs on a half-imported cache.
        ASSERT_EQ(ImportMedium(Root()), ResultOk);
    }

    wxString Root() const { return Folder() + "/medium"; }

    // The dates cover the whole medium, so a case that only turns byDates on still sees every day;
    // a name search ignores the rate, as "name in every rate" shows.
    GoodsSearchInput Input(int searchKind, const wxString& filter, int rate = 0) const {
        GoodsSearchInput input;
        input.uniqnum = kNumber;
        input.searchKind = searchKind;
        input.nameFilter = filter;
        input.rateIndex = rate;
        input.firstDate = wxDateTime(1, wxDateTime::Jan, 2024);
        input.lastDate = wxDateTime(3, wxDateTime::Jan, 2024);
        return input;
    }

    // "name slot count" of every goods row, in order.
    static std::vector<std::string> Goods(const GoodsListState& state) {
        std::vector<std::string> rows;
        for (const ZDVStoragePairDesc& row : state.goods) {
            // CHLEB at slot 0 counted four times gives "CHLEB 0 4".
            rows.push_back(std::string((row.towar + wxString::Format(" %d %d", row.stawka, row.ilosc)).utf8_str()));
        }
        return rows;
    }

    // Makes the sale-lines cache unreadable: its file no longer is a database.
    static void SpoilSaleLinesCache() {
        // 4096 bytes of 'x' replace the .sq2 file; later queries on it fail with code 1002, as
        // FailedQueriesLeaveTheStateIncomplete shows.
        std::ofstream(std::string(CacheFilePath(kNumber, ".sq2").utf8_str()), std::ios::trunc)
            << std::string(4096, 'x');
    }

    // The index of the goods row name/slot.
    static int Row(const GoodsListState& state, const wxString& name, int slot) {
        // Name and slot are matched together, since MLEKO has rows at two slots; an absent row
        // records a failure and gives -1 so the test goes on.
        for (size_t i = 0; i < state.goods.size(); ++i) {
            if (state.goods[i].towar == name && state.goods[i].stawka == slot) return static_cast<int>(i);
        }
        ADD_FAILURE() << "no goods row " << name.utf8_str();
        return -1;
    }

    // The tests read its shown messages and keep-going counts and set its answers and stop point.
    RecordingReportHost host_;
};

// Counts from the table: rate A holds CHLEB in receipts 1, 2, 5 and invoice 7 (4), plus cancelled
// receipt 3 (5); from the 2nd only receipt 5 and receipt 4's juice remain. Name filters match
// regardless of case, anchored at the start, with % for any run and _ for one letter, and also
// match a literal % or quote.
TEST_F(GoodsListingsTest, SearchesByRateAndByNameWithDatesAndCancelledLines) {
    const struct {
        const char* what;
        int kind;
        const char* filter;
        int rate;
        bool byDates;
        bool withCancelled;
        std::vector<std::string> goods;
    } cases[] = {
        {"rate A, no filter", 0, "", 0, false, false,
         {"CHLEB 0 4", "CHLEBEK 0 1", "SER GOUDA 0 1", "SOK 100% 'JABŁKO' 0 1"}},
        {"rate A with cancelled", 0, "", 0, false, true,
         {"CHLEB 0 5", "CHLEBEK 0 1", "SER GOUDA 0 1", "SOK 100% 'JABŁKO' 0 1"}},
        {"rate A from the 2nd", 0, "", 0, true, false, {"CHLEB 0 1", "CHLEBEK 0 1", "SOK 100% 'JABŁKO' 0 1"}},
        {"rate A, pattern", 0, "CHLEB%", 0, false, false, {"CHLEB 0 4", "CHLEBEK 0 1"}},
        {"rate G", 0, "", 6, false, false, {}},
        {"name in every rate", 1, "mleko", 0, false, false, {"MLEKO 1 1", "MLEKO 2 1"}},
        {"one wildcard letter", 1, "chleb_k", 0, false, false, {"CHLEBEK 0 1"}},
        {"percent sign in the name", 1, "%100%", 0, false, false, {"SOK 100% 'JABŁKO' 0 1"}},
        {"quote in the name", 1, "%'JAB%", 0, false, false, {"SOK 100% 'JABŁKO' 0 1"}},
        {"letter and percent", 1, "s%", 0, false, false, {"SER GOUDA 0 1", "SOK 100% 'JABŁKO' 0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GoodsListState state;
        GoodsSearchInput input = Input(c.kind, Utf8(c.filter), c.rate);
        input.byDates = c.byDates;
        input.withCancelled = c.withCancelled;
        // A later first date keeps only the 2nd and 3rd of January.
        if (c.byDates) input.firstDate = wxDateTime(2, wxDateTime::Jan, 2024);
        ASSERT_TRUE(UpdateGoodsList(input, state, host_));
        std::vector<std::string> expected;
        for (const std::string& row : c.goods) expected.push_back(std::string(Utf8(row.c_str()).utf8_str()));
        EXPECT_EQ(Goods(state), expected);
        // Every successful search leaves valid 1 and complete true, even the empty rate G.
        EXPECT_EQ(state.valid, 1);
        EXPECT_TRUE(state.complete);
        EXPECT_EQ(state.nameFilter, Utf8(c.filter));  // as typed
        EXPECT_EQ(state.byDates, c.byDates ? 1 : 0);
    }
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(GoodsListingsTest, RefusesANameSearchWithoutLettersAndASearchWithoutCashRegister) {
    GoodsListState state;
    GoodsSearchInput first = Input(0, "");
    ASSERT_TRUE(UpdateGoodsList(first, state, host_));
    const std::vector<std::string> before = Goods(state);
    // Filters of nothing but spaces and wildcards count as having no letters.
    for (const char* filter : {"", "%", " _ % _ ", "%%__"}) {
        SCOPED_TRACE(filter);
        GoodsSearchInput input = Input(1, filter);
        EXPECT_FALSE(UpdateGoodsList(input, state, host_));
        ASSERT_FALSE(host_.shown.empty());
        EXPECT_EQ(host_.shown.back().message, Utf8("Musisz podać filtr nazwy towaru!"));
        EXPECT_EQ(host_.shown.back().style, wxOK | wxICON_INFORMATION);
        // A refused search changes nothing: the rows and searchKind 0 of the first search stay.
        EXPECT_EQ(Goods(state), before);
        EXPECT_EQ(state.searchKind, 0);
    }
    // Without a unique number even a rate search is refused, with its own message and caption.
    GoodsSearchInput none = Input(0, "");
    none.uniqnum.clear();
    EXPECT_FALSE(UpdateGoodsList(none, state, host_));
    EXPECT_EQ(host_.shown.back().message,
              Utf8("Musisz wskazać kasę poprzez wybór nośnika z listy z lewej strony."));
    EXPECT_EQ(host_.shown.back().caption, "Informacja");
}

TEST_F(GoodsListingsTest, DateChecksStopOrMoveTheRange) {
    GoodsListState state;
    GoodsSearchInput reversed = Input(0, "");
    reversed.byDates = true;
    std::swap(reversed.firstDate, reversed.lastDate);
    // Reversed dates are refused before any question is asked.
    EXPECT_FALSE(UpdateGoodsList(reversed, state, host_));
    EXPECT_EQ(host_.shown.back().message, Utf8("Błędna kolejność daty początkowej i końcowej"));

    // A range reaching past the medium: moving the end (Yes) keeps the data complete, a kept start
    // (No) does not.
    GoodsSearchInput wide = Input(0, "");
    wide.byDates = true;
    wide.firstDate = wxDateTime(1, wxDateTime::Dec, 2023);
    wide.lastDate = wxDateTime(1, wxDateTime::Feb, 2024);
    // Questions are answered in order: No for the start before the medium, which stays 2023-12-01,
    // then Yes for the end after it, which moves to 2024-01-03.
    host_.answers = {false, true};
    ASSERT_TRUE(UpdateGoodsList(wide, state, host_));
    // The input is taken by reference: the moved end is written back into it as well as into the
    // state.
    EXPECT_EQ(wide.firstDate, wxDateTime(1, wxDateTime::Dec, 2023));
    EXPECT_EQ(wide.lastDate, wxDateTime(3, wxDateTime::Jan, 2024));
    EXPECT_EQ(state.lastDate, wxDateTime(3, wxDateTime::Jan, 2024));
    // A start left before the medium marks the result incomplete.
    EXPECT_FALSE(state.complete);
    // The range covers every day, so CHLEB counts its four uncancelled lines.
    EXPECT_EQ(Goods(state).front(), "CHLEB 0 4");
}

TEST_F(GoodsListingsTest, SortsByEachColumn) {
    GoodsListState state;
    // "%E%" matches every name with an E: both long names, CHLEB, CHLEBEK, both MLEKO rows and SER
    // GOUDA, listed in name order.
    GoodsSearchInput input = Input(1, "%E%");
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    ASSERT_EQ(Goods(state), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXY 1 1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 1 1",
                                                      "CHLEB 0 4", "CHLEBEK 0 1", "MLEKO 1 1", "MLEKO 2 1",
                                                      "SER GOUDA 0 1"}));
    // Column 2 sorts by count ascending: CHLEB with 4 ends last.
    SortGoodsList(state, 2);
    EXPECT_EQ(Goods(state).back(), "CHLEB 0 4");
    for (size_t i = 1; i < state.goods.size(); ++i) EXPECT_LE(state.goods[i - 1].ilosc, state.goods[i].ilosc);
    // Column 1 sorts by slot; MLEKO at slot 2 is the only row after slot 1.
    SortGoodsList(state, 1);
    for (size_t i = 1; i < state.goods.size(); ++i) EXPECT_LE(state.goods[i - 1].stawka, state.goods[i].stawka);
    EXPECT_EQ(Goods(state).back(), "MLEKO 2 1");
    const std::vector<std::string> bySlot = Goods(state);
    // Columns 3 and -1 are not sort columns: the order stays as column 1 left it.
    SortGoodsList(state, 3);
    SortGoodsList(state, -1);
    EXPECT_EQ(Goods(state), bySlot);
    // Column 0 goes back to name order.
    SortGoodsList(state, 0);
    EXPECT_EQ(Goods(state).front(), "ABCDEFGHIJKLMNOPQRSTUVWXY 1 1");
    EXPECT_EQ(Goods(state).back(), "SER GOUDA 0 1");
}

TEST_F(GoodsListingsTest, PositionsOfThreeGoodsRowsInDateAndReceiptOrderWithTheirTexts) {
    GoodsListState state;
    GoodsSearchInput input = Input(1, "%E%");
    // Cancelled lines on, so receipt 3 is among CHLEB's positions.
    input.withCancelled = true;
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    wxArrayInt chosen;
    chosen.Add(Row(state, "CHLEB", 0));
    chosen.Add(Row(state, "MLEKO", 2));
    chosen.Add(Row(state, "SER GOUDA", 0));
    // Only seven goods rows exist, so 1000 is skipped without a message.
    chosen.Add(1000);  // not a goods row: skipped
    // Positions come per goods row in the order chosen and, within a row, by date and time:
    // CHLEB's cancelled line of the 2nd precedes the 3rd, and SER GOUDA comes last although it is
    // from the 1st.
    UpdatePositionsList(chosen, state, host_);
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_TRUE(state.itemsComplete);

    std::vector<std::vector<std::string>> rows;
    for (const ZDVStorageItemDesc& item : state.items) {
        std::vector<std::string> texts;
        for (int column = 0; column < PositionColumnCount; ++column)
            texts.push_back(std::string(PositionColumnText(item, column).utf8_str()));
        rows.push_back(texts);
    }
    // The number column gives "F 7" for the invoice and 0 for the cancelled receipt; the line
    // column joins SER GOUDA's printed lines with " | " without the ESC pair and tab, while the
    // last column keeps the newlines and tab.
    const std::vector<std::vector<std::string>> expected = {
        {"2024-01-01 09:00", "1", "A", "CHLEB  1 x 2,00  2,00 A", "1", "CHLEB", "CHLEB  1 x 2,00  2,00 A"},
        {"2024-01-01 10:00", "2", "A", "CHLEB  1 x 2,00  2,00 A", "1", "CHLEB", "CHLEB  1 x 2,00  2,00 A"},
        {"2024-01-01 11:00", "F 7", "A", "CHLEB  1 x 2,00  2,00 A", "1", "CHLEB", "CHLEB  1 x 2,00  2,00 A"},
        {"2024-01-02 09:00", "0", "A", "CHLEB  1 x 2,00  2,00 A", "1", "CHLEB", "CHLEB  1 x 2,00  2,00 A"},
        {"2024-01-03 09:00", "5", "A", "CHLEB  1 x 2,00  2,00 A", "1", "CHLEB", "CHLEB  1 x 2,00  2,00 A"},
        {"2024-01-02 10:00", "4", "C", "MLEKO  1 x 2,00  2,00 C", "1", "MLEKO", "MLEKO  1 x 2,00  2,00 C"},
        {"2024-01-01 10:00", "2", "A", "SER GOUDA | 0,250 kg x 40,00 | 10,00A", "1", "SER GOUDA",
         "SER GOUDA\n0,250 kg x 40,00\n10,00\tA"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(state.items[3].cancelled, 1);  // the cancelled receipt has no 'H' record: number 0
    // Position 2 is invoice 7.
    EXPECT_EQ(state.items[2].isfv, 1);
}

TEST_F(GoodsListingsTest, PositionsFollowTheFilterOfTheLastGoodsSearch) {
    GoodsListState state;
    GoodsSearchInput input = Input(0, "");
    // Only byDates from the 2nd is set; cancelled lines stay off.
    input.byDates = true;
    input.firstDate = wxDateTime(2, wxDateTime::Jan, 2024);
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    wxArrayInt chosen;
    chosen.Add(Row(state, "CHLEB", 0));
    UpdatePositionsList(chosen, state, host_);
    ASSERT_EQ(state.items.size(), 1u);  // the cancelled one of the 2nd is left out
    // The one position left is receipt 5's CHLEB.
    EXPECT_EQ(state.items[0].parnumber, 5);

    // A new goods search empties the sale lines.
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    EXPECT_TRUE(state.items.empty());
}

TEST_F(GoodsListingsTest, FailedQueriesLeaveTheStateIncomplete) {
    GoodsListState state;
    GoodsSearchInput input = Input(1, "%E%");
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    wxArrayInt chosen;
    chosen.Add(Row(state, "CHLEB", 0));
    chosen.Add(Row(state, "MLEKO", 1));
    // The goods rows exist before the sale-lines cache is spoiled, so only the positions query
    // meets it.
    SpoilSaleLinesCache();

    UpdatePositionsList(chosen, state, host_);
    ASSERT_EQ(host_.shown.size(), 2u);  // one message per goods row; the search goes on
    // Both messages are the same; the first is checked in full.
    EXPECT_EQ(host_.shown[0].message, Utf8("Błąd pobierania danych - kod: 1002. "));
    EXPECT_EQ(host_.shown[0].caption, Utf8("Błąd"));
    EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_ERROR);
    EXPECT_FALSE(state.itemsComplete);
    EXPECT_TRUE(state.complete);  // the goods rows themselves are whole

    // The goods search reads the spoiled cache too: it still returns true, reports the same code
    // and leaves the state invalid, incomplete and empty.
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    EXPECT_EQ(host_.shown.back().message, Utf8("Błąd pobierania danych - kod: 1002. "));
    EXPECT_EQ(state.valid, 0);
    EXPECT_FALSE(state.complete);
    EXPECT_TRUE(state.goods.empty());
    EXPECT_TRUE(state.items.empty());
}

// The lines every listing of this medium carries below its heading.
std::vector<wxString> MediaHeader() {
    return {Utf8("        DOSTĘPNE NOŚNIKI DANYCH"), Utf8("Nośnik: 1 (Otwarty) (Załadowany)"),
            " 2024-01-01 - 2024-01-03, 1 - 3", wxString(40, '-')};
}

std::vector<wxString> Warning() {
    // The block a listing carries when its state is incomplete, between the media header and the
    // table.
    return {wxString(40, '!'), "   D A N E   N I E K O M P L E T N E ", wxString(40, '!')};
}

std::vector<wxString> Concat(std::initializer_list<std::vector<wxString>> parts) {
    // Joins the heading, media header and table pieces in the order given.
    std::vector<wxString> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(GoodsListingsTest, GoodsListingOfChosenRowsAsTextAndPdf) {
    GoodsListState state;
    GoodsSearchInput input = Input(0, "");
    // byDates over the whole medium and cancelled lines on, so the heading gains the period line
    // and CHLEB counts 5.
    input.byDates = true;
    input.withCancelled = true;
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    ListingSelection selection;
    // SER GOUDA is chosen first: the table follows the chosen order, not name order.
    ASSERT_TRUE(ChooseListingRows(state.goods.size(), Indexes({Row(state, "SER GOUDA", 0), Row(state, "CHLEB", 0)}),
                                  selection, host_));
    const auto listing = BuildGoodsListing(state, selection, host_);
    ASSERT_TRUE(listing);
    // Heading: rate A, period, unique number, cancelled documents included and chosen rows; then
    // the media header, a rule, the table header and the two rows.
    const std::vector<wxString> expected = Concat({
        {Utf8("     ZESTAWIENIE TOWARÓW W STAWKACH"), Utf8("         Sprzedaż w stawce VAT"), "Stawka VAT: A",
         "Za okres: 2024-01-01 - 2024-01-03", "Numer unikatowy: GOODS1", "       Z DOKUMENTAMI ANULOWANYMI",
         "            WYBRANE POZYCJE"},
        MediaHeader(),
        {wxString(40, '-'), "Nazwa towaru             VAT     Pozycji", wxString(40, '-'),
         "SER GOUDA                 A            1", "CHLEB                     A            5"},
    });
    EXPECT_EQ(Lines(listing->lines), Lines(expected));
    EXPECT_EQ(listing->title, Utf8("Raport sprzedaży w stawce VAT: 'A'. Nr.Unik. GOODS1"));
    EXPECT_TRUE(host_.shown.empty());

    ASSERT_TRUE(SaveReportFile(listing->lines, "towary.txt", listing->title, false, host_, kFontDescription));
    std::string text;
    // The text file is the lines alone, each ended with CR LF; the title is not written into it.
    for (const wxString& line : expected) text += std::string(line.utf8_str()) + "\r\n";
    EXPECT_EQ(ReadFileContents("towary.txt"), text);
    ASSERT_TRUE(SaveReportFile(listing->lines, "towary.PDF", listing->title, false, host_, kFontDescription));
    // PdfText gives the page text: a row, the title with its UTF-8 ż and a one-page footer.
    const std::string pdf = PdfText("towary.PDF");
    EXPECT_NE(pdf.find("SER GOUDA"), std::string::npos);
    EXPECT_NE(pdf.find("Raport sprzeda\xC5\xBCy w stawce VAT: 'A'. Nr.Unik. GOODS1"), std::string::npos);
    EXPECT_NE(pdf.find("Strona 1 z 1"), std::string::npos);
}

TEST_F(GoodsListingsTest, PositionsListingOfAllLinesAfterAFailedQueryCarriesTheWarning) {
    GoodsListState state;
    GoodsSearchInput input = Input(1, "%E%");
    input.withCancelled = true;
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    UpdatePositionsList(Indexes({Row(state, "CHLEB", 0)}), state, host_);
    ListingSelection selection;
    // Yes to the question about all rows selects all five positions as not chosen by the user, so
    // the heading has no chosen-rows line.
    host_.answers = {true};
    ASSERT_TRUE(ChooseListingRows(state.items.size(), Indexes({}), selection, host_));
    const std::vector<wxString> heading = {Utf8("     ZESTAWIENIE TOWARÓW W STAWKACH"), "             LISTA POZYCJI",
                                           Utf8("         Stawki VAT dla towarów"), "Filtr: '%E%'",
                                           "Numer unikatowy: GOODS1", "       Z DOKUMENTAMI ANULOWANYMI"};
    // The flag column marks invoice 7 with f and cancelled receipt 3 with a; each position's
    // printed line follows its data line.
    const std::vector<wxString> table = {
        Utf8("Data               Nośnik Nr.Par.PTU F,A"), "Linia paragonu                          ",
        wxString(40, '-'),
        "2024-01-01 09:00     1       1 A     ", "CHLEB  1 x 2,00  2,00 A",
        "2024-01-01 10:00     1       2 A     ", "CHLEB  1 x 2,00  2,00 A",
        "2024-01-01 11:00     1       7 A  f  ", "CHLEB  1 x 2,00  2,00 A",
        "2024-01-02 09:00     1       0 A    a", "CHLEB  1 x 2,00  2,00 A",
        "2024-01-03 09:00     1       5 A     ", "CHLEB  1 x 2,00  2,00 A",
    };
    auto listing = BuildPositionsListing(state, selection, host_);
    ASSERT_TRUE(listing);
    EXPECT_EQ(Lines(listing->lines), Lines(Concat({heading, MediaHeader(), {wxString(40, '-')}, table})));
    EXPECT_EQ(listing->title, Utf8("Raport stawek VAT dla towarów. Nr.Unik. GOODS1"));

    // The same search on an unreadable cache: what arrived (nothing) is listed under the warning,
    // and the goods listing of the rows kept carries it too.
    SpoilSaleLinesCache();
    UpdatePositionsList(Indexes({Row(state, "CHLEB", 0)}), state, host_);
    // The spoiled cache leaves no positions.
    EXPECT_TRUE(state.items.empty());
    // With no positions the choice is refused; the listing then holds the heading, media header,
    // warning, rule and only the three table-header lines.
    EXPECT_FALSE(ChooseListingRows(state.items.size(), Indexes({}), selection, host_));
    listing = BuildPositionsListing(state, selection, host_);
    ASSERT_TRUE(listing);
    EXPECT_EQ(Lines(listing->lines),
              Lines(Concat({heading, MediaHeader(), Warning(), {wxString(40, '-')},
                            {table.begin(), table.begin() + 3}})));
    // The goods search fails on the spoiled cache as well, and the goods listing built afterwards
    // carries the warning too.
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    ASSERT_TRUE(ChooseListingRows(1, Indexes({0}), selection, host_));
    listing = BuildGoodsListing(state, selection, host_);
    ASSERT_TRUE(listing);
    const std::vector<std::string> lines = Lines(listing->lines), warning = Lines(Warning());
    EXPECT_NE(std::search(lines.begin(), lines.end(), warning.begin(), warning.end()), lines.end());
}

// "Przerwij" at the start, in the middle or at the end of either listing's file, text or PDF: no
// file, or the old one as it was; the lines are made as they are written, so a stop reaches the
// write of every row.
TEST_F(GoodsListingsTest, AStopWhileAListingIsWrittenLeavesNoFileOrTheOldOne) {
    GoodsListState state;
    GoodsSearchInput input = Input(1, "%E%");
    input.withCancelled = true;
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    UpdatePositionsList(Indexes({Row(state, "CHLEB", 0)}), state, host_);
    const std::string old = "stara lista\r\n";
    // Both listings and both file formats, each with and without an older file in the way.
    for (const bool positions : {false, true}) {
        ListingSelection selection;
        const size_t rows = positions ? state.items.size() : state.goods.size();
        // Every row is chosen directly, so no question is asked.
        for (size_t i = 0; i < rows; ++i) selection.rows.Add(static_cast<int>(i));
        for (const char* fileName : {"lista.txt", "lista.pdf"}) {
            const auto write = [&](RecordingReportHost& host) {
                // Building inside the callback lets the save make the lines as it writes them,
                // through the host it hands in.
                return SaveLinesReportFile(
                    [&](ReportHost& buildHost) -> std::optional<LinesReport> {
                        auto listing = positions ? BuildPositionsListing(state, selection, buildHost)
                                                 : BuildGoodsListing(state, selection, buildHost);
                        if (!listing) return std::nullopt;
                        return LinesReport{std::move(listing->lines), listing->title, false};
                    },
                    fileName, host, kFontDescription);
            };
            RecordingReportHost whole;
            ASSERT_TRUE(write(whole));
            // The check count of an unstopped write bounds the stop points below.
            const int checks = whole.keepGoingCalls;
            ASSERT_GT(checks, static_cast<int>(rows));
            for (const bool existing : {false, true}) {
                // Stops at the first, the second, the middle and the very last check.
                for (const int stopAt : {1, 2, checks / 2, checks}) {
                    SCOPED_TRACE(std::string(fileName) + (positions ? " positions " : " goods ") +
                                 std::to_string(stopAt) + (existing ? " over an old file" : ""));
                    std::filesystem::remove(fileName);
                    // Written binary so the old content stays "stara lista\r\n" byte for byte.
                    if (existing) std::ofstream(fileName, std::ios::binary) << old;
                    RecordingReportHost host;
                    host.stopAtCall = stopAt;
                    EXPECT_FALSE(write(host));
                    // A stop leaves no new file and an older one as it was.
                    EXPECT_EQ(std::filesystem::exists(fileName), existing);
                    if (existing) {
                        EXPECT_EQ(ReadFileContents(fileName), old);
                    }
                    ASSERT_FALSE(host.shown.empty());
                    // The message names the file and says whether the old one stayed unchanged or
                    // nothing was written.
                    EXPECT_EQ(host.shown.back().message,
                              Utf8("Zapis raportu przerwany przez użytkownika: plik ") + fileName +
                                  Utf8(existing ? " pozostał bez zmian." : " nie został zapisany."));
                }
            }
        }
    }
}

TEST_F(GoodsListingsTest, ListingsWhoseMediaHeaderFailsAreWrittenWithoutIt) {
    GoodsListState state;
    GoodsSearchInput input = Input(1, "%E%");
    ASSERT_TRUE(UpdateGoodsList(input, state, host_));
    UpdatePositionsList(Indexes({Row(state, "CHLEB", 0)}), state, host_);
    ListingSelection goods, positions;
    ASSERT_TRUE(ChooseListingRows(state.goods.size(), Indexes({0}), goods, host_));
    ASSERT_TRUE(ChooseListingRows(state.items.size(), Indexes({0}), positions, host_));
    // Listings built before the damage, to compare against.
    const std::optional<GoodsListing> goodsBefore = BuildGoodsListing(state, goods, host_);
    const std::optional<GoodsListing> positionsBefore = BuildPositionsListing(state, positions, host_);
    ASSERT_TRUE(goodsBefore && positionsBefore);
    // Overwriting the register file with 4096 'x' makes the media header's read fail.
    std::ofstream(std::string(RegisterFilePath().utf8_str()), std::ios::trunc) << std::string(4096, 'x');

    // The same lines, less the media block.
    for (const bool positionsListing : {false, true}) {
        SCOPED_TRACE(positionsListing);
        host_.shown.clear();
        const std::optional<GoodsListing> listing = positionsListing ? BuildPositionsListing(state, positions, host_)
                                                                     : BuildGoodsListing(state, goods, host_);
        ASSERT_TRUE(listing);
        // One cache error per listing, yet the build still returns lines.
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_TRUE(host_.shown[0].message.StartsWith(Utf8("Błąd pamięci cache - kod: ")));
        EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_ERROR);
        std::vector<std::string> expected = Lines((positionsListing ? positionsBefore : goodsBefore)->lines);
        const std::vector<std::string> mediaHeader = Lines(MediaHeader());
        const auto block = std::search(expected.begin(), expected.end(), mediaHeader.begin(), mediaHeader.end());
        ASSERT_NE(block, expected.end());
        // Expected: the earlier listing less exactly the media block.
        expected.erase(block, block + mediaHeader.size());
        EXPECT_EQ(Lines(listing->lines), expected);
        // A text save needs no font description and succeeds on these lines.
        ASSERT_TRUE(SaveReportFile(listing->lines, "bez-nosnikow.txt", listing->title, false, host_));
    }
}

TEST(GoodsListingsCount, SaleLinesAddUpBeyondThirtyTwoBits) {
    GoodsListState state;
    for (const int count : {60000, 30000, 20000, 2147483647, 2147483647}) {
        ZDVStoragePairDesc row;
        row.ilosc = count;
        state.goods.push_back(row);
    }
    wxArrayInt first3;
    for (const int i : {0, 1, 2}) first3.Add(i);
    // 60000 + 30000 + 20000 = 110000.
    EXPECT_EQ(CountSaleLines(state, first3), 110000);
    wxArrayInt big;
    for (const int i : {3, 4, 7, -1}) big.Add(i);
    // Rows 3 and 4 add 2147483647 twice, 4294967294, past the 32-bit range; 7 and -1, outside the
    // five rows, add nothing.
    EXPECT_EQ(CountSaleLines(state, big), 4294967294LL);
}

TEST(GoodsListingsTexts, GoodsRowsShowTheirRateLetter) {
    ZDVStoragePairDesc row;
    row.towar = "CHLEB";
    row.ilosc = 123;
    row.stawka = 0;
    // The rate column is 'A' + slot: 0 gives A, 3 D, 6 G.
    EXPECT_EQ(GoodsRowTexts(row), (std::array<wxString, 3>{"CHLEB", "A", "123"}));
    row.stawka = 3;
    EXPECT_EQ(GoodsRowTexts(row)[1], "D");
    row.stawka = 6;
    EXPECT_EQ(GoodsRowTexts(row)[1], "G");
    ZDVStorageItemDesc item;
    EXPECT_EQ(PositionColumnText(item, PositionDate), "");  // an unreadable date is not formatted
}

TEST(GoodsListingLines, GoodsTableKeepsNamesOfTwentyFiveLettersOnTheirLine) {
    GoodsListState state;
    // A name up to 25 letters shares its line with rate and count; the 26-letter one gets its own
    // line and its rate and count go on the next, after 26 spaces. Index 3 is past the three rows
    // and adds nothing.
    state.goods = {GoodsRow("CHLEB", 0, 123), GoodsRow(kName25, 1, 7), GoodsRow(kName26, 6, 1234567)};
    const std::vector<wxString> expected = {
        "Nazwa towaru             VAT     Pozycji",
        "----------------------------------------",
        "CHLEB                     A          123",
        "ABCDEFGHIJKLMNOPQRSTUVWXY B            7",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "                          G      1234567",
    };
    EXPECT_EQ(Lines(GoodsListingTable(state, Indexes({0, 1, 2, 3}))), Lines(expected));
    // Header, rule and the two lines of the long name make 4.
    EXPECT_EQ(Lines(GoodsListingTable(state, Indexes({2}))).size(), 4u);
}

TEST(GoodsListingLines, PositionsTableMarksInvoicesAndCancelledLinesAndKeepsPrintedPieces) {
    GoodsListState state;
    ZDVStorageItemDesc invoice;
    invoice.volumeid = 2;
    invoice.towar = "CHLEB";
    invoice.stawka = 0;
    // Seconds are cut: 14:07:59 shows as 14:07.
    invoice.date = wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 59);
    invoice.parnumber = 1234567;
    invoice.parline = "CHLEB  1 x 2,00  2,00 A";
    invoice.isfv = 1;
    ZDVStorageItemDesc cancelled = invoice;
    // Volume 12345 and number 1234567 fill their five- and seven-wide columns.
    cancelled.volumeid = 12345;
    cancelled.stawka = 3;
    cancelled.parnumber = 8;
    cancelled.isfv = 0;
    cancelled.cancelled = 1;
    // In both texts the empty line is dropped; the table puts each remaining piece on a line of
    // its own, while the column text joins them with " | ".
    cancelled.parline = "SER\n\n\x1BW0,25 kg\nRABAT -1,00";
    state.items = {invoice, cancelled};
    const std::vector<wxString> expected = {
        Utf8("Data               Nośnik Nr.Par.PTU F,A"),
        "Linia paragonu                          ",
        "----------------------------------------",
        "2024-03-05 14:07     2 1234567 A  f  ",
        "CHLEB  1 x 2,00  2,00 A",
        "2024-03-05 14:07 12345       8 D    a",
        "SER",
        "\x1BW0,25 kg",
        "RABAT -1,00",
    };
    EXPECT_EQ(Lines(PositionsListingTable(state, Indexes({0, 1}))), Lines(expected));
    EXPECT_EQ(PositionColumnText(cancelled, PositionLine), "SER | W0,25 kg | RABAT -1,00");
}

TEST(GoodsListingLines, PositionsOfWidePrintoutsKeepEveryAmountOnThePdfPage) {
    TemporaryCurrentFolder folder(false);
    // 120 sale lines of a register printing 56 characters wide, each with its own amount; the
    // first carries the wide mark, every tenth a bold part.
    GoodsListState state;
    std::vector<std::string> amounts;
    for (int i = 0; i < 120; ++i) {
        ZDVStorageItemDesc item;
        item.date = wxDateTime(2, wxDateTime::Jan, 2024, 8, 32);
        item.parnumber = i + 1;
        // Each amount is distinct, 100,99 to 219,99, so its count among the PDF words can be
        // checked alone.
        const wxString amount = wxString::Format("%d,99", 100 + i);
        amounts.push_back(std::string(amount.utf8_str()));
        // The amount and rate letter are justified to the right of a 56-character line.
        wxString line = JustifyPair(wxString::Format("KAWA ZIARNISTA PALONA %03d 1 x %s", i, amount), amount + " A", 56);
        if (i == 0) line = "\x1B!" + line;
        if (i % 10 == 5) line = "\x1BW" + line.substr(0, 20) + "\n" + line;
        item.parline = line;
        state.items.push_back(item);
    }
    wxArrayInt all;
    for (int i = 0; i < 120; ++i) all.Add(i);
    const ReportLines lines = PositionsListingTable(state, all);
    ASSERT_TRUE(SaveLinesAsText(lines, "pozycje.txt"));
    ASSERT_TRUE(SaveLinesAsPdf(lines, "pozycje.pdf", "Raport", false, kFontDescription));

    const std::string text = ReadFileContents("pozycje.txt");
    const std::vector<PdfWord> words = PdfWords("pozycje.pdf");
    std::multiset<std::string> pdfWords;
    for (const PdfWord& word : words) {
        pdfWords.insert(word.text);
        EXPECT_LE(word.xMax, 200) << word.text;  // the right margin
        // Two columns, their text kept left of the rule 1 mm before the second one.
        EXPECT_TRUE(word.xMax < 103 || word.xMin > 104) << word.text << " " << word.xMin << "-" << word.xMax;
        EXPECT_EQ(word.text.find('\x1B'), std::string::npos);
    }
    for (const std::string& amount : amounts) {
        ASSERT_NE(text.find(amount + " A"), std::string::npos) << amount;
        EXPECT_EQ(pdfWords.count(amount), 2u) << amount;  // the price and the line's sum
    }
    // The bold part prints spaced out as on the printout, the mark and the pair themselves not at all.
    const std::string pdfText = PdfText("pozycje.pdf");
    EXPECT_NE(pdfText.find("K A W A"), std::string::npos) << pdfText.substr(0, 3000);
    // The ESC character leaves no trace in the page text.
    EXPECT_EQ(pdfText.find("001B"), std::string::npos);
}

// The lines made from the list state as the files are written give the very files of the same
// lines held whole beforehand, as the listings wrote them before; over 4,096 lines, so that the
// writers read more than one block.
TEST(GoodsListingLines, FilesOfLinesMadeAsWrittenEqualThoseOfTheLinesHeldWhole) {
    TemporaryCurrentFolder folder(false);
    GoodsListState state;
    wxArrayInt all;
    for (int i = 0; i < 2000; ++i) {
        ZDVStorageItemDesc item;
        // Minutes give each position its own time; volume moves from 1 to 2 at item 1000, every
        // eleventh item is cancelled and every fifth gains a RABAT line.
        item.date = wxDateTime(2, wxDateTime::Jan, 2024, 8, 32) + wxTimeSpan::Minutes(i);
        item.volumeid = 1 + i / 1000;
        item.parnumber = i + 1;
        item.stawka = i % 3;
        item.cancelled = i % 11 == 0;
        item.parline = wxString::Format("TOWAR %d  1 x %d,99  %d,99 A", i % 40, i % 90, i % 90);
        if (i % 5 == 0) item.parline += "\nRABAT -0,50";
        state.items.push_back(item);
        all.Add(i);
    }
    const ReportLines made = PositionsListingTable(state, all);
    wxArrayString held;
    // held copies every line of made into an array first.
    made.ForEachLine([&](const wxString& line) {
        held.Add(line);
        return true;
    });
    // 3 table-header lines, 2000 data lines, 2000 printed lines and 400 RABAT lines make 4403.
    ASSERT_GT(held.size(), 4096u);
    ASSERT_TRUE(SaveLinesAsText(made, "made.txt"));
    ASSERT_TRUE(SaveLinesAsText(held, "held.txt"));
    EXPECT_EQ(ReadFileContents("made.txt"), ReadFileContents("held.txt"));
    ASSERT_TRUE(SaveLinesAsPdf(made, "made.pdf", "Raport", false, kFontDescription));
    ASSERT_TRUE(SaveLinesAsPdf(held, "held.pdf", "Raport", false, kFontDescription));
    // Only the creation time may differ.
    const auto withoutDate = [](const std::string& pdf) {
        // Strips the creation date so two PDFs of the same lines compare byte for byte.
        return std::regex_replace(pdf, std::regex("/CreationDate \\(D:[0-9]+Z\\)"), "");
    };
    const std::string pdf = withoutDate(ReadFileContents("made.pdf"));
    // A size floor rules out two equally empty files.
    EXPECT_GT(pdf.size(), 50000u);
    // EXPECT_TRUE on == keeps a mismatch from printing two 50 kB strings.
    EXPECT_TRUE(pdf == withoutDate(ReadFileContents("held.pdf")));
}

TEST(GoodsListingLines, HeadingFollowsTheLastSearch) {
    GoodsListState state;
    state.uniqnum = "ABC12345678";
    // Rate index 2 prints as C; with searchKind still 0 the heading and title are those of a rate
    // listing.
    state.rateIndex = 2;
    EXPECT_EQ(Lines(ListingHeading(state, false, false, 0)),
              Lines(std::vector<wxString>{Utf8("     ZESTAWIENIE TOWARÓW W STAWKACH"),
                                          Utf8("         Sprzedaż w stawce VAT"), "Stawka VAT: C",
                                          "Numer unikatowy: ABC12345678"}));
    EXPECT_EQ(ListingTitle(state, 0), Utf8("Raport sprzedaży w stawce VAT: 'C'. Nr.Unik. ABC12345678"));

    state.searchKind = 1;
    state.nameFilter = " ch% ";
    state.byDates = 1;
    state.firstDate = wxDateTime(1, wxDateTime::Jan, 2024);
    state.lastDate = wxDateTime(31, wxDateTime::Jan, 2024);
    state.withCancelled = true;
    // The two flags add the positions line after the first line and the chosen-rows line at the
    // end; the filter keeps its spaces and byDates adds the period.
    EXPECT_EQ(Lines(ListingHeading(state, true, true, 0)),
              Lines(std::vector<wxString>{Utf8("     ZESTAWIENIE TOWARÓW W STAWKACH"), "             LISTA POZYCJI",
                                          Utf8("         Stawki VAT dla towarów"), "Filtr: ' ch% '",
                                          "Za okres: 2024-01-01 - 2024-01-31", "Numer unikatowy: ABC12345678",
                                          "       Z DOKUMENTAMI ANULOWANYMI", "            WYBRANE POZYCJE"}));
    EXPECT_EQ(ListingTitle(state, 0), Utf8("Raport stawek VAT dla towarów. Nr.Unik. ABC12345678"));
    // A device kind of 12 and more shows the unique number in its decimal form.
    EXPECT_EQ(ListingTitle(state, 12), Utf8("Raport stawek VAT dla towarów. Nr.Unik. ") +
                                           FormatUniqueNumber("ABC12345678", 12));
}

TEST(GoodsListingLines, ChoosingTheRowsOfAListing) {
    RecordingReportHost host;
    ListingSelection selection;
    // With no rows at all there is nothing to choose: a message and false.
    EXPECT_FALSE(ChooseListingRows(0, Indexes({}), selection, host));
    EXPECT_EQ(host.shown.back().message, "Brak pozycji do wydrukowania");
    EXPECT_EQ(host.shown.back().style, wxOK | wxICON_INFORMATION);

    // 9 is past the five rows and dropped; 3 and 1 stay in the order given.
    EXPECT_TRUE(ChooseListingRows(5, Indexes({3, 1, 9}), selection, host));
    EXPECT_EQ(selection.rows, Indexes({3, 1}));
    EXPECT_TRUE(selection.chosenByUser);

    host.shown.clear();
    // Without chosen rows the host is asked; with no answer queued the choice is refused.
    EXPECT_FALSE(ChooseListingRows(3, Indexes({}), selection, host));  // No
    EXPECT_EQ(host.shown.back().message, Utf8("Czy wydrukować wszystkie pozycje?"));
    host.answers = {true};
    // Yes selects all three and marks the selection as not chosen by the user.
    EXPECT_TRUE(ChooseListingRows(3, Indexes({}), selection, host));
    EXPECT_EQ(selection.rows, Indexes({0, 1, 2}));
    EXPECT_FALSE(selection.chosenByUser);
}

// Reading a goods' sale lines tells how many are read and stops when asked: a stop in the middle of
// a goods' lines leaves no sale line.
class GoodsListingsLongTest : public SignedMediumTest<22> {
protected:
    class ProgressHost : public RecordingReportHost {
    public:
        // Each report must be a rows step; the done counts are kept in order with the last total.
        void ShowProgress(const ReportProgress& progress) override {
            EXPECT_EQ(progress.step, ReportProgress::Step::Rows);
            read.push_back(progress.done);
            total = progress.total;
        }
        std::vector<std::int64_t> read;
        std::int64_t total = 0;
    };

    // 100 receipts of 100 lines "CHLEB" each.
    GoodsListState TenThousandLines() {
        TestMediumWriter medium(Folder() + "/medium", "LONG1", *keys_);
        medium.WriteIdentity(0);
        medium.WriteCurrent({1, 0, 1, DeviceSeconds(2024, 1, 1), 1, DeviceSeconds(2024, 1, 1)});
        DayFileWriter day;
        const std::vector<std::pair<wxString, int>> lines(100, {"CHLEB", 0});
        for (uint32_t receipt = 1; receipt <= 100; ++receipt) {
            // Receipts one minute apart from 08:01, 100 CHLEB lines at slot 0 each, so the search
            // gives one goods row.
            Document(day, DocReceipt, DeviceSeconds(2024, 1, 1, 8) + receipt * 60, receipt, lines);
        }
        medium.WriteDayFile("0001.day", day.Bytes());
        EXPECT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
        GoodsSearchInput input;
        input.uniqnum = "LONG1";
        GoodsListState state;
        RecordingReportHost host;
        EXPECT_TRUE(UpdateGoodsList(input, state, host));
        return state;
    }
};

TEST_F(GoodsListingsLongTest, SaleLinesAreCountedAsReadAndAStopLeavesNone) {
    GoodsListState state = TenThousandLines();
    ASSERT_EQ(state.goods.size(), 1u);

    ProgressHost all;
    ASSERT_TRUE(UpdatePositionsList(Indexes({0}), state, all));
    EXPECT_EQ(state.items.size(), 10000u);
    EXPECT_EQ(all.total, 10000);
    // Reports come at 0, 4096 and 8192 read lines, one per block of 4096; reaching 10000 adds
    // none.
    EXPECT_EQ(all.read, std::vector<std::int64_t>({0, 4096, 8192}));

    ProgressHost stopping;
    stopping.stopAtCall = 2;  // in the middle of the goods' lines
    EXPECT_FALSE(UpdatePositionsList(Indexes({0}), state, stopping));
    // The stop returns false, and the lines read before it are not kept.
    EXPECT_TRUE(state.items.empty());
    // A stop is not an error: no message.
    EXPECT_TRUE(stopping.shown.empty());
}

// The goods search on a shop's month: every sale line of a rate is counted once.
class GoodsListingsShopTest : public SignedMediumTest<22> {};

TEST_F(GoodsListingsShopTest, RateSearchCountsEverySaleLineOfTheRate) {
    ShopMediumOptions options;
    options.uniqueNumber = "SHOP22";
    options.days = 3;
    WriteShopMedium(Folder() + "/shop", options, *keys_);
    ASSERT_EQ(ImportMedium(Folder() + "/shop"), ResultOk);
    RecordingReportHost host;
    // All seven rate indexes, A to G.
    for (int rate = 0; rate < 7; ++rate) {
        SCOPED_TRACE(rate);
        GoodsSearchInput input;
        input.uniqnum = "SHOP22";
        input.rateIndex = rate;
        // Cancelled lines included, so every cache row of the rate counts.
        input.withCancelled = true;
        GoodsListState state;
        ASSERT_TRUE(UpdateGoodsList(input, state, host));
        wxArrayInt all;
        for (size_t i = 0; i < state.goods.size(); ++i) all.Add(static_cast<int>(i));
        wxSQLite3Database db;
        // The rows of the rate are counted straight from the sale-lines cache for comparison.
        db.Open(CacheFilePath("SHOP22", ".sq2"));
        wxSQLite3Statement count = db.PrepareStatement("SELECT count(*) FROM cache WHERE stawka = ?;");
        count.Bind(1, rate);
        EXPECT_EQ(CountSaleLines(state, all), count.ExecuteScalar());
        // Reading the positions of all rows gives exactly the counted number, each of the searched
        // rate.
        UpdatePositionsList(all, state, host);
        EXPECT_EQ(static_cast<int64_t>(state.items.size()), CountSaleLines(state, all));
        for (const ZDVStorageItemDesc& item : state.items) EXPECT_EQ(item.stawka, rate);
    }
    EXPECT_TRUE(host.shown.empty());
}

}  // namespace
