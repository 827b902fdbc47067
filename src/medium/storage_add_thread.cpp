// The add-medium worker: its thread lifecycle, the thread body that reads and verifies a medium's
// volume files ("current.dat", "history.dat", "end.sig") and day-file completeness, registering
// the medium and its earlier media, and recording the cache state after the import
// (cache_import.cpp). Volume files are 24-byte little-endian records read field by field, so that
// a short file names the field where it ends.

#include "medium/storage_add_thread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>

#include <wx/filename.h>

#include "medium/device_time.h"
#include "medium/register_rows.h"
#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_database.h"

namespace {

// The fields of a volume record, in file order.
enum VolumeField { FieldNumber, FieldState, FieldUnused, FieldFirst, FieldFirstDate, FieldLast, FieldLastDate, FieldEnd };

// The tag of each field in the messages about a short volume file.
const char* const kFieldTags[FieldEnd] = {"(2)", "(2a)", "(2b)", "(3)", "(4)", "(5)", "(6)"};
const int kFieldSizes[FieldEnd] = {4, 1, 3, 4, 4, 4, 4};

// A volume file read front to back; the end is where the file's length says it is.
class VolumeFile {
public:
    explicit VolumeFile(const wxString& path) : m_file(OpenRegularFile(path)) {
        if (m_file && std::fseek(m_file.get(), 0, SEEK_END) == 0) {
            m_size = std::ftell(m_file.get());
            std::rewind(m_file.get());
        }
    }

    bool IsOpen() const { return m_file != nullptr && m_size >= 0; }
    bool AtEnd() const { return std::ftell(m_file.get()) >= m_size; }

    // Reads the fields [from, to) into volume; the tag of the first field cut short, else nullptr.
    const char* ReadFields(ZDVStorageVolDesc& volume, VolumeField from, VolumeField to) {
        for (int field = from; field < to; ++field) {
            unsigned char bytes[4] = {};
            if (std::fread(bytes, 1, kFieldSizes[field], m_file.get()) != size_t(kFieldSizes[field])) {
                return kFieldTags[field];
            }
            const uint32_t value = bytes[0] | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                   uint32_t(bytes[3]) << 24;
            switch (field) {
            case FieldNumber: volume.volumeid = static_cast<int32_t>(value); break;
            case FieldState: volume.isclosed = bytes[0]; break;
            case FieldFirst: volume.numfrom = static_cast<int32_t>(value); break;
            case FieldFirstDate: volume.datefrom = DateTimeFromDeviceSeconds(value); break;
            case FieldLast: volume.numto = static_cast<int32_t>(value); break;
            case FieldLastDate: volume.dateto = DateTimeFromDeviceSeconds(value); break;
            default: break;
            }
        }
        return nullptr;
    }

private:
    RegularFilePtr m_file;
    long m_size = -1;
};

wxString ShortFileMessage(const char* fileName, const char* tag) {
    return wxString::FromUTF8("Błąd w pliku pliku ") + fileName + " " + tag + " ";
}

wxString CodeMessage(const char* format, int code) { return wxString::Format(wxString::FromUTF8(format), code); }

// The medium folder as the register keeps it: without a trailing separator.
wxString FolderWithoutTrailingSeparator(wxString folder) {
    while (folder.length() > 1 && wxFileName::IsPathSeparator(folder.Last())) folder.RemoveLast();
    return folder;
}

std::mutex stageHookMutex;
ZDVStorageAddThread::StageHook stageHook;

ZDVStorageAddThread::StageHook CurrentStageHook() {
    std::lock_guard<std::mutex> lock(stageHookMutex);
    return stageHook;
}

std::atomic<int> pagesBetweenSyncs{ZDVStorageAddThread::kDefaultPagesBetweenSyncs};

}  // namespace

ZDVStorageAddThread::ZDVStorageAddThread(const wxString& mediumFolder, bool replace, KeepGoingCheck keepGoing)
    : m_keepGoing(std::move(keepGoing)),
      m_mediumFolder(mediumFolder),
      m_replace(replace),
      m_stageHook(CurrentStageHook()),
      m_pagesBetweenSyncs(pagesBetweenSyncs.load()) {}

void ZDVStorageAddThread::SetStageHook(StageHook hook) {
    std::lock_guard<std::mutex> lock(stageHookMutex);
    stageHook = std::move(hook);
}

