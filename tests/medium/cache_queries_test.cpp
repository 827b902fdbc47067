// The cache databases on real SQLite files in a fresh current folder per test: the creating
// statements, the filters of the four list queries (checked by the rows they select), row
// reading, count mode, the failure codes and log messages, and goods names that would break SQL
// pasted together from text.
#include <algorithm>
#include <clocale>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include "medium/storage.h"
#include "support/log_capture.h"
#include "support/synthetic_cache.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// The three cache files of cash register U1, relative to the per-test current folder: .sq1 holds
// documents, .sq2 sale lines and .sq3 reports, as the rows each fixture inserts show.
const wxString kDocuments = "cache/U1.sq1";
const wxString kSaleLines = "cache/U1.sq2";
const wxString kReports = "cache/U1.sq3";

// wxDateTime counts months from zero, hence month - 1; the time is midnight, so Day(1, 5, 2013) is
// 1 May 2013 00:00:00.
wxDateTime Day(int day, int month, int year) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year);
}

// Each call opens the file afresh, and opening a missing file creates it, which the EMPTY case
// relies on; the fixtures pass several INSERT statements in one string.
void Exec(const wxString& file, const char* sql) {
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(sql);
}

// Reduces the rows to their ids, so one vector comparison checks both which rows were selected and
// their order.
std::vector<int> Ids(const std::vector<ZDVStorageDocDesc>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) {
        ids.push_back(row.id);
    }
    return ids;
}

// The receipt numbers (parnumber) of the lines, in the order the query returned them.
std::vector<int> ReceiptNumbers(const std::vector<ZDVStorageItemDesc>& rows) {
    std::vector<int> numbers;
    for (const auto& row : rows) {
        numbers.push_back(row.parnumber);
    }
    return numbers;
}

// Keys each pair as "towar/stawka" with its count, e.g. goods ABC at rate 0 found three times
// gives {"ABC/0", 3}; utf8_string keeps Polish letters comparable as std::string literals.
std::vector<std::pair<std::string, int>> Pairs(const std::vector<ZDVStoragePairDesc>& rows) {
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& row : rows) {
        pairs.emplace_back(row.towar.utf8_string() + "/" + std::to_string(row.stawka), row.ilosc);
    }
    return pairs;
}

class CacheQueries : public ::testing::Test {
protected:
    // The lists answer only for a cash register the register holds media of.
    void SetUp() override { ASSERT_NO_THROW(RegisterSyntheticYear("U1")); }

    // Registers medium 1 of uniqnum, without cache files.
    static void RegisterWithoutFiles(const wxString& uniqnum) {
        // Only medium 1 is registered; an ASSERT failure here leaves this helper, not the calling
        // test.
        ZDVStorageVolDesc registered;
        registered.uniqnum = uniqnum;
        registered.volumeid = 1;
        ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(registered));
    }

    // Both members are constructed before SetUp runs, so the register and the cache files of SetUp
    // land in the temporary folder and every log message is captured for log.Has.
    TemporaryCurrentFolder folder;
    LogCapture log;
};

TEST_F(CacheQueries, CreatesTheThreeTablesWithTheirExactStatements) {
    // The references bind to the namespace-level paths, which outlive the array.
    const struct {
        const wxString& file;
        const char* sql;
    } expected[] = {
        {kDocuments,
         "CREATE TABLE cache ( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \tdoctype\t\tINTEGER, "
         "\tdocnumber\tINTEGER, \tdata\t\tTEXT, \tfilename\tTEXT, \toffset\t\tINTEGER, \tlength\t\tINTEGER, "
         "\tcancelled\tINTEGER \t)"},
        {kSaleLines,
         "CREATE TABLE cache ( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \ttowar\t\tTEXT, "
         "\tstawka\t\tINTEGER, \tdata\t\tTEXT, \tparnumber\tINTEGER, \tparline\t\tTEXT, \tfilename\tTEXT, "
         "\tisfv\t\tINTEGER, \tcancelled\tINTEGER \t)"},
        {kReports,
         "CREATE TABLE cache ( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \tdoctype\t\tINTEGER, "
         "\tsubdoctype\tINTEGER, \tdocnumber\tINTEGER, \tdata\t\tTEXT, \tfilename\tTEXT, \toffset\t\tINTEGER, "
         "\tlength\t\tINTEGER, \trecdata\t\tTEXT, \trectxt\t\tTEXT \t)"},
    };
    // SetUp's synthetic year has already created the files; sqlite_master keeps the creating text
    // exactly as given, tabs and spaces included, so any change to a statement fails here.
    for (const auto& file : expected) {
        wxSQLite3Database db;
        db.Open(file.file);
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT sql FROM sqlite_master WHERE name='cache';");
        // The file name is streamed so a failure names the cache; a missing table stops the test
        // before GetString is read.
        ASSERT_TRUE(rows.NextRow()) << file.file;
        EXPECT_EQ(wxString(file.sql), rows.GetString(0));
    }

    // Existing tables are used as they are.
    Exec(kDocuments, "INSERT INTO cache (volumeid) VALUES (7);");
    // A count of 1 afterwards proves the table was neither dropped nor recreated.
    EXPECT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("U1"));
    wxSQLite3Database db;
    db.Open(kDocuments);
    EXPECT_EQ(1, db.ExecuteScalar("SELECT count(*) FROM cache;"));
}

