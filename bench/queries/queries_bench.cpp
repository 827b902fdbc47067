// Benchmark of the cache list queries on a year of data: a documents cache of 1,000,000 rows and
// a sale-lines cache of 4,000,000 rows (or the counts given as the two arguments), written into
// a temporary folder, with a year of daily reports. Times GetDocumentList for one day, one month
// and the whole year, GetDocumentReportsList for the year, GetPairList for a name pattern and
// GetItemsList for one name; the best of three runs each.
// The "Sprzedaż" page's two searches are timed as the user meets them: the goods search by pattern
// and the sale lines of one goods name, each with the texts of every list row.
// Floor: the same statement's rows read with the engine's own interface into nothing (every
// column's value fetched, texts as UTF-8), so each ratio shows what building the rows costs.
// The goods search of rate A over the year (target 0.3 s) and the positions list of every goods row
// it found (target 1 s) are timed against the program's own statements run by the engine alone
// (target: at most twice that floor).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <wx/init.h>
#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_list_statements.h"
#include "medium/storage.h"
#include "reports/goods_listings.h"
#include "support/bench_report_host.h"
#include "support/best_of_three.h"
#include "support/synthetic_cache.h"
#include "support/temporary_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

const wxDateTime kYearStart = SyntheticYearStart();

// Two letters from 676 prefixes and one of three suffixes: 2028 goods names; "AB%" names three.
wxString GoodsName(long long index) {
    const int prefix = static_cast<int>(index % 676);
    const int suffix = static_cast<int>(index / 676 % 3);
    return wxString::Format("%c%c TOWAR %d", 'A' + prefix / 26, 'A' + prefix % 26, suffix);
}

void FillSaleLines(long long count) {
    wxSQLite3Database db;
    db.Open("cache/BENCH.sq2");
    db.Begin();
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO cache (volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled) "
        "VALUES (?,?,?,?,?,?,?,?,?);");
    for (long long i = 0; i < count; ++i) {
        const wxString name = GoodsName(i);
        insert.Bind(1, static_cast<int>(1 + i * 4 / count));
        insert.Bind(2, name);
        insert.Bind(3, static_cast<int>(i % 676 % 5));
        insert.Bind(4, SyntheticDateText(i, count));
        insert.Bind(5, static_cast<int>(i / 4 + 1));
        insert.Bind(6, name + "  1 x 12,50  12,50 A");
        insert.Bind(7, wxString::Format("BENCH/%04lld.day", 1 + i * 365 / count));
        insert.Bind(8, i % 10 == 0 ? 1 : 0);
        insert.Bind(9, i % 50 == 0 ? 1 : 0);
        insert.ExecuteUpdate();
        insert.Reset();
    }
    db.Commit();
}

// Best of three runs, in milliseconds.
double BestMs(const std::function<void()>& run) { return 1000 * BestOfThree(run); }

