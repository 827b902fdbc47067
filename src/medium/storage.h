#pragma once
// ZDVStorage: the home of every storage operation (medium files and signatures, the register of
// media, the cache databases) and the entry of adding a medium. The operations are static:
// each opens what it needs and closes it before returning; no connection or file stays open.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "medium/cache_rows.h"
#include "medium/result_code.h"
#include "medium/volume_desc.h"
#include "utils/keep_going.h"

class StorageWarningSink;
class wxSQLite3Database;

class ZDVStorage {
public:
    ZDVStorage();
    virtual ~ZDVStorage();
    ZDVStorage(const ZDVStorage&) = delete;
    ZDVStorage& operator=(const ZDVStorage&) = delete;

    // --- Adding a medium (add_medium.cpp) ---
    // Adds the medium in mediumFolder on the calling thread (ZDVStorageAddThread): the window runs it
    // as long work, tools and tests directly or on a thread of their own. With replace (the user
    // chose to replace the registered medium) the import that replaces its rows also gives its
    // register row the values the medium now holds, in the same transaction: until the import
    // commits, the old row and rows stay. keepGoing is the one stop check: once it answers false
    // the import stops within moments and keeps nothing (1011, or 1013 while it waited for another
    // add or delete), unless its commit has begun. Replaces the content of messages by the add's
    // and returns its result. cancelCameTooLate (when given) tells whether a stop reached the
    // import only once its commit had begun, so that the medium was loaded all the same.
    static int AddMedium(const wxString& mediumFolder, bool replace, const KeepGoingCheck& keepGoing,
                         wxArrayString& messages, bool* cancelCameTooLate = nullptr);

    // --- Medium files and signatures (medium_files.cpp) ---
    // A medium's files: the identity file in the root, the volume files and the day files in the
    // folder named by the unique number. Names are matched without regard to case. These read files
    // only and keep no state: safe on any thread.

    // Identifies the medium in `root`: reads the identity file ("varnex.dat", else "start.dat") and
    // "current.dat", and checks both signatures. Outputs are written as soon as read, so after a
    // failure the earlier ones hold their values. `kindPresent`/`deviceKind` may be null; the kind is
    // -1 when the file carries none. Returns 0, 1001 (missing, unreadable or short file, or a unique
    // number that IsValidUniqueNumber refuses; logged) or CheckSignature's code.
    static int VolumeId(const wxString& root, wxString& uniqueNumber, int32_t& mediumNumber,
                        int32_t* kindPresent = nullptr, int32_t* deviceKind = nullptr);
    // Checks the signature of the medium file `path`. `uniqueNumber` and `mediumNumber` enter the
    // digest of "current.dat" and "history.dat"; day files use their own name's number. Returns 0,
    // 1005 (file or signature unreadable, signature shorter than 64 bytes) or 1012 (rejected). Logs
    // nothing.
    static int CheckSignature(const wxString& path, const wxString& uniqueNumber, int32_t mediumNumber);
    // CheckSignature of a file whose content was read already (not "end.sig"): the digest covers
    // the size bytes at data, so what was checked is what the caller goes on to use.
    static int CheckSignatureOfContent(const wxString& path, const void* data, std::size_t size,
                                       const wxString& uniqueNumber, int32_t mediumNumber);
    // Reads the first 64 bytes of the signature file of `path` (its name with the extension "sig",
    // found without regard to case). Returns 0 or 1005.
    static int ReadSignature(const wxString& path, std::array<uint8_t, 64>& signature);
    // True when medium key 1, or else key 2, accepts `signature` over the SHA-1 `digest`.
    static bool VerifySignature(const std::array<uint8_t, 20>& digest, const std::array<uint8_t, 64>& signature);
    // True when the RSA-512 public key (big-endian modulus and exponent) accepts the PKCS#1 v1.5
    // SHA-1 `signature` over `digest`.
    static bool VerifyWithKey(const std::array<uint8_t, 20>& digest, const std::array<uint8_t, 64>& signature,
                              const std::array<uint8_t, 64>& modulus, const std::array<uint8_t, 3>& exponent);

    // The path of the entry (file or folder) `name` in `folder`, matched without regard to case (an
    // exact match wins, else the first in character order);
    // an empty string when there is none.
    static wxString FindMediumFile(const wxString& folder, const wxString& name);
    // Every "*.day" file (any case, hidden ones too) in `folder` and below, full paths in ascending
    // order of their characters. Symbolic links to folders are not followed. A folder that cannot be
    // listed is left out and the others are listed; the first such folder goes to `unlistedFolder`
    // when given (cleared when every folder was listed).
    static wxArrayString ListDayFiles(const wxString& folder, wxString* unlistedFolder = nullptr);
    // The number a day file's signature binds it to: its name without the extension read as a
    // decimal number; 0 for a name that is not a plain decimal number in the signed 32-bit range.
    static int32_t DayFileNumber(const wxString& path);
    // True for a unique number that may name files and enter SQL: 1 to 12 characters, each an ASCII
    // digit, an ASCII letter or ".", at least one of them a digit or a letter.
    static bool IsValidUniqueNumber(const wxString& uniqueNumber);