TEST_F(CacheQueries, CreateDBFileFailures) {
    // An invalid creating statement is reported with the open-error code, and the warning names
    // the function.
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::CreateDBFile("U2", ".sq1", "CREATE TABLE cache (;"));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "Blad tworzenia tabeli cache:  ", "ZDVStorage::CreateDBFile"));
    fs::create_directory("cache/DIR.sq1");  // a folder where the file should be
    // The .sq1 path is a folder, so the first of the three files fails.
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::CreateCacheFiles("DIR"));
    EXPECT_FALSE(fs::exists("cache/DIR.sq2"));  // stopped at the first failure
}

class DocumentQueries : public CacheQueries {
protected:
    // The base SetUp runs first so the register exists before rows go in; ids 2 and 4 sit one
    // second before and exactly at the edges of 1 May, and id 3 is the only cancelled row.
    void SetUp() override {
        CacheQueries::SetUp();
        // id, volumeid, doctype, docnumber, data, filename, offset, length, cancelled; not in date order.
        Exec(kDocuments,
             "INSERT INTO cache VALUES (1, 1, 1, 11, '2013-05-01 00:00:00', 'U1/0001.day', 10, 20, 0);"
             "INSERT INTO cache VALUES (2, 1, 2, 12, '2013-04-30 23:59:59', 'U1/0001.day', 30, 40, 0);"
             "INSERT INTO cache VALUES (3, 2, 1, 13, '2013-05-01 23:59:59', 'U1/0002.day', 50, 60, 1);"
             "INSERT INTO cache VALUES (4, 2, 1, 14, '2013-05-02 00:00:00', 'U1/0003.day', 70, 80, 0);"
             "INSERT INTO cache VALUES (5, 1, 3, 15, '2013-05-01 12:00:00', 'U1/0002.day', 90, 99, 0);");
    }

    // count is preset to -5: with count mode off it must stay untouched, and the rows come only
    // from this call since the vector starts empty.
    std::vector<int> Documents(bool useDates, wxDateTime from, wxDateTime to, int doctype, int volumeid) {
        std::vector<ZDVStorageDocDesc> rows;
        int count = -5;
        EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentList("U1", from, to, useDates, doctype, volumeid, false, rows,
                                                        count));
        EXPECT_EQ(-5, count);
        return Ids(rows);
    }
};

TEST_F(DocumentQueries, FiltersSelectTheirRows) {
    // none is an invalid wxDateTime, passed where the date filter is off.
    const wxDateTime may1 = Day(1, 5, 2013), may2 = Day(2, 5, 2013), none;
    // No filter: every row, in order of date.
    EXPECT_EQ((std::vector<int>{2, 1, 5, 3, 4}), Documents(false, none, none, -1, -1));
    // Medium 2 holds ids 3 and 4, still in date order.
    EXPECT_EQ((std::vector<int>{3, 4}), Documents(false, none, none, -1, 2));
    // Type 1 gives ids 1, 3, 4 (1 May 00:00, 1 May 23:59:59, 2 May 00:00); the cancelled id 3 is
    // still listed.
    EXPECT_EQ((std::vector<int>{1, 3, 4}), Documents(false, none, none, 1, -1));
    // A one-day range is the whole day.
    EXPECT_EQ((std::vector<int>{1, 5, 3}), Documents(true, may1, may1, -1, -1));
    // Dates, type and medium together; a wrong placeholder order would select nothing here.
    EXPECT_EQ((std::vector<int>{3, 4}), Documents(true, may1, may2, 1, 2));
    // Narrowing the same filters to 1 May drops id 4, dated 2 May 00:00.
    EXPECT_EQ((std::vector<int>{3}), Documents(true, may1, may1, 1, 2));
    // A range whose start is after its end selects nothing; the ends are not swapped.
    EXPECT_TRUE(Documents(true, may2, may1, -1, -1).empty());
    // The time of day of the range ends does not narrow the days.
    EXPECT_EQ((std::vector<int>{1, 5, 3}), Documents(true, wxDateTime(1, wxDateTime::May, 2013, 23, 0),
                                                     wxDateTime(1, wxDateTime::May, 2013, 1, 0), -1, -1));
}

