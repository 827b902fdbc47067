// The plans of the list statements on caches with their indexes: every filtered list searches an
// index instead of scanning its table, and the documents, reports and sale-line lists come in
// index order without a sort. A change to a statement or an index that falls back to a scan fails
// here, not only in a benchmark.
#include <string>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_list_statements.h"
#include "medium/cache_schema.h"
#include "medium/storage.h"
#include "support/synthetic_cache.h"
#include "support/temporary_folder.h"

namespace {

// The plan's detail lines, one per line.
std::string Plan(const char* file, const ListStatement& query) {
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open(file, &db));
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "EXPLAIN QUERY PLAN " + query.sql;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr)) << sqlite3_errmsg(db);
    wxString error;
    EXPECT_TRUE(BindListStatement(statement, query, error)) << error;
    std::string plan;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        plan += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
        plan += "\n";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return plan;
}

class CacheQueryPlans : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(RegisterSyntheticYear("U1"));
        const struct {
            const char* file;
            CacheKind kind;
        } caches[] = {{"cache/U1.sq1", CacheKind::Documents},
                      {"cache/U1.sq2", CacheKind::SaleLines},
                      {"cache/U1.sq3", CacheKind::Reports}};
        for (const auto& cache : caches) {
            sqlite3* db = nullptr;
            ASSERT_EQ(SQLITE_OK, sqlite3_open(cache.file, &db));
            EXPECT_EQ(SQLITE_OK, CreateCacheIndexes(db, "main", cache.kind));
            sqlite3_close(db);
        }
    }

    TemporaryCurrentFolder folder;
};

const wxDateTime kFrom(1, wxDateTime::Jun, 2013);
const wxDateTime kTo(30, wxDateTime::Jun, 2013);
const wxDateTime kNone;

TEST_F(CacheQueryPlans, FilteredListsSearchAnIndexInOrder) {
    const struct {
        const char* what;
        const char* file;
        ListStatement query;
        const char* index;  // the index the plan must search
    } cases[] = {
        {"documents by dates", "cache/U1.sq1", DocumentListStatement(kFrom, kTo, true, -1, -1, false), "cache_by_date"},
        {"documents by type", "cache/U1.sq1", DocumentListStatement(kNone, kNone, false, 1, -1, false), "cache_by_type"},
        {"documents by medium", "cache/U1.sq1", DocumentListStatement(kNone, kNone, false, -1, 2, false),
         "cache_by_medium"},
        {"documents by dates, type and medium", "cache/U1.sq1", DocumentListStatement(kFrom, kTo, true, 1, 2, false),
         "cache_by_"},
        {"documents counted by dates", "cache/U1.sq1", DocumentListStatement(kFrom, kTo, true, -1, -1, true),
         "cache_by_date"},
        {"reports by dates", "cache/U1.sq3", ReportListStatement(kFrom, kTo, true, 0, 0, false, -1, -1, false),
         "cache_by_date"},
        // The sale lines of one goods come from one index alone, without a visit to the table.
        {"sale lines of one goods", "cache/U1.sq2", ItemsListStatement(kNone, kNone, "MLEKO", 1, false, false),
         "COVERING INDEX cache_by_goods_lines"},
        {"sale lines of one goods by dates", "cache/U1.sq2", ItemsListStatement(kFrom, kTo, "MLEKO", 1, true, true),
         "COVERING INDEX cache_by_goods_lines"},
        {"goods by name pattern", "cache/U1.sq2", PairListStatement(kNone, kNone, "ml%", 0, 1, true, false),
         "cache_by_goods"},
        {"goods by Polish name pattern", "cache/U1.sq2",
         PairListStatement(kFrom, kTo, wxString::FromUTF8("ŻÓŁTY%"), 0, 1, false, true), "cache_by_goods"},
        // The goods of a rate come from one index alone, in the order of their grouping.
        {"goods by rate", "cache/U1.sq2", PairListStatement(kNone, kNone, "", 3, 0, false, false),
         "COVERING INDEX cache_by_rate_goods"},
        {"goods by rate with the cancelled", "cache/U1.sq2", PairListStatement(kNone, kNone, "", 3, 0, true, false),
         "COVERING INDEX cache_by_rate_goods"},
        {"goods by rate and name by dates", "cache/U1.sq2", PairListStatement(kFrom, kTo, "ML%", 3, 0, false, true),
         "COVERING INDEX cache_by_rate_goods"},
    };
    for (const auto& c : cases) {
        const std::string plan = Plan(c.file, c.query);
        EXPECT_NE(std::string::npos, plan.find(std::string("SEARCH cache USING ")))
            << c.what << ":\n" << plan;
        EXPECT_NE(std::string::npos, plan.find(c.index)) << c.what << ":\n" << plan;
        const bool grouped = c.query.sql.find("GROUP BY") != std::string::npos;
        if (!grouped || std::string(c.index).find("rate_goods") != std::string::npos) {
            EXPECT_EQ(std::string::npos, plan.find("TEMP B-TREE")) << c.what << ":\n" << plan;
        }
    }
}

