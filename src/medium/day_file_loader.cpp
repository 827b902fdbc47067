// Loading day files ahead of the import on helper threads: a shared cursor hands out the next
// file to the first idle helper, outcomes are parked by index until the caller takes them. The
// signature check and the decoder keep no shared state, so helpers need no lock while they work.

#include "medium/day_file_loader.h"

#include <sched.h>

#include <algorithm>
#include <new>

#include "medium/filedecoder.h"
#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"

namespace {

// The cores this thread may run on (its CPU affinity, which a process started under taskset or in
// a limited container inherits), not the machine's.
std::size_t UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// Files loaded ahead beyond one per helper, waiting for the writer: loading and writing a file take
// each their own time, and without such a store a file that loads slowly leaves the writer idle,
// one that writes slowly the helpers. The rows of a busy day are a few MB.
constexpr std::size_t kFilesInStore = 2;

}  // namespace

// Helpers beside the thread that writes: verifying, decoding and building the rows of a file take
// about as long as writing them; each helper holds one decoded day file at a time (some 30 MB for
// a busy shop), while the rows waiting for the writer are small.
std::size_t DayFileLoader::HelperCount(std::size_t files) {
    const std::size_t cores = std::max(std::size_t(2), UsableCores());
    return std::min({cores - 1, std::size_t(4), std::max(files, std::size_t(1))});
}

DayFileLoader::DayFileLoader(const wxArrayString& paths, const wxString& uniqnum, int volumeid, int deviceKind,
                             ReadHook readHook)
    : m_paths(paths),
      m_uniqnum(uniqnum),
      m_volumeid(volumeid),
      m_deviceKind(deviceKind),
      m_window(HelperCount(paths.size()) + kFilesInStore),
      m_readHook(std::move(readHook)),
      m_loaded(paths.size()) {
    const std::size_t helpers = HelperCount(paths.size());
    for (std::size_t i = 0; i < helpers; ++i) m_helpers.emplace_back(&DayFileLoader::Work, this);
}

DayFileLoader::~DayFileLoader() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& helper : m_helpers) helper.join();
}

LoadedDayFile DayFileLoader::Take(std::size_t index) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_loaded[index].has_value(); });
    LoadedDayFile loaded = std::move(*m_loaded[index]);
    m_loaded[index].reset();
    m_taken = index + 1;
    lock.unlock();
    m_changed.notify_all();
    return loaded;
}

void DayFileLoader::Work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] {
                return m_stopping || m_next >= m_paths.size() || m_next < m_taken + m_window;
            });
            if (m_stopping || m_next >= m_paths.size()) return;
            index = m_next++;
        }
        LoadedDayFile loaded;
        try {
            loaded = Load(m_paths[index]);
        } catch (const std::bad_alloc&) {
            // Memory ran out on this file: it fails alone and the import goes on with the others.
            loaded = LoadedDayFile{};
            loaded.decodeResult = DecodeErrorLimit;
        } catch (...) {
            loaded = LoadedDayFile{};
            loaded.decodeResult = ResultDecodeError;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loaded[index] = std::move(loaded);
        }
        m_changed.notify_all();
    }
}

LoadedDayFile DayFileLoader::Load(const wxString& path) const {
    LoadedDayFile loaded;
    // One read serves the check and the decoder: a file replaced after it was checked is never
    // decoded.
    std::vector<unsigned char> bytes;
    switch (ReadRegularFile(path, kMaxDayFileSize, bytes)) {
        case FileReadStatus::Unreadable:
            loaded.decodeResult = ResultFileReadError;
            return loaded;
        case FileReadStatus::TooLarge:
            loaded.decodeResult = DecodeErrorLimit;
            return loaded;
        case FileReadStatus::Ok:
            break;
    }
    if (m_readHook) m_readHook(path);
    loaded.signatureResult =
        ZDVStorage::CheckSignatureOfContent(path, bytes.data(), bytes.size(), m_uniqnum, m_volumeid);
    if (loaded.signatureResult != ResultOk) return loaded;
    documentFileDecoder decoder;
    // The rows need the printed lines of reports only; those of a busy day's receipts are
    // millions of texts.
    decoder.keepLines = true;
    decoder.keepLinesOfSales = false;
    loaded.decodeResult = decoder.DecodeBytes(bytes.data(), bytes.size(), -1, -1, m_deviceKind, 0);
    if (loaded.decodeResult == ResultOk) loaded.rows = BuildImportRows(decoder.documents, ImportFileName(path));
    return loaded;
}