void ZDVStorageAddThread::SetPagesBetweenSyncs(int pages) { pagesBetweenSyncs.store(pages); }

bool ZDVStorageAddThread::KeepGoing() {
    if (!m_stopped && !ShouldGoOn(m_keepGoing)) m_stopped = true;
    return !m_stopped;
}

bool ZDVStorageAddThread::KeepGoingAt(ImportStage stage) {
    if (m_stageHook) m_stageHook(stage, *this);
    return KeepGoing();
}

int32_t ZDVStorageAddThread::KeptDeviceKind(int32_t identityKind) {
    const bool kept = identityKind == 1 || identityKind == 3 || identityKind == 4 || identityKind == 9 ||
                      identityKind >= 12;
    return kept ? identityKind : 0;
}

int ZDVStorageAddThread::VerifyDayFiles(const wxString& folder, int32_t first, int32_t last) {
    wxArrayString files = ZDVStorage::ListDayFiles(folder);
    for (wxString& file : files) file.MakeUpper();
    for (int64_t number = first; number <= last; ++number) {
        // Every file satisfies one number only: with the list used up, the rest cannot be found.
        if (files.empty()) return ResultFileReadError;
        const wxString wanted = wxString::Format("%04d.DAY", static_cast<int>(number));
        auto match = std::find_if(files.begin(), files.end(),
                                  [&](const wxString& file) { return file.find(wanted) != wxString::npos; });
        if (match == files.end()) return ResultFileReadError;
        files.erase(match);
    }
    return ResultOk;
}

int ZDVStorageAddThread::Run() {
    // An exception ends the add as a failure, its transaction rolled back on the way.
    try {
        m_result = AddMedium();
    } catch (const std::exception& e) {
        m_result = Fail(wxString::FromUTF8("Operacja przerwana wyjątkiem: ") + wxString::FromUTF8(e.what()),
                        ResultQueryError);
    } catch (...) {
        m_result = Fail(wxString::FromUTF8("Operacja przerwana nieznanym wyjątkiem"), ResultQueryError);
    }
    return m_result;
}

int ZDVStorageAddThread::Fail(const wxString& message, int code) {
    m_messages.Add(message);
    return code;
}