TEST_F(DocumentQueries, ReadsEveryFieldAndNullsAsUnset) {
    // Only id is given, so every other column of row 6 is NULL.
    Exec(kDocuments, "INSERT INTO cache (id) VALUES (6);");
    // The vector starts with one default row; the list appends to what the caller passes.
    std::vector<ZDVStorageDocDesc> rows(1);
    int count = 0;
    ASSERT_EQ(ResultOk, ZDVStorage::GetDocumentList("U1", {}, {}, false, -1, -1, false, rows, count));
    // One caller row plus the six cache rows gives 7.
    ASSERT_EQ(7u, rows.size());
    EXPECT_EQ(-1, rows[0].id);  // the caller's row stays first
    const ZDVStorageDocDesc& nulls = rows[1];  // NULL data sorts first
    EXPECT_EQ(6, nulls.id);
    // Read NULLs become -1 even for docnumber, offset, length and cancelled, whose defaults are 0,
    // so reading sets each field rather than leaving the default.
    EXPECT_EQ(-1, nulls.volumeid);
    EXPECT_EQ(-1, nulls.doctype);
    EXPECT_EQ(-1, nulls.docnumber);
    EXPECT_EQ(-1, nulls.offset);
    EXPECT_EQ(-1, nulls.length);
    EXPECT_EQ(-1, nulls.cancelled);
    EXPECT_FALSE(nulls.date.IsValid());
    EXPECT_TRUE(nulls.filename.empty());

    // In date order the rows are 6, 2, 1, 5, 3, 4 after the caller's row, so rows[5] is id 3.
    const ZDVStorageDocDesc& third = rows[5];
    EXPECT_EQ(3, third.id);
    EXPECT_EQ(2, third.volumeid);
    EXPECT_EQ(1, third.doctype);
    EXPECT_EQ(13, third.docnumber);
    EXPECT_EQ(wxDateTime(1, wxDateTime::May, 2013, 23, 59, 59), third.date);
    EXPECT_EQ("U1/0002.day", third.filename);
    EXPECT_EQ(50, third.offset);
    EXPECT_EQ(60, third.length);
    EXPECT_EQ(1, third.cancelled);
    // Columns the documents table lacks keep the row defaults.
    EXPECT_EQ(-1, third.subdoctype);
    EXPECT_TRUE(third.recdata.empty() && third.rectxt.empty());
    // The rows of one day file share its name; the others keep their own.
    const ZDVStorageDocDesc& fifth = rows[4];
    // Id 5 is in the same day file as id 3, U1/0002.day.
    ASSERT_EQ(5, fifth.id);
    // Equal addresses of Text() mean both rows hold one shared stored text, not two equal copies.
    EXPECT_EQ(&third.filename.Text(), &fifth.filename.Text());
    // rows[2] is id 2, from U1/0001.day.
    EXPECT_EQ("U1/0001.day", rows[2].filename);
    EXPECT_NE(&third.filename.Text(), &rows[2].filename.Text());
}

