// The cache tables' schema: their statements, and adding the missing indexes to an older cache.
#include "medium/cache_schema.h"

// The wrapper (through storage_database.h) before the engine, whose macro names its enumerations
// reuse.
#include "medium/storage_database.h"

#include <sqlite3.h>

namespace {

// The columns of each cache table, as every cache file has stored them.
const char* TableColumns(CacheKind kind) {
    switch (kind) {
        case CacheKind::Documents:
            return "( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \tdoctype\t\tINTEGER, "
                   "\tdocnumber\tINTEGER, \tdata\t\tTEXT, \tfilename\tTEXT, \toffset\t\tINTEGER, \tlength\t\tINTEGER, "
                   "\tcancelled\tINTEGER \t);";
        case CacheKind::SaleLines:
            return "( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \ttowar\t\tTEXT, "
                   "\tstawka\t\tINTEGER, \tdata\t\tTEXT, \tparnumber\tINTEGER, \tparline\t\tTEXT, \tfilename\tTEXT, "
                   "\tisfv\t\tINTEGER, \tcancelled\tINTEGER \t);";
        case CacheKind::Reports:
            return "( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \tdoctype\t\tINTEGER, "
                   "\tsubdoctype\tINTEGER, \tdocnumber\tINTEGER, \tdata\t\tTEXT, \tfilename\tTEXT, \toffset\t\tINTEGER, "
                   "\tlength\t\tINTEGER, \trecdata\t\tTEXT, \trectxt\t\tTEXT \t);";
    }
    return "";
}

struct IndexDefinition {
    const char* name;
    const char* columns;
};

std::vector<IndexDefinition> Indexes(CacheKind kind) {
    switch (kind) {
        case CacheKind::Documents:
            return {{"cache_by_date", "data"}, {"cache_by_type", "doctype, data"}, {"cache_by_medium", "volumeid, data"}};
        case CacheKind::SaleLines:
            // The sale lines of one goods are read from the first index alone, in the order of the list
            // (data, parnumber, id) and without a visit to the table, whose rows of one name lie
            // scattered over the whole file. The goods search of a rate reads the second alone, in
            // the order of its grouping.
            return {{"cache_by_goods_lines",
                     "towar COLLATE NOCASE, stawka, data, parnumber, id, cancelled, volumeid, isfv, filename, parline"},
                    {"cache_by_rate_goods", "stawka, towar, cancelled, data"}};
        case CacheKind::Reports:
            return {{"cache_by_date", "data"}};
    }
    return {};
}

// Indexes of earlier versions that the current ones replace: dropped where they are found.
std::vector<std::string> RetiredIndexes(CacheKind kind) {
    if (kind == CacheKind::SaleLines) return {"cache_by_rate", "cache_by_goods"};
    return {};
}

// The name of `index` in the generation `names`.
std::string IndexName(const IndexDefinition& index, IndexNames names) {
    return std::string(index.name) + (names == IndexNames::Second ? "_2" : "");
}

std::vector<std::string> IndexNamesIn(CacheKind kind, IndexNames names) {
    std::vector<std::string> result;
    for (const IndexDefinition& index : Indexes(kind)) result.push_back(IndexName(index, names));
    return result;
}

// How many of the indexes `names` the table `table` of `schema` has; -1 when that cannot be read.
int CountIndexes(sqlite3* db, const std::string& schema, const std::string& table,
                 const std::vector<std::string>& names) {
    if (names.empty()) return 0;
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "'" : ",'") + name + "'";
    const std::string count = "SELECT count(*) FROM " + schema + ".sqlite_master WHERE type = 'index' AND tbl_name = '" +
                              table + "' AND name IN (" + list + ");";
    sqlite3_stmt* statement = nullptr;
    int found = -1;
    if (sqlite3_prepare_v2(db, count.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        found = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return found;
}

}  // namespace

std::string CacheTableStatement(const std::string& table, CacheKind kind) {
    return "CREATE TABLE " + table + " " + TableColumns(kind);
}

IndexNames IndexNamesOf(sqlite3* db, const std::string& schema, CacheKind kind) {
    return CountIndexes(db, schema, "cache", IndexNamesIn(kind, IndexNames::Second)) > 0 ? IndexNames::Second
                                                                                       : IndexNames::First;
}

std::vector<std::string> CacheIndexStatements(const std::string& schema, CacheKind kind, IndexNames names) {
    std::vector<std::string> statements;
    for (const IndexDefinition& index : Indexes(kind)) {
        statements.push_back("CREATE INDEX IF NOT EXISTS " + schema + "." + IndexName(index, names) +
                             " ON cache (" + index.columns + ");");
    }
    for (const std::string& retired : RetiredIndexes(kind)) {
        statements.push_back("DROP INDEX IF EXISTS " + schema + "." + retired + ";");
    }
    return statements;
}

int CreateCacheIndexes(sqlite3* db, const char* schema, CacheKind kind) {
    const IndexNames names = IndexNamesOf(db, schema, kind);
    for (const std::string& sql : CacheIndexStatements(schema, kind, names)) {
        const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

void AddMissingCacheIndexes(sqlite3* db, CacheKind kind, const std::function<bool()>& inPlace) {
    const std::vector<std::string> current = IndexNamesIn(kind, IndexNamesOf(db, "main", kind));
    const std::vector<std::string> retired = RetiredIndexes(kind);
    if (CountIndexes(db, "main", "cache", current) == static_cast<int>(current.size()) &&
        CountIndexes(db, "main", "cache", retired) == 0) {
        return;
    }
    // A busy cache (an import writing it) is left as it is rather than waited for.
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const bool created = inPlace() && CreateCacheIndexes(db, "main", kind) == SQLITE_OK;
        sqlite3_exec(db, created ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, StorageBusyTimeoutMs());
}