int ZDVStorageAddThread::AddMedium() {
    const wxString& root = m_mediumFolder;
    wxString uniqnum;
    int32_t volumeid = 0, kindPresent = 0, identityKind = -1;
    if (int r = ZDVStorage::VolumeId(root, uniqnum, volumeid, &kindPresent, &identityKind); r != ResultOk) {
        return Fail(CodeMessage("Nieprawidłowy nośnik, kod %d, ścieżka: ", r) + root, r);
    }
    const int32_t kind = KeptDeviceKind(identityKind);

    ZDVStorageVolDesc current;
    const wxString numberFolder = ZDVStorage::FindMediumFile(root, uniqnum);
    const wxString currentPath =
        numberFolder.empty() ? wxString() : ZDVStorage::FindMediumFile(numberFolder, "current.dat");
    if (!RegularFileExists(currentPath)) {
        return Fail("Brak pliku current.dat  ", ResultMediumFileError);
    }
    {
        VolumeFile file(currentPath);
        if (!file.IsOpen()) {
            return Fail(wxString::FromUTF8("Nie mozna otworzyć pliku current.dat (1)  "), ResultMediumFileError);
        }
        if (const char* tag = file.ReadFields(current, FieldNumber, FieldUnused)) {
            return Fail(ShortFileMessage("current.dat", tag), ResultMediumFileError);
        }
        if (current.isclosed != VolumeOpen) {
            const wxString endSignature = ZDVStorage::FindMediumFile(numberFolder, "end.sig");
            if (!endSignature.empty()) {  // found in any form: one that is not a regular file fails
                if (int r = ZDVStorage::CheckSignature(endSignature, wxString(), 0); r != ResultOk) {
                    return Fail(CodeMessage("Błąd podpisu zakonczonego nosnika. Kod: %d ", r), r);
                }
            }
        }
        if (const char* tag = file.ReadFields(current, FieldUnused, FieldEnd)) {
            return Fail(ShortFileMessage("current.dat", tag), ResultMediumFileError);
        }
    }
    // The medium number is the one the signatures were checked with, not the copy in the record.
    current.uniqnum = uniqnum;
    current.volumeid = volumeid;
    if (int r = ZDVStorage::CheckSignature(currentPath, uniqnum, volumeid); r != ResultOk) {
        return Fail(CodeMessage("Błąd podpisu current.dat. Kod: %d ", r), r);
    }
    if (int r = VerifyDayFiles(numberFolder, current.numfrom, current.numto); r != ResultOk) {
        return Fail(CodeMessage("Błąd ilości plików raportów dobowych. Kod: %d ", r), r);
    }

    std::vector<ZDVStorageVolDesc> volumes;
    const wxString historyPath = ZDVStorage::FindMediumFile(numberFolder, "history.dat");
    if (!historyPath.empty()) {  // found in any form: one that is not a regular file fails
        VolumeFile file(historyPath);
        if (!file.IsOpen()) {
            return Fail(wxString::FromUTF8("Nie mozna otworzyć pliku history.dat (1)  "), ResultMediumFileError);
        }
        while (!file.AtEnd()) {
            ZDVStorageVolDesc earlier;
            earlier.uniqnum = uniqnum;
            if (const char* tag = file.ReadFields(earlier, FieldNumber, FieldEnd)) {
                return Fail(ShortFileMessage("history.dat", tag), ResultMediumFileError);
            }
            // An earlier medium is closed, whatever its record still says.
            if (earlier.isclosed == VolumeOpen) earlier.isclosed = VolumeClosed;
            earlier.flags = kind;
            volumes.push_back(earlier);
        }
        if (int r = ZDVStorage::CheckSignature(historyPath, uniqnum, volumeid); r != ResultOk) {
            return Fail(CodeMessage("Błąd podpisu history.dat. Kod: %d ", r), r);
        }
    }
    current.flags = kind;
    current.path = FolderWithoutTrailingSeparator(root);
    volumes.push_back(current);

    m_cacheFilesFailure = 0;
    const int imported = CacheVolume(numberFolder, uniqnum, volumeid, kind, volumes, m_replace ? &current : nullptr);
    // A finished import registered the media and set the cache state with its rows. One that failed
    // or was cancelled kept nothing: the register, the rows of an earlier import and the cache state
    // stay as they were, and the add fails with the import's code (a full or read-only disk
    // included).
    if (m_cacheFilesFailure != 0) return IsError(m_cacheFilesFailure) ? m_cacheFilesFailure : ResultDatabaseOpenError;
    return IsError(imported) ? imported : ResultOk;
}

int ZDVStorageAddThread::AddVolume(wxSQLite3Database& lockedRegister, const std::vector<ZDVStorageVolDesc>& volumes) {
    const char* const function = "ZDVStorageAddThread::AddVolume";
    // Each failure is logged with the engine's message and told by the step it stopped.
    auto failed = [&](const char* message, const char* prefix, const wxSQLite3Exception& e) {
        LogStorageWarning(function, prefix, e.GetMessage());
        return Fail(CodeMessage(message, ResultQueryError), ResultQueryError);
    };
    for (const ZDVStorageVolDesc& volume : volumes) {
        ZDVStorageVolDesc stored;
        bool registered = false;
        try {
            registered = FindVolumeRow(lockedRegister, volume.uniqnum, volume.volumeid, stored);
        } catch (const wxSQLite3Exception& e) {
            return failed("Błąd kwerendy sprawdzającej istnienie voluminu. Kod %d", kSelectFailure, e);
        }
        if (!registered) {
            try {
                InsertVolumeRow(lockedRegister, volume);
            } catch (const wxSQLite3Exception& e) {
                return failed("Błąd dodawania voluminu. Kod %d", kInsertFailure, e);
            }
            continue;
        }
        // Registered: only an emergency closing since the last add is taken over.
        if (volume.isclosed != VolumeClosedEmergency || stored.isclosed == VolumeClosedEmergency ||
            stored.numfrom != volume.numfrom) {
            continue;
        }
        try {
            SetVolumeRowState(lockedRegister, VolumeStateColumn::Medium, volume.uniqnum, volume.volumeid,
                              VolumeClosedEmergency);
        } catch (const wxSQLite3Exception& e) {
            return failed("Błąd aktualizacji statusu voluminu. Kod %d", kUpdateFailure, e);
        }
    }
    return ResultOk;
}
