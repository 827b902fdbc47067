#pragma once
// The schema of the three cache tables: their CREATE TABLE statements, and the indexes that the
// list queries use: date order and ranges of the documents and reports; for the sale lines one
// index by goods name (compared without case, so that name patterns, which LIKE matches
// case-insensitively for ASCII, can use it too), slot, date and receipt number that holds every
// other column too, so that the sale lines of a goods name are read from it alone, and one by slot
// and name (as stored, the order of the goods search's grouping) that also holds the cancelled flag
// and the date, so that the goods search of a rate reads it alone. A cache written without them
// answers the same rows, only by scanning; the import builds them once its rows are in, and a list
// query adds those missing from an older cache and drops the ones they replace. The engine cannot
// rename an index, so its names come in two generations: a table built to replace the one of a cache
// gets its indexes under the names the old table does not use, before the old one is dropped, and
// every later use of the table keeps to the generation it has.

#include <string>
#include <vector>

struct sqlite3;

enum class CacheKind { Documents, SaleLines, Reports };

// The three cache files of a cash register, in the order of their kinds, in which they are created
// and attached: the
// extension after the unique number, the schema that adds and deletes attach the file as beside
// the register, and the kind of its table.
struct CacheFile {
    const char* extension;
    const char* schema;
    CacheKind kind;
};
inline constexpr CacheFile kCacheFiles[] = {{".sq1", "documents", CacheKind::Documents},
                                            {".sq2", "sales", CacheKind::SaleLines},
                                            {".sq3", "reports", CacheKind::Reports}};
inline const CacheFile& CacheFileOf(CacheKind kind) { return kCacheFiles[static_cast<int>(kind)]; }

// "CREATE TABLE " + table + the columns of the cache table of `kind`; table is "cache" in a new
// cache file, and may be qualified by its schema ("sales.cache").
std::string CacheTableStatement(const std::string& table, CacheKind kind);

// The two generations of index names: First the names every cache had before, Second the same names
// with "_2" appended.
enum class IndexNames { First, Second };
inline IndexNames OtherIndexNames(IndexNames names) {
    return names == IndexNames::First ? IndexNames::Second : IndexNames::First;
}

// The generation of the indexes of the table `table` of `schema`: Second when it has an index of
// that generation, else First (also for a table without indexes, or one that cannot be read).
IndexNames IndexNamesOf(sqlite3* db, const std::string& schema, CacheKind kind, const std::string& table = "cache");

// The "CREATE INDEX IF NOT EXISTS" statements of the cache table `table` of `schema` under the index
// names `names`, followed for the table cache by the "DROP INDEX IF EXISTS" statements of the
// indexes of earlier versions that they replace.
std::vector<std::string> CacheIndexStatements(const std::string& schema, CacheKind kind,
                                              const std::string& table = "cache", IndexNames names = IndexNames::First);

// Runs those statements for the table cache of `schema` ("main" or the name of an attached cache
// file), under the names of the generation it has. SQLITE_OK or the first failing statement's code.
int CreateCacheIndexes(sqlite3* db, const char* schema, CacheKind kind);

// Adds the missing indexes of the main schema's cache table and drops the ones they replace, without
// waiting for another connection's lock; failures are ignored (a read-only or busy cache is queried
// as it is).
void AddMissingCacheIndexes(sqlite3* db, CacheKind kind);