    // --- Register of media (storage_register.cpp) ---
    // Table volumes of "registry.sq3" in the cache folder, one row per medium (unique number,
    // medium number). Each call opens the register (created when missing; the folder "cache" must
    // exist), makes sure the table exists and closes it again. A lock that another connection holds
    // (a commit of another process on a slow disk, an add or delete of media writing the register)
    // is waited for as long as it is held, never taken for a failure. Values are bound, never
    // pasted into SQL. Failures are logged as warnings and returned as codes; nothing throws.

    // Creates table volumes with its unique key of (uniqnum, volumeid) in an open register (200),
    // or adds the columns flags and path and the key to a table written without them (0; the key
    // keeps the first row of a medium registered twice). 1002 when a column cannot be added.
    static int CreateMainTables(wxSQLite3Database& db);
    // Registers a medium. 0, 1002, 1004 (also when it is registered already).
    static int AddVolumeToIndex(const ZDVStorageVolDesc& volume);
    // 1 when the medium is registered (the outputs given are filled, NULL as 0), 0 when not
    // (outputs unchanged), or 1002, 1004.
    static int CheckExists(const wxString& uniqnum, int volumeid, int* iscached = nullptr, int* isclosed = nullptr);
    // Appends every registered unique number once, in ascending order. 0, 1002, 1004.
    static int EnumCashregs(wxArrayString& uniqnums);
    // Appends the media of a cash register in ascending order of medium number: all of them when
    // volumeid is negative, else at most that one. 0, 1002, 1004.
    static int EnumVolumes(const wxString& uniqnum, std::vector<ZDVStorageVolDesc>& volumes, int volumeid);
    // The stored folder of a medium; empty when it is not registered, has none, or on failure.
    static wxString GetVolumePath(const wxString& uniqnum, int volumeid);
    // Set one column of a registered medium. 0 (also when no row matches), 1002, 1004.
    static int UpdateVolumeCacheStatus(const wxString& uniqnum, int volumeid, int cacheState);
    static int UpdateVolumeStatus(const wxString& uniqnum, int volumeid, int volumeState);
    // Stores the folder of a registered medium under the lock of adds and deletes, waiting for
    // another add or delete, or a slow commit of another process, as the deletes below wait:
    // ResultRegisterBusy, nothing changed, when `keepGoing` gave the wait up. 0 (also when no row
    // matches), 1002, 1004 (nothing changed; logged).
    static int UpdateVolumePath(const wxString& uniqnum, int volumeid, const wxString& path,
                                const KeepGoingCheck& keepGoing = {});
    // The deletes run in one transaction over the register and the cash register's caches under
    // the lock that every add and delete takes first (so a crash leaves the state before or after
    // the delete, and no add of another process runs meanwhile). While another add or delete holds
    // that lock, or a reader of another process holds a file they change, they wait, for as long
    // as it is held, unless `keepGoing` (asked about every 20 ms while they wait) says to stop:
    // then they return ResultRegisterBusy and change nothing. Any thread, but not the thread of an
    // add (the delete would wait for it).