TEST_F(CacheQueryPlans, UnfilteredListsReadTheDateIndexWithoutSorting) {
    for (const char* file : {"cache/U1.sq1", "cache/U1.sq3"}) {
        const ListStatement query = std::string(file).back() == '1'
                                        ? DocumentListStatement(kNone, kNone, false, -1, -1, false)
                                        : ReportListStatement(kNone, kNone, false, 0, 0, false, -1, -1, false);
        const std::string plan = Plan(file, query);
        EXPECT_NE(std::string::npos, plan.find("cache_by_date")) << file << ":\n" << plan;
        EXPECT_EQ(std::string::npos, plan.find("TEMP B-TREE")) << file << ":\n" << plan;
    }
}

// A cache written before the indexes existed gains them with its first list query and answers
// the same rows.
TEST_F(CacheQueryPlans, AnOlderCacheGainsItsIndexesOnFirstQuery) {
    ASSERT_NO_THROW(RegisterSyntheticYear("OLD"));
    {
        wxSQLite3Database db;
        db.Open("cache/OLD.sq1");
        db.ExecuteUpdate("INSERT INTO cache (volumeid, doctype, data) VALUES (1, 1, '2013-06-02 10:00:00');");
        EXPECT_EQ(0, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type = 'index';"));
    }
    std::vector<ZDVStorageDocDesc> rows;
    int count = 0;
    ASSERT_EQ(ResultOk, ZDVStorage::GetDocumentList("OLD", kFrom, kTo, true, -1, -1, false, rows, count));
    EXPECT_EQ(1u, rows.size());
    wxSQLite3Database db;
    db.Open("cache/OLD.sq1");
    EXPECT_EQ(3, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type = 'index';"));
}

// A sale-lines cache with the indexes of earlier versions gets the ones that replace them.
TEST_F(CacheQueryPlans, AnOlderSaleLinesCacheTradesItsIndexes) {
    ASSERT_NO_THROW(RegisterSyntheticYear("OLD"));
    {
        wxSQLite3Database db;
        db.Open("cache/OLD.sq2");
        db.ExecuteUpdate("CREATE INDEX cache_by_goods ON cache (towar COLLATE NOCASE, stawka, data, parnumber);");
        db.ExecuteUpdate("CREATE INDEX cache_by_rate ON cache (stawka, towar COLLATE NOCASE);");
        db.ExecuteUpdate("INSERT INTO cache (volumeid, towar, stawka, cancelled) VALUES (1, 'MLEKO', 0, 0);");
    }
    std::vector<ZDVStoragePairDesc> rows;
    ASSERT_EQ(ResultOk, ZDVStorage::GetPairList("OLD", kNone, kNone, "", 0, 0, false, rows, false));
    EXPECT_EQ(1u, rows.size());
    wxSQLite3Database db;
    db.Open("cache/OLD.sq2");
    EXPECT_EQ(2, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name IN "
                                  "('cache_by_rate_goods', 'cache_by_goods_lines');"));
    EXPECT_EQ(0, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name IN "
                                  "('cache_by_rate', 'cache_by_goods');"));
}

// A cache that has every current index and still one they replace loses that one too.
TEST_F(CacheQueryPlans, ARetiredIndexBesideTheCurrentOnesIsDropped) {
    ASSERT_NO_THROW(RegisterSyntheticYear("OLD"));
    {
        wxSQLite3Database db;
        db.Open("cache/OLD.sq2");
        for (const std::string& sql : CacheIndexStatements("main", CacheKind::SaleLines)) db.ExecuteUpdate(sql.c_str());
        db.ExecuteUpdate("CREATE INDEX cache_by_goods ON cache (towar COLLATE NOCASE, stawka, data, parnumber);");
    }
    std::vector<ZDVStoragePairDesc> rows;
    ASSERT_EQ(ResultOk, ZDVStorage::GetPairList("OLD", kNone, kNone, "", 0, 0, false, rows, false));
    wxSQLite3Database db;
    db.Open("cache/OLD.sq2");
    EXPECT_EQ(0, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name = 'cache_by_goods';"));
    EXPECT_EQ(2, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type = 'index';"));
}

}  // namespace