// The rows of `sql` with `texts` bound in order, read into nothing; the row count.
size_t ReadRaw(const char* file, const char* sql, std::initializer_list<const char*> texts) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int index = 1;
    for (const char* text : texts) sqlite3_bind_text(statement, index++, text, -1, SQLITE_STATIC);
    size_t rows = 0;
    volatile size_t sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int column = 0, n = sqlite3_column_count(statement); column < n; ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
                sink = sink + static_cast<size_t>(sqlite3_column_int(statement, column));
            } else {
                sink = sink + reinterpret_cast<size_t>(sqlite3_column_text(statement, column)) +
                       static_cast<size_t>(sqlite3_column_bytes(statement, column));
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The rows of the program's own statement `query`, read into nothing as ReadRaw does.
size_t ReadStatementRaw(const char* file, const ListStatement& query) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, query.sql.c_str(), -1, &statement, nullptr);
    wxString error;
    size_t rows = 0;
    volatile size_t sink = 0;
    if (BindListStatement(statement, query, error)) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0, n = sqlite3_column_count(statement); column < n; ++column) {
                sink = sink + static_cast<size_t>(sqlite3_column_bytes(statement, column)) +
                       reinterpret_cast<size_t>(sqlite3_column_text(statement, column));
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

double FloorMs(const char* file, const char* sql, std::initializer_list<const char*> texts) {
    return BestMs([&] { ReadRaw(file, sql, texts); });
}

void Report(const char* name, double ms, size_t rows, double floorMs) {
    std::printf("%-40s %10.1f ms %9zu rows  floor %8.1f ms  %5.2f x floor\n", name, ms, rows, floorMs, ms / floorMs);
}

// The goods search by pattern and the positions of its first goods row, each with its list texts.
void TimeGoodsPage(double goodsFloorMs, double positionsFloorMs) {
    BenchReportHost host;
    GoodsListState state;
    size_t found = 0;
    double ms = BestMs([&] {
        GoodsSearchInput input;
        input.uniqnum = "BENCH";
        input.searchKind = 1;
        input.nameFilter = "ab%";
        UpdateGoodsList(input, state, host);
        for (const ZDVStoragePairDesc& row : state.goods) found += GoodsRowTexts(row)[0].length() > 0;
    });
    Report("goods search \"ab%\" with list texts", ms, state.goods.size(), goodsFloorMs);

    wxArrayInt first;
    first.Add(0);
    ms = BestMs([&] {
        UpdatePositionsList(first, state, host);
        for (const ZDVStorageItemDesc& row : state.items) {
            for (int column = 0; column < PositionColumnCount; ++column)
                found += PositionColumnText(row, column).length() > 0;
        }
    });
    Report("positions of one name with list texts", ms, state.items.size(), positionsFloorMs);
    if (found == 0) std::fprintf(stderr, "no rows found\n");
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    const long long documents = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const long long saleLines = argc > 2 ? std::atoll(argv[2]) : 4000000;
    TemporaryCurrentFolder folder;
    // The lists answer only for a cash register the register holds media of.
    RegisterSyntheticYear("BENCH");
    auto start = Clock::now();
    FillSyntheticDocuments("BENCH", documents);
    FillSaleLines(saleLines);
    FillSyntheticReports("BENCH");
    std::printf("filled %lld documents and %lld sale lines in %.1f s\n", documents, saleLines,
                std::chrono::duration<double>(Clock::now() - start).count());

    const struct {
        const char* name;
        wxDateTime from;
        wxDateTime to;
    } ranges[] = {
        {"GetDocumentList one day", wxDateTime(15, wxDateTime::Jun, 2013), wxDateTime(15, wxDateTime::Jun, 2013)},
        {"GetDocumentList one month", wxDateTime(1, wxDateTime::Jun, 2013), wxDateTime(30, wxDateTime::Jun, 2013)},
        {"GetDocumentList whole year", wxDateTime(1, wxDateTime::Jan, 2013), wxDateTime(31, wxDateTime::Dec, 2013)},
    };
    // The first query adds the indexes the filled caches lack; it is not timed.
    {
        std::vector<ZDVStorageDocDesc> rows;
        std::vector<ZDVStoragePairDesc> pairs;
        int count = 0;
        ZDVStorage::GetDocumentList("BENCH", {}, {}, false, 0, 0, true, rows, count);
        ZDVStorage::GetPairList("BENCH", {}, {}, "", 0, 0, true, pairs, false);
    }
    for (const auto& range : ranges) {
        size_t found = 0;
        const double ms = BestMs([&] {
            std::vector<ZDVStorageDocDesc> rows;
            int count = 0;
            ZDVStorage::GetDocumentList("BENCH", range.from, range.to, true, -1, -1, false, rows, count);
            found = rows.size();
        });
        const wxString from = range.from.FormatISODate();
        const wxString dayAfter = (range.to + wxDateSpan::Day()).FormatISODate();
        const double floor = FloorMs("cache/BENCH.sq1", "SELECT * FROM cache WHERE data >= ? AND data < ? ORDER BY data;",
                                     {from.utf8_str().data(), dayAfter.utf8_str().data()});
        Report(range.name, ms, found, floor);
    }

    size_t found = 0;
    double ms = BestMs([&] {
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        ZDVStorage::GetDocumentReportsList("BENCH", kYearStart, wxDateTime(31, wxDateTime::Dec, 2013), true, 0, 0,
                                           false, -1, -1, false, rows, count);
        found = rows.size();
    });
    Report("GetDocumentReportsList whole year", ms, found,
           FloorMs("cache/BENCH.sq3", "SELECT * FROM cache WHERE data >= ? AND data < ? ORDER BY data;",
                   {"2013-01-01", "2014-01-01"}));

    ms = BestMs([&] {
        std::vector<ZDVStoragePairDesc> rows;
        ZDVStorage::GetPairList("BENCH", {}, {}, "ab%", 0, 1, true, rows, false);
        found = rows.size();
    });
    const double pairsFloor = FloorMs(
        "cache/BENCH.sq2", "SELECT towar,stawka,count(*) FROM cache WHERE towar LIKE ? GROUP BY towar,stawka;", {"AB%"});
    Report("GetPairList name \"ab%\"", ms, found, pairsFloor);

    ms = BestMs([&] {
        std::vector<ZDVStorageItemDesc> rows;
        ZDVStorage::GetItemsList("BENCH", {}, {}, "AB TOWAR 0", 1 % 5, true, rows, false);
        found = rows.size();
    });
    const double itemsFloor = BestMs(
        [&] { ReadStatementRaw("cache/BENCH.sq2", ItemsListStatement({}, {}, "AB TOWAR 0", 1 % 5, true, false)); });
    Report("GetItemsList one name", ms, found, itemsFloor);

    TimeGoodsPage(pairsFloor, itemsFloor);

    // Rate A over the year, lines of cancelled documents left out, as the page asks by default.
    std::vector<ZDVStoragePairDesc> rateGoods;
    const double rateMs = BestMs([&] {
        rateGoods.clear();
        ZDVStorage::GetPairList("BENCH", {}, {}, "", 0, 0, false, rateGoods, false);
    });
    const double rateFloor =
        BestMs([&] { ReadStatementRaw("cache/BENCH.sq2", PairListStatement({}, {}, "", 0, 0, false, false)); });
    Report("goods search of rate A", rateMs, rateGoods.size(), rateFloor);
    std::printf("goods search of rate A: %.3f s (target <= 0.3 s), %.2f x floor (target <= 2)\n", rateMs / 1000,
                rateMs / rateFloor);
    // Every goods row found selected, the positions list filled as the page fills it.
    BenchReportHost host;
    GoodsListState state;
    state.uniqnum = "BENCH";
    state.goods = rateGoods;
    wxArrayInt allGoods;
    for (size_t i = 0; i < rateGoods.size(); ++i) allGoods.Add(static_cast<int>(i));
    size_t lines = 0;
    const double linesMs = BestMs([&] {
        UpdatePositionsList(allGoods, state, host);
        lines = state.items.size();
    });
    const double linesFloor = BestMs([&] {
        for (const ZDVStoragePairDesc& goods : rateGoods) {
            ReadStatementRaw("cache/BENCH.sq2", ItemsListStatement({}, {}, goods.towar, goods.stawka, false, false));
        }
    });
    Report("sale lines of the goods of rate A", linesMs, lines, linesFloor);
    std::printf("sale lines of the goods of rate A: %.3f s (target <= 1 s), %.2f x floor (target <= 2)\n",
                linesMs / 1000, linesMs / linesFloor);
    return 0;
}
