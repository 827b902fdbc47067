// The documents list's window-free fill (the state keeps its old filter and rows when a check stops
// the fill, a declined count leaves the new filter without rows, a failed query is reported) and the
// row texts of both lists (invalid dates, the currency of a stored record that cannot be read whole).

#include <gtest/gtest.h>

#include "medium/doc_type_names.h"
#include "medium/record.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/documents_list.h"
#include "reports/list_states.h"
#include "reports/print_model.h"
#include "support/recording_report_host.h"
#include "support/synthetic_cache.h"
#include "support/temporary_folder.h"

namespace {

class DocumentsListTest : public ::testing::Test {
protected:
    // SetUp registers the year before filling it with 400 synthetic documents, and points the
    // filter at it; a fill with an empty uniqnum is refused, as the first test shows.
    void SetUp() override {
        RegisterSyntheticYear("YEAR");
        FillSyntheticDocuments("YEAR", 400);
        filter.uniqnum = "YEAR";
    }

    // The cache files are written relative to the current folder, and members are built before
    // SetUp runs, so each test's cache lands in its own temporary folder.
    TemporaryCurrentFolder folder;
    // Collects every message a fill shows; tests clear it before a call whose message count they
    // check.
    RecordingReportHost host;
    DocumentsFilter filter;
};

// A first fill gives the state 400 rows; each later fill that a check stops must leave those rows
// and the old filter fields in place, and show exactly one message.
TEST_F(DocumentsListTest, AStoppedFillKeepsTheStateItDescribes) {
    DocumentListState state;
    // The callback is the count question; returning true accepts any count, so only the checks can
    // stop this fill.
    ASSERT_TRUE(FillDocumentsListState(state, filter, host, [](std::int64_t) { return true; }));
    ASSERT_EQ(state.rows.size(), 400u);
    EXPECT_EQ(state.uniqnum, "YEAR");

    // Two ways the date check stops: a first date after the last, and a range in 2020 that no
    // medium of the synthetic year covers.
    const struct {
        const char* name;
        wxDateTime first, last;
    } stops[] = {
        {"wrong order", wxDateTime(2, wxDateTime::Feb, 2013), wxDateTime(1, wxDateTime::Feb, 2013)},
        {"outside every medium", wxDateTime(1, wxDateTime::Feb, 2020), wxDateTime(2, wxDateTime::Feb, 2020)},
    };
    for (const auto& stop : stops) {
        // A copy keeps the fixture's filter as the one that produced the 400 rows; the copy's
        // kind, volume and dates must not reach the state.
        DocumentsFilter stopped = filter;
        stopped.kind = DocReceipt;
        stopped.volumeid = 2;
        stopped.byDates = true;
        stopped.firstDate = stop.first;
        stopped.lastDate = stop.last;
        host.shown.clear();
        EXPECT_FALSE(FillDocumentsListState(state, stopped, host, [](std::int64_t) { return true; })) << stop.name;
        EXPECT_EQ(host.shown.size(), 1u) << stop.name;
        EXPECT_EQ(state.rows.size(), 400u) << stop.name;
        // These are the values the first fill left, not DocReceipt, 2 and true from the stopped
        // filter.
        EXPECT_EQ(state.kind, -1) << stop.name;
        EXPECT_EQ(state.volumeid, -1) << stop.name;
        EXPECT_FALSE(state.byDates) << stop.name;
    }

    host.shown.clear();
    // An empty uniqnum is refused before any query: one message, and the state still names "YEAR".
    filter.uniqnum.clear();
    EXPECT_FALSE(FillDocumentsListState(state, filter, host, [](std::int64_t) { return true; }));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].message, wxString::FromUTF8("Wskaż kasę poprzez wybór nośnika"));
    EXPECT_EQ(state.uniqnum, "YEAR");
}

