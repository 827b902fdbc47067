#pragma once
// The schema of the three cache tables: their CREATE TABLE statements, and the indexes that the
// list queries use: date order and ranges of the documents and reports; for the sale lines one
// index by goods name (compared without case, so that name patterns, which LIKE matches
// case-insensitively for ASCII, can use it too), slot, date and receipt number that holds every
// other column too, so that the sale lines of a goods name are read from it alone, and one by slot
// and name (as stored, the order of the goods search's grouping) that also holds the cancelled flag
// and the date, so that the goods search of a rate reads it alone. A cache written without them
// answers the same rows, only by scanning; the import builds them once its rows are in, and a list
// query adds those missing from an older cache and drops the ones they replace. Caches written by
// earlier versions may hold their indexes under a second set of names (the same with "_2"): every
// use of a table keeps to the names it has.

#include <functional>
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

// The two sets of index names: First the names every cache is written with, Second the same names
// with "_2" appended, which earlier versions gave the indexes of a table that replaced another.
enum class IndexNames { First, Second };

// The names of the indexes of the table cache of `schema`: Second when it has an index of that set,
// else First (also for a table without indexes, or one that cannot be read).
IndexNames IndexNamesOf(sqlite3* db, const std::string& schema, CacheKind kind);

// The "CREATE INDEX IF NOT EXISTS" statements of the table cache of `schema` under the index names
// `names`, followed by the "DROP INDEX IF EXISTS" statements of the indexes of earlier versions that
// they replace.
std::vector<std::string> CacheIndexStatements(const std::string& schema, CacheKind kind,
                                              IndexNames names = IndexNames::First);

// Runs those statements for the table cache of `schema` ("main" or the name of an attached cache
// file), under the names of the generation it has. SQLITE_OK or the first failing statement's code.
int CreateCacheIndexes(sqlite3* db, const char* schema, CacheKind kind);

// Adds the missing indexes of the main schema's cache table and drops the ones they replace, without
// waiting for another connection's lock; failures are ignored (a read-only or busy cache is queried
// as it is). Nothing is written unless inPlace, asked once the write lock is held, says that the
// file is still the one its path names: a journal of a file that an add has replaced would lie
// beside its successor, and be played into it.
void AddMissingCacheIndexes(sqlite3* db, CacheKind kind, const std::function<bool()>& inPlace);