TEST_F(DocumentQueries, CountOnlyWritesCountAndNoRows) {
    // The two default rows must survive: count mode writes only the count.
    std::vector<ZDVStorageDocDesc> rows(2);
    int count = -5;
    // On 1 May, medium 1 holds ids 1 and 5; id 3 is in medium 2, so the count is 2.
    ASSERT_EQ(ResultOk, ZDVStorage::GetDocumentList("U1", Day(1, 5, 2013), Day(1, 5, 2013), true, -1, 1, true, rows,
                                                    count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(2u, rows.size());
    // No type-2 document is in medium 2; count becomes 0, so it is overwritten, not added to the
    // earlier 2.
    ASSERT_EQ(ResultOk, ZDVStorage::GetDocumentList("U1", {}, {}, false, 2, 2, true, rows, count));
    EXPECT_EQ(0, count);
}

TEST_F(DocumentQueries, FailuresGive1002AndLog) {
    std::vector<ZDVStorageDocDesc> rows;
    int count = -5;
    // A registered cash register without cache files, and a unique number that would name a file
    // outside the cache folder: nothing is opened or created. (The register holds a medium of each
    // cash register here: one it does not hold lists nothing, whatever its files.)
    for (const char* uniqnum : {"NONE", "EMPTY", "DIR"}) RegisterWithoutFiles(uniqnum);
    // The folder starts empty, so its staying empty proves no file was created through the
    // relative name.
    fs::create_directory("elsewhere");
    for (const char* uniqnum : {"NONE", "../elsewhere/x", "..", ""}) {
        SCOPED_TRACE(uniqnum);
        // Count mode is on, yet a failure leaves count at -5.
        EXPECT_EQ(ResultDatabaseOpenError,
                  ZDVStorage::GetDocumentList(uniqnum, {}, {}, false, -1, -1, true, rows, count));
        EXPECT_EQ(-5, count);
    }
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Nie mozna utworzyc/otworzyc pliku bazy danych: ",
                        "ZDVStorage::GetDocumentList"));
    // A missing cache file is not created by a list query.
    EXPECT_FALSE(fs::exists("cache/NONE.sq1"));
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    // A file without the table.
    Exec("cache/EMPTY.sq1", "CREATE TABLE other (x);");
    EXPECT_EQ(ResultDatabaseOpenError,
              ZDVStorage::GetDocumentList("EMPTY", {}, {}, false, -1, -1, true, rows, count));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad kwerendy SELECT:  ", "ZDVStorage::GetDocumentList"));
    // An invalid date with the date filter on.
    EXPECT_EQ(ResultDatabaseOpenError,
              ZDVStorage::GetDocumentList("U1", wxDateTime(), Day(1, 5, 2013), true, -1, -1, false, rows, count));
    // The date check fails before any row is read, so rows, empty before, stays empty.
    EXPECT_TRUE(rows.empty());
    // A file that cannot be opened.
    fs::create_directory("cache/DIR.sq3");
    // The reports list fails the same way when its .sq3 path is a folder.
    EXPECT_EQ(ResultDatabaseOpenError,
              ZDVStorage::GetDocumentReportsList("DIR", {}, {}, false, 0, 0, false, -1, -1, false, rows, count));
    // Only the message prefix is checked.
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: ", "ZDVStorage::GetDocumentReportsList"));
}

class ReportQueries : public CacheQueries {
protected:
    void SetUp() override {
        // Ids 1, 3 and 4 are daily reports (doctype 3, subtype 0) numbered 100 to 102; id 2 is a
        // rate-change report (subtype 1) in medium 1.
        CacheQueries::SetUp();
        // id, volumeid, doctype, subdoctype, docnumber, data, filename, offset, length, recdata, rectxt
        Exec(kReports,
             "INSERT INTO cache VALUES (1, 1, 3, 0, 100, '2013-05-01 23:50:00', 'U1/0100.day', 5, 6, 'JSON0C{}', "
             "'RAPORT DOBOWY\n');"
             "INSERT INTO cache VALUES (2, 1, 0, 1, 0, '2013-05-02 08:00:00', 'U1/0101.day', 7, 8, 'JSON46{}', '');"
             "INSERT INTO cache VALUES (3, 2, 3, 0, 101, '2013-05-02 23:50:00', 'U1/0101.day', 9, 10, '', '');"
             "INSERT INTO cache VALUES (4, 2, 3, 0, 102, '2013-05-03 23:50:00', 'U1/0102.day', 11, 12, '', '');");
    }

    // The helper's arguments are in a different order from GetDocumentReportsList: useDates before
    // the dates, and useNumbers before the number range.
    std::vector<int> Reports(bool useDates, wxDateTime from, wxDateTime to, bool useNumbers, int numFrom, int numTo,
                             int subdoctype, int volumeid) {
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentReportsList("U1", from, to, useDates, numFrom, numTo, useNumbers,
                                                               subdoctype, volumeid, false, rows, count));
        return Ids(rows);
    }
};

