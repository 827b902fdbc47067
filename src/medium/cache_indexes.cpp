// The cache tables' indexes: their statements, and adding the missing ones to an older cache.
#include "medium/cache_indexes.h"

#include <sqlite3.h>

#include "medium/storage_database.h"

namespace {

struct IndexDefinition {
    const char* name;
    const char* columns;
};

std::vector<IndexDefinition> Indexes(CacheKind kind) {
    switch (kind) {
        case CacheKind::Documents:
            return {{"cache_by_date", "data"}, {"cache_by_type", "doctype, data"}, {"cache_by_medium", "volumeid, data"}};
        case CacheKind::SaleLines:
            return {{"cache_by_goods", "towar COLLATE NOCASE, stawka, data, parnumber"},
                    {"cache_by_rate", "stawka, towar COLLATE NOCASE"}};
        case CacheKind::Reports:
            return {{"cache_by_date", "data"}};
    }
    return {};
}

}  // namespace

std::vector<std::string> CacheIndexStatements(const char* schema, CacheKind kind) {
    std::vector<std::string> statements;
    for (const IndexDefinition& index : Indexes(kind)) {
        statements.push_back(std::string("CREATE INDEX IF NOT EXISTS ") + schema + "." + index.name + " ON cache (" +
                             index.columns + ");");
    }
    return statements;
}

std::vector<std::string> CacheIndexDropStatements(const char* schema, CacheKind kind) {
    std::vector<std::string> statements;
    for (const IndexDefinition& index : Indexes(kind)) {
        statements.push_back(std::string("DROP INDEX IF EXISTS ") + schema + "." + index.name + ";");
    }
    return statements;
}

int CreateCacheIndexes(sqlite3* db, const char* schema, CacheKind kind) {
    for (const std::string& sql : CacheIndexStatements(schema, kind)) {
        const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

void AddMissingCacheIndexes(sqlite3* db, CacheKind kind) {
    const std::vector<IndexDefinition> indexes = Indexes(kind);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'cache';", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    const bool complete = sqlite3_step(statement) == SQLITE_ROW &&
                          sqlite3_column_int(statement, 0) >= static_cast<int>(indexes.size());
    sqlite3_finalize(statement);
    if (complete) return;
    // A busy cache (an import writing it) is left as it is rather than waited for.
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const bool created = CreateCacheIndexes(db, "main", kind) == SQLITE_OK;
        sqlite3_exec(db, created ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, kStorageBusyTimeoutMs);
}