    // Deletes a medium: when other media of its cash register hold rows, its rows in the three
    // caches (where it holds most of them, the rows that stay are copied into new cache files that
    // take the old ones' place after the commit; 1008 with a warning when that swap is left to the
    // next start); when none does, the caches are emptied whole, so that the lists of the media that
    // stay answer empty; then its register row (0). When it is the cash register's last medium, its
    // row goes and the three cache files are removed, each locked before the commit (a reader of
    // another process is waited for). When a cache cannot be changed but another could, the others
    // lose the medium's rows, the medium stays marked CachePartial, a warning saying so goes to
    // warnings, and 1008 is returned. Any other failure - the register cannot be opened or read, a
    // statement or the commit fails (a full disk, an I/O error) - changes nothing: 1002, with a
    // warning that says so and why. 1008 with a warning also when the delete is committed but a
    // cache file cannot be removed. 1014 with a warning when the register does not hold the medium.
    // keepGoing is asked while waiting for a lock (false: 1013), between the steps and inside the
    // statements (false: 1011, without a warning); either way nothing changed.
    static int DelVolume(const wxString& uniqnum, int volumeid, StorageWarningSink& warnings,
                         const KeepGoingCheck& keepGoing = {});
    // Deletes a whole cash register: every register row of it, then its three cache files with
    // their journals, locked before the commit (0). 1002 with a warning when anything fails before
    // the commit has taken effect (nothing changed); 1008 with a warning when a file cannot be
    // removed (the register rows are gone; deleting it again removes the rest). 1014 with a warning
    // when the register holds no medium of it (files of it that are left over go all the same).
    // keepGoing as DelVolume asks it.
    static int DelCashreg(const wxString& uniqnum, StorageWarningSink& warnings,
                          const KeepGoingCheck& keepGoing = {});
    // What the user is told when an add or a delete met another one holding the register
    // (ResultRegisterBusy).
    static wxString RegisterBusyText();
    // The register file's change counter (the engine's file header keeps it and raises it with
    // every committed change, by any process); -1 when the register cannot be read. Equal values
    // read at two moments mean that no change of the register was committed between them.
    static long long RegisterChangeCounter();
    // The same counters of the three cache files of uniqnum (".sq1", ".sq2", ".sq3"; -1 for one
    // that cannot be read), each mixed with the file's inode, as an add may put a new file in its
    // place: equal values at two moments mean that no change of its rows was committed between
    // them, by any process.
    static std::array<long long, 3> CacheChangeCounters(const wxString& uniqnum);
    // At start-up: under the lock of adds and deletes, removes the cache files of every cash
    // register the register holds no medium of (left by a first add or a delete that was killed),
    // super-journals that no journal needs and an empty (not hot) journal of the register. Does
    // nothing while another add or delete holds the lock: that one removes them when it ends.
    static void RemoveLeftOverFiles();

    // --- Cache databases and queries (cache_queries.cpp) ---
    // Per cash register three files in the cache folder, each with one table cache: unique number
    // + ".sq1" (documents), ".sq2" (sale lines), ".sq3" (reports). Each call opens its file, works
    // and closes it; the queries open existing files only, of a valid unique number, and never
    // create one. Results: 0, or 1002 when the file is missing or cannot be opened or a statement
    // fails (logged as a warning). Rows are appended to the caller's vector, which is not cleared; rows
    // appended before a failure stay. A cash register of which the register holds no medium lists
    // nothing (0, no rows, count 0), whatever its cache files that are not removed yet hold; a
    // register that cannot be read then gives 1002. Dates filter on the day part of the stored
    // date, both ends inclusive; with a date filter on, an invalid date makes the query fail.

    // Creates the three files of a cash register and their tables when missing; the first failure
    // stops and is returned.
    static int CreateCacheFiles(const wxString& uniqnum);
    // Opens unique number + extension (created when missing) and runs createStatement when it
    // has no table cache.
    static int CreateDBFile(const wxString& uniqnum, const wxString& extension, const wxString& createStatement);
    // Documents in order of date. doctype and volumeid -1 keep all. With countOnly only count is
    // written and rows stay as they were. Without it the rows are first counted to reserve room for
    // them, unless rows has room reserved already.
    static int GetDocumentList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                               bool useDates, int doctype, int volumeid, bool countOnly,
                               std::vector<ZDVStorageDocDesc>& rows, int& count);
    // Rows of the report cache in order of date; numFrom..numTo filter docnumber with useNumbers;
    // subdoctype and volumeid -1 keep all.
    static int GetDocumentReportsList(const wxString& uniqnum, const wxDateTime& dateFrom,
                                      const wxDateTime& dateTo, bool useDates, int numFrom, int numTo,
                                      bool useNumbers, int subdoctype, int volumeid, bool countOnly,
                                      std::vector<ZDVStorageDocDesc>& rows, int& count);
    // Sale lines of exactly the goods name towar in VAT-rate slot stawka, in order of date and
    // then receipt number; lines of cancelled documents only withCancelled. keepGoing is asked every
    // few thousand lines read: when it says stop, the lines this call added are dropped and
    // ResultCancelled is returned.
    static int GetItemsList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                            const wxString& towar, int stawka, bool withCancelled,
                            std::vector<ZDVStorageItemDesc>& rows, bool useDates,
                            const KeepGoingCheck& keepGoing = {});
    // Goods names with their slot and number of sale lines. searchMode 1: names LIKE the upper-cased
    // pattern towar; otherwise slot stawka, narrowed by names LIKE towar when it is not empty. The
    // pattern's "%" and "_" are wildcards; nothing is added to it.
    static int GetPairList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                           const wxString& towar, int stawka, int searchMode, bool withCancelled,
                           std::vector<ZDVStoragePairDesc>& rows, bool useDates);
};
