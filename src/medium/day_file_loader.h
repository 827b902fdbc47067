#pragma once
// DayFileLoader: checks the signatures of a list of day files, decodes them and builds their cache
// rows on helper threads, a few files ahead of the caller, who takes the outcomes strictly in list
// order. Verifying and decoding are most of the work of an import and need nothing from the
// database, so they overlap with writing the rows of earlier files. Decoded records are freed on
// the helper as soon as the rows are built; at most `window` files are loaded ahead of the caller.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "medium/cache_import_rows.h"

// A day file holds one day of a register's printouts, a few megabytes at most; it is read whole,
// and a larger one is refused (2109).
constexpr std::size_t kMaxDayFileSize = std::size_t{128} << 20;

// What loading one day file gave.
struct LoadedDayFile {
    int signatureResult = 0;  // ZDVStorage::CheckSignature's code; 0 also when the file was unreadable
    int decodeResult = 0;     // DecodeFile's code (2109 also when memory ran out, 1007 for another
                              // failure, 1005 when the file could not be read); 0 also when the
                              // signature failed
    ImportRows rows;          // the rows of its documents (decoded with the lines of all but sales kept),
                              // when both are 0
};

class DayFileLoader {
public:
    // Called on a helper thread once a day file has been read, before it is checked: tests change
    // the file on disk there.
    using ReadHook = std::function<void(const wxString& path)>;

    // Starts loading paths in order: each is read once, its signature checked with uniqnum and
    // volumeid over the bytes read, and those same bytes decoded whole for deviceKind only when
    // the signature is valid.
    DayFileLoader(const wxArrayString& paths, const wxString& uniqnum, int volumeid, int deviceKind,
                  ReadHook readHook = nullptr);
    // Stops the helpers after the files they are working on and joins them.
    ~DayFileLoader();
    DayFileLoader(const DayFileLoader&) = delete;
    DayFileLoader& operator=(const DayFileLoader&) = delete;

    // The number of helper threads for `files` day files: one fewer than the cores this thread may
    // run on (at least one), at most four, at most one per file.
    static std::size_t HelperCount(std::size_t files);

    // The outcome of paths[index], waiting for it when needed. Indexes must be taken in ascending
    // order, each once.
    LoadedDayFile Take(std::size_t index);

private:
    void Work();
    LoadedDayFile Load(const wxString& path) const;

    const wxArrayString m_paths;
    const wxString m_uniqnum;
    const int m_volumeid;
    const int m_deviceKind;
    const std::size_t m_window;
    const ReadHook m_readHook;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0;   // the next file a helper starts on
    std::size_t m_taken = 0;  // files the caller has taken
    bool m_stopping = false;
    std::vector<std::optional<LoadedDayFile>> m_loaded;  // by index, until taken
    std::vector<std::thread> m_helpers;
};
