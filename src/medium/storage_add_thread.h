#pragma once
// ZDVStorageAddThread: the add-medium work, run on the caller's thread (the window's long work, a
// tool's or a test's own): it identifies and verifies a medium, registers it (with the earlier media
// its history file names) and imports its day files into the three caches of its cash register.
// Its one stop check is the KeepGoingCheck it is given, asked before each day file and stage and
// inside long statements. ZDVStorage::AddMedium is the entry for whole adds.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "medium/day_file_loader.h"
#include "medium/volume_desc.h"
#include "utils/keep_going.h"

class wxSQLite3Database;

class ZDVStorageAddThread {
public:
    // Called on the add's thread before each listed day file is looked at (index from 0, count of
    // listed files), ahead of the stop check: progress display and tests.
    using DayFileHook = std::function<void(std::size_t index, std::size_t count)>;

    // The stages of an import that take time: waiting while another add or delete holds the
    // register, removing the rows of the medium's earlier import, writing the day files' rows,
    // building the indexes, the commit (seen only while it waits for readers of the caches in other
    // processes); and the moment after the commit.
    enum class ImportStage { Waiting, Deleting, Writing, Indexing, Committing, Committed };
    // Called on the add's thread at the start of each stage, every 20 ms of a wait for a lock and,
    // while one of its statements runs, every few thousand steps of the database engine, just
    // before KeepGoing is asked: tests hold the worker at a known point with it.
    using StageHook = std::function<void(ImportStage stage, ZDVStorageAddThread& worker)>;

    // mediumFolder: the folder the user picked (holding the identity file). replace: the import's
    // commit also rewrites the current medium's register row from what the medium now holds (see
    // ZDVStorage::AddMedium). keepGoing: the stop check of the work that runs the add (empty: it
    // never stops).
    explicit ZDVStorageAddThread(const wxString& mediumFolder, bool replace = false, KeepGoingCheck keepGoing = {});
    ZDVStorageAddThread(const ZDVStorageAddThread&) = delete;
    ZDVStorageAddThread& operator=(const ZDVStorageAddThread&) = delete;

    // Every step of adding the medium, on the calling thread; returns Result. An exception on the
    // way is 1004 with its text among the messages.
    int Run();

    // The add's stop check: false once keepGoing said to stop or a hook called RequestStop, and from
    // then on. The import asks it before each day file and before each stage, and a statement that
    // runs when it turns false is interrupted, so that the add stops within moments; once the
    // commit has begun it is too late.
    bool KeepGoing();
    // From a hook, on the thread that runs the add: as if keepGoing had said to stop.
    void RequestStop() { m_stopped = true; }
    // Read these after Run (or before it).
    const wxArrayString& Messages() const { return m_messages; }
    int Result() const { return m_result; }
    // True when a cancel was asked for after the import had begun its commit: the medium was then
    // loaded as if nothing had been asked.
    bool CancelCameTooLate() const { return m_cancelTooLate; }

    void SetDayFileHook(DayFileHook hook) { m_dayFileHook = std::move(hook); }
    // Process-wide: every worker started after this call tells `hook` (may be empty) of its stages.
    // Set it while no worker runs.
    static void SetStageHook(StageHook hook);
    // Process-wide: every worker started after this call that writes cache files in place (beside
    // other media's rows) syncs them each time it has written `pages` more pages to them
    // (kDefaultPagesBetweenSyncs unless set). Tests make it small.
    static void SetPagesBetweenSyncs(int pages);
    static constexpr int kDefaultPagesBetweenSyncs = 4096;  // some 16 MB
    // Called on a helper thread once a day file has been read for the import, before its
    // signature is checked: tests change the file on disk there.
    void SetDayFileReadHook(DayFileLoader::ReadHook hook) { m_dayFileReadHook = std::move(hook); }

    // The device kind the worker keeps from the identity file: 1, 3, 4, 9 and 12 or more stay,
    // every other value (-1 for none included) becomes 0.
    static int32_t KeptDeviceKind(int32_t identityKind);

    // 0 when for every number from `first` to `last` (inclusive; none when first > last) some
    // "*.day" file below `folder` has a path containing "%04d.day" of that number (any case), each
    // file counting for one number only; else 1005.
    static int VerifyDayFiles(const wxString& folder, int32_t first, int32_t last);

    // Registers the media in order (earlier ones first, the current one last) on `lockedRegister`,
    // the register inside the add's transaction. An unregistered medium is added; a registered one
    // is left as stored, except that a medium now closed in emergency gets that state when the
    // register holds it with the same first daily-report number. 0, or 1004 for a failed existence
    // query, insert or state update (with its message); nothing further is registered after a
    // failure.
    int AddVolume(wxSQLite3Database& lockedRegister, const std::vector<ZDVStorageVolDesc>& volumes);

    // Adds the medium volumeid of uniqnum in one transaction over the register and the three
    // caches, taken once no other add or delete holds the register (it waits for as long as one
    // does; a cancel meanwhile gives 1013 and its message): registers toRegister (AddVolume; the
    // medium itself registered already when empty) and imports every day file below dayFileFolder
    // (the folder of "current.dat"): signature check, decoding, and the documents, sale-line and
    // report rows of each file, after removing the rows the medium already has, ending by setting
    // its cache state (CacheLoaded, or CachePartial when some files failed) - given replacement
    // (the medium's register row as read from the medium), that whole row. Register and caches gain
    // either the whole add or nothing; a cache file that the add created and that no registered
    // medium needs when it fails is removed again. Results: 0; 2 when the cache files cannot be
    // created or opened (with a message, nothing kept) or no day file exists (committed); 3 when
    // some files failed, or a folder could not be listed, and the others were committed (one
    // message per failed file and a summary, or one naming the folder); a second file of a
    // day-file number is left out with a message; 1002 when the register cannot be opened or
    // locked; 1004 when a statement or the commit failed, or the register does not hold the medium
    // (message, all rolled back); 1011 when cancelled (all rolled back). Asks KeepGoing,
    // appends to the messages.
    int CacheVolume(const wxString& dayFileFolder, const wxString& uniqnum, int volumeid, int deviceKind,
                    const std::vector<ZDVStorageVolDesc>& toRegister = {},
                    const ZDVStorageVolDesc* replacement = nullptr);

private:
    // The steps of Run; returns the result. Appends its messages.
    int AddMedium();
    int Fail(const wxString& message, int code);
    // The day files with each day-file number once, in list order: a signature binds a file to its
    // number only, so a second file of that number is a copy of the same day and would count it
    // twice. Of several files of one number the first whose signature verifies (for uniqnum and
    // volumeid) is kept, else the first. Each file left out gets a message naming the kept one.
    wxArrayString WithoutCopies(const wxArrayString& dayFiles, const wxString& uniqnum, int volumeid);
    // Tells the stage hook, if any, that the import is at `stage`; returns KeepGoing.
    bool KeepGoingAt(ImportStage stage);

    KeepGoingCheck m_keepGoing;
    bool m_stopped = false;  // KeepGoing has answered false
    wxString m_mediumFolder;
    bool m_replace = false;
    wxArrayString m_messages;
    int m_result = 0;
    // Set by CacheVolume when its 2 means that the cache files could not be created (not that
    // there was no day file): the code of that failure, else 0.
    int m_cacheFilesFailure = 0;
    bool m_cancelTooLate = false;
    StageHook m_stageHook;  // the process-wide hook when the worker was made
    int m_pagesBetweenSyncs;  // the process-wide setting when the worker was made
    DayFileHook m_dayFileHook;
    DayFileLoader::ReadHook m_dayFileReadHook;
};
