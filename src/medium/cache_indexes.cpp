// The cache tables' indexes: their statements, and adding the missing ones to an older cache.
#include "medium/cache_indexes.h"

#include <sqlite3.h>

#include "medium/storage_database.h"

namespace {

struct IndexDefinition {
    const char* name;
    const char* columns;
};

// The indexes a cache of this kind should have; the same list drives creating them, dropping them
// and the completeness check in AddMissingCacheIndexes, so an index added here is also what older
// caches get.
std::vector<IndexDefinition> Indexes(CacheKind kind) {
    switch (kind) {
        case CacheKind::Documents:
            return {{"cache_by_date", "data"}, {"cache_by_type", "doctype, data"}, {"cache_by_medium", "volumeid, data"}};
        case CacheKind::SaleLines:
            // The goods search of a rate reads this index alone, in the order of its grouping.
            return {{"cache_by_goods", "towar COLLATE NOCASE, stawka, data, parnumber"},
                    {"cache_by_rate_goods", "stawka, towar, cancelled, data"}};
        case CacheKind::Reports:
            return {{"cache_by_date", "data"}};
    }
    // A kind outside the switch gets no indexes, and so no statements.
    return {};
}

// Indexes of earlier versions that the current ones replace: dropped where they are found.
std::vector<const char*> RetiredIndexes(CacheKind kind) {
    if (kind == CacheKind::SaleLines) return {"cache_by_rate"};
    return {};
}

}  // namespace

std::vector<std::string> CacheIndexStatements(const char* schema, CacheKind kind) {
    std::vector<std::string> statements;
    for (const IndexDefinition& index : Indexes(kind)) {
        // For schema "main" and the reports cache this gives CREATE INDEX IF NOT EXISTS
        // main.cache_by_date ON cache (data); the table stays unqualified, as SQLite takes it from
        // the index's schema.
        statements.push_back(std::string("CREATE INDEX IF NOT EXISTS ") + schema + "." + index.name + " ON cache (" +
                             index.columns + ");");
    }
    return statements;
}

std::vector<std::string> CacheIndexDropStatements(const char* schema, CacheKind kind) {
    std::vector<std::string> statements;
    std::vector<const char*> names = RetiredIndexes(kind);
    // Retired names come first, then the current ones, so the statements remove every index this
    // file knows for the kind.
    for (const IndexDefinition& index : Indexes(kind)) names.push_back(index.name);
    for (const char* name : names) {
        statements.push_back(std::string("DROP INDEX IF EXISTS ") + schema + "." + name + ";");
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
    std::string names;
    // Joins the names as a quoted list, 'cache_by_goods','cache_by_rate_goods' for sale lines; the
    // names are fixed texts of Indexes, never input.
    for (const IndexDefinition& index : indexes) names += std::string(names.empty() ? "'" : ",'") + index.name + "'";
    const std::string count =
        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'cache' AND name IN (" + names + ");";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, count.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    // Complete only when every current name is found; a failed step counts as incomplete and leads
    // to the creation attempt, whose IF NOT EXISTS leaves present indexes as they are.
    const bool complete = sqlite3_step(statement) == SQLITE_ROW &&
                          sqlite3_column_int(statement, 0) >= static_cast<int>(indexes.size());
    sqlite3_finalize(statement);
    if (complete) return;
    // A busy cache (an import writing it) is left as it is rather than waited for.
    sqlite3_busy_timeout(db, 0);
    // IMMEDIATE takes the write lock at once, so with the zero timeout a busy file fails here and
    // nothing is changed.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        bool created = CreateCacheIndexes(db, "main", kind) == SQLITE_OK;
        for (const char* retired : RetiredIndexes(kind)) {
            const std::string drop = std::string("DROP INDEX IF EXISTS main.") + retired + ";";
            // Once a step fails the later drops are skipped, and the rollback undoes the indexes
            // already created.
            created = created && sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_exec(db, created ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    // Restores the connection's usual wait, also when the lock was not taken.
    sqlite3_busy_timeout(db, kStorageBusyTimeoutMs);
}