// The fixture's 400 plus 99,600 more make exactly 100,000 documents, which fill without the
// question; one more makes it come, with the count 100,001.
TEST_F(DocumentsListTest, TheCountIsAskedAboveTheLimitOnlyAndADeclineListsNothing) {
    FillSyntheticDocuments("YEAR", 100000 - 400);
    std::vector<std::int64_t> asked;
    const auto decline = [&](std::int64_t count) {
        asked.push_back(count);
        return false;
    };
    DocumentListState state;
    ASSERT_TRUE(FillDocumentsListState(state, filter, host, decline));
    // At 100,000 the declining callback is never called.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(state.rows.size(), 100000u);

    FillSyntheticDocuments("YEAR", 1);
    filter.kind = -1;
    filter.volumeid = -1;
    // A declined count still returns true: the state takes the new filter but holds no rows, and
    // no message is shown.
    ASSERT_TRUE(FillDocumentsListState(state, filter, host, decline));
    EXPECT_EQ(asked, std::vector<std::int64_t>{100001});
    EXPECT_TRUE(state.rows.empty());
    EXPECT_EQ(state.uniqnum, "YEAR");
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(DocumentsListTest, AFailedQueryIsReportedAndTheFilterKept) {
    // The cache file is replaced by text that is not a database, so the query itself fails.
    ASSERT_EQ(std::remove("cache/YEAR.sq1"), 0);
    std::FILE* broken = std::fopen("cache/YEAR.sq1", "wb");
    std::fputs("not a database, not at all", broken);
    std::fclose(broken);
    DocumentListState state;
    filter.kind = DocInvoice;
    // A failed query returns true, not false: the failure goes through the host, the rows stay
    // empty and the state holds the new kind.
    ASSERT_TRUE(FillDocumentsListState(state, filter, host, [](std::int64_t) { return true; }));
    ASSERT_FALSE(host.shown.empty());
    // Only the start is compared, since the code that follows depends on the failure.
    EXPECT_TRUE(host.shown[0].message.StartsWith(wxString::FromUTF8("Błąd pobierania danych - kod: ")));
    EXPECT_TRUE(state.rows.empty());
    EXPECT_EQ(state.kind, DocInvoice);
}

// Column texts of one row; the fourth argument switches the kind column from the document type
// name to the subtype name and lets the currency column show a currency.
TEST(DocumentListText, TextsOfBothListsWithInvalidDatesAndUnreadableRecords) {
    const ZDVDocTypeNames names;
    ZDVStorageDocDesc row;
    row.doctype = DocAdministrative;
    row.subdoctype = ReportRamReset;
    row.docnumber = 42;
    row.volumeid = 3;
    row.date = wxDateTime(5, wxDateTime::Mar, 2024, 7, 8, 9);
    // Dates show to the minute: 07:08:09 gives "07:08".
    EXPECT_EQ(DocumentListText(row, DocumentColumnDate, names, false), "2024-03-05 07:08");
    EXPECT_EQ(DocumentListText(row, DocumentColumnKind, names, false), "Dok. administracyjny");
    EXPECT_EQ(DocumentListText(row, DocumentColumnKind, names, true), "Zerowanie RAM");
    EXPECT_EQ(DocumentListText(row, DocumentColumnNumber, names, true), "42");
    EXPECT_EQ(DocumentListText(row, DocumentColumnMedium, names, true), "3");
    // An administrative row has no currency text even with the flag set.
    EXPECT_EQ(DocumentListText(row, ReportColumnCurrency, names, true), "");
    // A default wxDateTime is invalid; the date column gives an empty text instead of formatting
    // it.
    row.date = wxDateTime();
    EXPECT_EQ(DocumentListText(row, DocumentColumnDate, names, true), "");

    row.doctype = DocDailyReport;
    documentRecord record;
    record.RT = 'E';
    record.CU = "EUR";
    // A daily report keeps its currency in the record's JSON text in recdata.
    row.recdata = record.ToJsonText();
    EXPECT_EQ(DocumentListText(row, ReportColumnCurrency, names, true), "EUR");
    // With the flag false the currency column stays empty even when the record has one.
    EXPECT_EQ(DocumentListText(row, ReportColumnCurrency, names, false), "");
    // A record cut off before CU cannot be read whole, and the column gives an empty text rather
    // than part of a value.
    row.recdata = "JSON45{\"TY\":";  // breaks off before the currency
    EXPECT_EQ(DocumentListText(row, ReportColumnCurrency, names, true), "");
}

// ESC pairs are removed; a W pair sets bold and spaces out the text from the position of the last
// pair, so "SUMA \x1BWPLN" gives "SUMA P L N " and, in the third case, only Z is spaced.
TEST(PrintLineDisplayText, BoldPairsSpaceOutFromTheirPositionAndOtherPairsGo) {
    const struct {
        const char* line;
        const char* shown;
        bool bold;
    } cases[] = {
        {"SUMA \x1BWPLN", "SUMA P L N ", true},
        {"\x1B" "4A\x1B_B", "AB", false},
        {"X\x1BWY\x1B" "BZ", "XYZ ", true},  // the later pair ("B") gives the position
        {"plain", "plain", false},
    };
    for (const auto& c : cases) {
        // Reset for each case so a bold from one case cannot carry into the next.
        bool bold = false;
        EXPECT_EQ(PrintLineDisplayText(c.line, bold), c.shown) << c.line;
        EXPECT_EQ(bold, c.bold) << c.line;
    }
}

}  // namespace