TEST_F(ReportQueries, FiltersSelectTheirRows) {
    const wxDateTime none;
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Reports(false, none, none, false, 0, 0, -1, -1));
    // Numbers 101 to 102 give ids 3 and 4; the range includes both ends.
    EXPECT_EQ((std::vector<int>{3, 4}), Reports(false, none, none, true, 101, 102, -1, -1));
    EXPECT_EQ((std::vector<int>{2}), Reports(false, none, none, false, 0, 0, ReportVatRateChange, -1));
    // Every filter at once: dates, numbers, subtype and medium in placeholder order.
    EXPECT_EQ((std::vector<int>{3}),
              Reports(true, Day(2, 5, 2013), Day(3, 5, 2013), true, 100, 101, ReportDaily, 2));
    // A reversed number range selects nothing.
    EXPECT_TRUE(Reports(false, none, none, true, 102, 101, -1, -1).empty());

    int count = 0;
    std::vector<ZDVStorageDocDesc> rows;
    // In count mode, 2–3 May daily reports are ids 3 and 4; id 2 is of the other subtype, so the
    // count is 2.
    ASSERT_EQ(ResultOk, ZDVStorage::GetDocumentReportsList("U1", Day(2, 5, 2013), Day(3, 5, 2013), true, 0, 0, false,
                                                           ReportDaily, -1, true, rows, count));
    EXPECT_EQ(2, count);
}

TEST_F(ReportQueries, ReadsReportFields) {
    std::vector<ZDVStorageDocDesc> rows;
    int count = 0;
    // The number range 100–100 picks id 1 alone.
    ASSERT_EQ(ResultOk,
              ZDVStorage::GetDocumentReportsList("U1", {}, {}, false, 100, 100, true, -1, -1, false, rows, count));
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(1, rows[0].volumeid);
    EXPECT_EQ(3, rows[0].doctype);
    EXPECT_EQ(ReportDaily, rows[0].subdoctype);
    EXPECT_EQ(100, rows[0].docnumber);
    // The reports table has no cancelled column; the row shows 0.
    EXPECT_EQ(0, rows[0].cancelled);
    EXPECT_EQ("JSON0C{}", rows[0].recdata);
    EXPECT_EQ("RAPORT DOBOWY\n", rows[0].rectxt);
    EXPECT_EQ(5, rows[0].offset);
    EXPECT_EQ(6, rows[0].length);
}

class SaleLineQueries : public CacheQueries {
protected:
    void SetUp() override {
        // ABC at rate 0 has three lines (id 3 cancelled, id 2 an invoice line), ABC also appears
        // once at rate 1, and the two apostrophe names in medium 2 differ only in a percent sign
        // versus X.
        CacheQueries::SetUp();
        // id, volumeid, towar, stawka, data, parnumber, parline, filename, isfv, cancelled
        Exec(kSaleLines,
             "INSERT INTO cache VALUES (1, 1, 'ABC', 0, '2013-05-02 10:00:00', 7, 'ABC 1x2', 'U1/2.day', 0, 0);"
             "INSERT INTO cache VALUES (2, 1, 'ABC', 0, '2013-05-01 10:00:00', 9, 'ABC 1x2', 'U1/1.day', 1, 0);"
             "INSERT INTO cache VALUES (3, 1, 'ABC', 0, '2013-05-01 10:00:00', 8, 'ABC 1x2', 'U1/1.day', 0, 1);"
             "INSERT INTO cache VALUES (4, 1, 'ABC', 1, '2013-05-01 11:00:00', 10, 'ABC', 'U1/1.day', 0, 0);"
             "INSERT INTO cache VALUES (5, 1, 'ABD', 0, '2013-05-03 11:00:00', 11, 'ABD', 'U1/3.day', 0, 0);"
             "INSERT INTO cache VALUES (6, 1, 'XAB', 0, '2013-05-01 12:00:00', 12, 'XAB', 'U1/1.day', 0, 0);"
             "INSERT INTO cache VALUES (7, 2, 'A''B 50%', 0, '2013-05-01 12:00:00', 13, '', 'U1/1.day', 0, 0);"
             "INSERT INTO cache VALUES (8, 2, 'A''B 50X', 0, '2013-05-01 12:00:00', 14, '', 'U1/1.day', 0, 0);");
    }

    // The pairs are sorted here because their order is not under test.
    std::vector<std::pair<std::string, int>> PairList(const wxString& towar, int stawka, int searchMode,
                                                      bool withCancelled, bool useDates = false,
                                                      wxDateTime from = {}, wxDateTime to = {}) {
        std::vector<ZDVStoragePairDesc> rows;
        EXPECT_EQ(ResultOk,
                  ZDVStorage::GetPairList("U1", from, to, towar, stawka, searchMode, withCancelled, rows, useDates));
        std::vector<std::pair<std::string, int>> pairs = Pairs(rows);
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    std::vector<int> Items(const wxString& towar, int stawka, bool withCancelled, bool useDates = false,
                           wxDateTime from = {}, wxDateTime to = {}) {
        std::vector<ZDVStorageItemDesc> rows;
        EXPECT_EQ(ResultOk, ZDVStorage::GetItemsList("U1", from, to, towar, stawka, withCancelled, rows, useDates));
        return ReceiptNumbers(rows);
    }
};

using Pair = std::pair<std::string, int>;

TEST_F(SaleLineQueries, PairListByNamePattern) {
    // Mode 1 takes the name as a pattern, upper-casing it to match ABC and ABD but not XAB; rate 5
    // is ignored, since both rates 0 and 1 appear. With the cancelled lines, ABC/0 counts 3.
    EXPECT_EQ((std::vector<Pair>{{"ABC/0", 3}, {"ABC/1", 1}, {"ABD/0", 1}}), PairList("ab%", 5, 1, true));
    // Without the cancelled line id 3, ABC/0 counts 2.
    EXPECT_EQ((std::vector<Pair>{{"ABC/0", 2}, {"ABC/1", 1}, {"ABD/0", 1}}), PairList("ab%", 5, 1, false));
    EXPECT_EQ((std::vector<Pair>{{"ABC/0", 3}, {"ABC/1", 1}}), PairList("abc", 5, 1, true));  // whole names
    // On 1 May, ABC/0 has ids 2 and 3 (id 1 is dated 2 May), ABD is dated 3 May, and the A'B names
    // do not contain "AB".
    EXPECT_EQ((std::vector<Pair>{{"ABC/0", 2}, {"ABC/1", 1}, {"XAB/0", 1}}),
              PairList("%AB%", 5, 1, true, true, Day(1, 5, 2013), Day(1, 5, 2013)));
}

TEST_F(SaleLineQueries, PolishNamesAreFoundWhateverTheLocale) {
    // The import keeps names upper-cased; the search upper-cases the user's pattern the same way,
    // also where the C library's locale knows no Polish letters.
    Exec(kSaleLines, "INSERT INTO cache VALUES (9, 1, '\xC5\xBB\xC3\x93\xC5\x81TY SER', 3,"  // ŻÓŁTY SER
                     " '2013-05-04 10:00:00', 15, '', 'U1/4.day', 0, 0);");
    // The previous locale name is copied into a std::string because the pointer setlocale returns
    // may not survive the next call.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    const std::vector<Pair> found = PairList(wxString::FromUTF8("żółty%"), 0, 1, true);
    // The locale is restored before the check so a failure cannot leave it changed for later
    // tests.
    std::setlocale(LC_CTYPE, previous.c_str());
    EXPECT_EQ((std::vector<Pair>{{"ŻÓŁTY SER/3", 1}}), found);
}

TEST_F(SaleLineQueries, PairListBySlot) {
    // Mode 2 with an empty name and rate 0 lists every goods at that rate.
    EXPECT_EQ((std::vector<Pair>{{"A'B 50%/0", 1}, {"A'B 50X/0", 1}, {"ABC/0", 3}, {"ABD/0", 1}, {"XAB/0", 1}}),
              PairList("", 0, 2, true));
    // Mode 0 with rate 1 finds the one rate-1 goods.
    EXPECT_EQ((std::vector<Pair>{{"ABC/1", 1}}), PairList("", 1, 0, true));
    EXPECT_EQ((std::vector<Pair>{{"ABD/0", 1}}), PairList("ABD", 0, 2, true));
    // On 2 May without cancelled lines, only id 1 remains.
    EXPECT_EQ((std::vector<Pair>{{"ABC/0", 1}}), PairList("", 0, 2, false, true, Day(2, 5, 2013), Day(2, 5, 2013)));
}

TEST_F(SaleLineQueries, ItemsListOrderAndFilters) {
    // Same time: the receipt number decides.
    EXPECT_EQ((std::vector<int>{8, 9, 7}), Items("ABC", 0, true));
    // Dropping the cancelled id 3 removes receipt 8.
    EXPECT_EQ((std::vector<int>{9, 7}), Items("ABC", 0, false));
    EXPECT_EQ((std::vector<int>{10}), Items("ABC", 1, true));
    EXPECT_TRUE(Items("abc", 0, true).empty());  // compared exactly
    EXPECT_TRUE(Items("AB%", 0, true).empty());
    // From 2 to 3 May only id 1 is ABC; the 3 May line is ABD.
    EXPECT_EQ((std::vector<int>{7}), Items("ABC", 0, true, true, Day(2, 5, 2013), Day(3, 5, 2013)));

    std::vector<ZDVStorageItemDesc> rows;
    ASSERT_EQ(ResultOk, ZDVStorage::GetItemsList("U1", {}, {}, "ABC", 0, true, rows, false));
    ASSERT_EQ(3u, rows.size());
    // rows[1] is receipt 9, id 2, the only invoice line.
    const ZDVStorageItemDesc& invoiceLine = rows[1];
    EXPECT_EQ(1, invoiceLine.volumeid);
    EXPECT_EQ("ABC", invoiceLine.towar);
    EXPECT_EQ(0, invoiceLine.stawka);
    EXPECT_EQ(wxDateTime(1, wxDateTime::May, 2013, 10, 0, 0), invoiceLine.date);
    EXPECT_EQ("ABC 1x2", invoiceLine.parline);
    EXPECT_EQ("U1/1.day", invoiceLine.filename);
    EXPECT_EQ(1, invoiceLine.isfv);
    EXPECT_EQ(0, invoiceLine.cancelled);
    EXPECT_EQ(1, rows[0].cancelled);
    // The lines of the next goods, appended, share the day-file names that the first query met.
    ASSERT_EQ(ResultOk, ZDVStorage::GetItemsList("U1", {}, {}, "XAB", 0, true, rows, false));
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ("U1/1.day", rows[3].filename);
    // XAB's line is in U1/1.day, met by the first query, and shares that stored text.
    EXPECT_EQ(&rows[1].filename.Text(), &rows[3].filename.Text());
}

// A name holding an apostrophe or a percent sign selects exactly the rows it names.
TEST_F(SaleLineQueries, GoodsNamesAreNeverPartOfTheStatement) {
    // The exact name with its percent sign selects id 7 (receipt 13) and not the 50X line.
    EXPECT_EQ((std::vector<int>{13}), Items("A'B 50%", 0, true));
    EXPECT_EQ((std::vector<Pair>{{"A'B 50%/0", 1}, {"A'B 50X/0", 1}}), PairList("a'b%", 0, 1, true));
    // Mode 2 also takes the name as a pattern here, so A'B% matches both names.
    EXPECT_EQ((std::vector<Pair>{{"A'B 50%/0", 1}, {"A'B 50X/0", 1}}), PairList("A'B%", 0, 2, true));
    // Text built to change a pasted statement matches no goods.
    EXPECT_TRUE(PairList("' OR 1=1 --", 0, 1, true).empty());
}

TEST_F(SaleLineQueries, FailuresGive1002AndLog) {
    std::vector<ZDVStorageItemDesc> items;
    std::vector<ZDVStoragePairDesc> pairs;
    RegisterWithoutFiles("NONE");
    // A registered register with no .sq2 fails and creates no file.
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::GetItemsList("NONE", {}, {}, "ABC", 0, true, items, false));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Nie mozna utworzyc/otworzyc pliku bazy danych: ",
                        "ZDVStorage::GetItemsList"));
    EXPECT_FALSE(fs::exists("cache/NONE.sq2"));
    // An invalid start date with the date filter on (the last argument) is logged as a SELECT
    // error.
    EXPECT_EQ(ResultDatabaseOpenError,
              ZDVStorage::GetPairList("U1", {}, Day(1, 5, 2013), "ABC", 0, 1, true, pairs, true));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad kwerendy SELECT:  ", "ZDVStorage::GetPairList"));
}

}  // namespace
