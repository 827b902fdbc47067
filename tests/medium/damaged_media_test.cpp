// Damaged, forged and hostile media added through the real add-medium worker: for each kind of
// damage the exact result, the messages and the cache rows that remain. A medium of three day
// files is written fresh for every case and then damaged as a failing disk or an attacker would.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cache_probe.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "support/day_file_writer.h"
#include "support/medium_writer.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

const std::string kNumber = "ABC123456";

// The rows of the three caches grouped by day file, as text: each document's type, number and
// date, each sale line's goods name and date, each report's type, number and date.
using RowsByFile = std::map<wxString, std::vector<wxString>>;

// Each cache query returns two columns: the day file's name, which keys the map, and one text of
// the row's values. The text is prefixed with the cache's extension, so a .sq2 row reads ".sq2" +
// towar + " " + data and never equals a row of another cache with the same values.
RowsByFile ReadRowsByFile() {
    const std::pair<const char*, const char*> caches[] = {
        {".sq1", "filename, doctype || ' ' || docnumber || ' ' || data"},
        {".sq2", "filename, towar || ' ' || data"},
        {".sq3", "filename, doctype || ' ' || docnumber || ' ' || data"}};
    RowsByFile rows;
    for (const auto& [extension, columns] : caches) {
        for (const std::vector<wxString>& row : ReadCacheRows(kNumber, extension, columns)) {
            rows[row[0]].push_back(extension + row[1]);
        }
    }
    return rows;
}

// The medium of one case: where it is and how to change its files.
struct DamagedMedium {
    wxString root;
    // Set in WriteMedium as root + "/" + kNumber; relative paths below may climb out of it with
    // "..", as "../fifo" lands in root.
    std::string numberFolder;  // the folder of the day files
    std::string Path(const std::string& relative) const { return numberFolder + "/" + relative; }
    std::string Read(const std::string& relative) const {
        // The whole file is read as bytes; a file that cannot be opened yields an empty string
        // rather than an error.
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        // Parent folders are created first, so writes into subfolders such as "kopia/0002.day" or
        // ".bak/0002.day" need no separate setup.
        fs::create_directories(fs::path(Path(relative)).parent_path());
        // The file is truncated before writing, so writing "" leaves an existing file of zero
        // length.
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << bytes;
    }
};

struct DamageCase {
    const char* name;
    std::function<void(const DamagedMedium&)> damage;
    // Called on a helper thread once the import has read a day file.
    std::function<void(const DamagedMedium&, const wxString& path)> onRead;
    int result;
    // "{root}" is also replaced, by the medium's root folder, before the messages are compared.
    std::vector<std::string> messages;  // "{day}" stands for the folder of the day files
    // Relative to the day-file folder and in ascending order, because they are compared with the
    // sorted keys of RowsByFile.
    std::vector<std::string> filesLeft;  // day files whose rows remain, all rows of each
    // When -1, the test skips the row checks.
    int cacheState;                      // of the medium in the register; -1 when not registered
};

class DamagedMediaTest : public SignedMediumTest<21> {
protected:
    // Every case gets a fresh folder named after the case, holding three day files of four
    // receipts and one invoice each, all signed with keys_.
    DamagedMedium WriteMedium(const std::string& name) {
        ShopMediumOptions options;
        options.days = 3;
        options.receiptsPerDay = 4;
        options.invoicesPerDay = 1;
        options.uniqueNumber = kNumber;
        const wxString root = Folder() + "/" + name;
        WriteShopMedium(root, options, *keys_);
        return {root, std::string(root.utf8_str()) + "/" + kNumber};
    }

    // Adds the medium as the program does, on the worker thread.
    int Add(const DamagedMedium& medium, const DamageCase& damage, std::vector<wxString>& messages) {
        // A new worker per call; Messages and Result are read only after Run returns.
        ZDVStorageAddThread worker(medium.root);
        if (damage.onRead) {
            // The hook captures medium and damage by reference; both outlive the local worker.
            worker.SetDayFileReadHook([&](const wxString& path) { damage.onRead(medium, path); });
        }
        worker.Run();
        messages.assign(worker.Messages().begin(), worker.Messages().end());
        return worker.Result();
    }

    static int RegisteredCacheState() {
        std::vector<ZDVStorageVolDesc> volumes;
        EXPECT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, -1), ResultOk);
        // Only the first volume is read; the test clears the cache folder before each case and
        // adds a single medium.
        return volumes.empty() ? -1 : volumes.front().iscached;
    }
};

// XOR with 1 changes exactly one bit of the byte at offset; offset must be below the string's
// size.
std::string FlipByte(std::string bytes, size_t offset) {
    bytes[offset] ^= 0x01;
    return bytes;
}

void MakeFifo(const std::string& path) {
    // mkfifo fails on an existing path, so any file there is removed first. The ASSERT only leaves
    // MakeFifo, not the calling test.
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

TEST_F(DamagedMediaTest, EachKindOfDamageHasItsResultMessagesAndRows) {
    const std::vector<std::string> all = {"0001.day", "0002.day", "0003.day"};
    const std::string badSignature2 = "Błąd podpisu pliku {day}/0002.day. Kod: 1012";
    const std::string unreadable2 = "Błąd podpisu pliku {day}/0002.day. Kod: 1005";
    const std::string oneOfThree = "Nie odczytano poprawnie 1 z 3 plików.";
    const std::string tooLarge2 = "Błąd pobierania danych. Plik 0002.day, Kod: 1007, Detale: 109";
    const std::string countError = "Błąd ilości plików raportów dobowych. Kod: 1005 ";
    // Every case runs the same steps in the loop below: a fresh medium, its damage, an add through
    // the worker, then checks of result, messages, registered state and remaining rows.
    const DamageCase cases[] = {
        {"undamaged", nullptr, nullptr, ResultOk, {}, all, CacheLoaded},
        {"truncated",
         [](const DamagedMedium& m) { m.Write("0002.day", m.Read("0002.day").substr(0, 1000)); },
         nullptr, ResultOk, {badSignature2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"one byte flipped",
         [](const DamagedMedium& m) { m.Write("0002.day", FlipByte(m.Read("0002.day"), 500)); },
         nullptr, ResultOk, {badSignature2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"zero length",
         [](const DamagedMedium& m) { m.Write("0002.day", ""); },
         nullptr, ResultOk, {badSignature2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"deleted", [](const DamagedMedium& m) { fs::remove(m.Path("0002.day")); },
         nullptr, ResultFileReadError, {countError}, {}, -1},
        {"extra file without a signature",
         [](const DamagedMedium& m) { m.Write("0004.day", m.Read("0003.day")); },
         nullptr, ResultOk, {"Błąd podpisu pliku {day}/0004.day. Kod: 1005", "Nie odczytano poprawnie 1 z 4 plików."},
         all, CachePartial},
        {"signatures swapped",
         [](const DamagedMedium& m) {
             const std::string first = m.Read("0001.sig");
             m.Write("0001.sig", m.Read("0002.sig"));
             m.Write("0002.sig", first);
         },
         nullptr, ResultOk,
         {"Błąd podpisu pliku {day}/0001.day. Kod: 1012", badSignature2, "Nie odczytano poprawnie 2 z 3 plików."},
         {"0003.day"}, CachePartial},
        {"signature is a directory",
         [](const DamagedMedium& m) {
             fs::remove(m.Path("0002.sig"));
             fs::create_directory(m.Path("0002.sig"));
         },
         nullptr, ResultOk, {unreadable2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"signature is a FIFO", [](const DamagedMedium& m) { MakeFifo(m.Path("0002.sig")); },
         nullptr, ResultOk, {unreadable2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"identity file is a FIFO",
         [](const DamagedMedium& m) { MakeFifo(std::string(m.root.utf8_str()) + "/varnex.dat"); },
         nullptr, ResultMediumFileError, {"Nieprawidłowy nośnik, kod 1001, ścieżka: {root}"}, {}, -1},
        {"signature is a link to a FIFO",
         [](const DamagedMedium& m) {
             MakeFifo(m.Path("../fifo"));
             fs::remove(m.Path("0002.sig"));
             fs::create_symlink("../fifo", m.Path("0002.sig"));
         },
         nullptr, ResultOk, {unreadable2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"day file is a link to its content elsewhere",
         [](const DamagedMedium& m) {
             m.Write("../elsewhere.bin", m.Read("0002.day"));
             fs::remove(m.Path("0002.day"));
             fs::create_symlink("../elsewhere.bin", m.Path("0002.day"));
         },
         nullptr, ResultOk, {}, all, CacheLoaded},
        {"signed copy of a day file in a subfolder",
         [](const DamagedMedium& m) {
             m.Write("kopia/0002.day", m.Read("0002.day"));
             m.Write("kopia/0002.sig", m.Read("0002.sig"));
         },
         nullptr, ResultOk,
         {"Pominięto plik {day}/kopia/0002.day: raport dobowy o tym numerze odczytano z pliku {day}/0002.day"}, all,
         CacheLoaded},
        {"unsigned copy of a day file in a folder listed first",
         [](const DamagedMedium& m) { m.Write(".bak/0002.day", m.Read("0001.day")); },
         nullptr, ResultOk,
         {"Pominięto plik {day}/.bak/0002.day: raport dobowy o tym numerze odczytano z pliku {day}/0002.day"}, all,
         CacheLoaded},
        {"copy with a forged signature in a folder listed first",
         [](const DamagedMedium& m) {
             m.Write("0-old/0002.day", m.Read("0001.day"));
             m.Write("0-old/0002.sig", m.Read("0001.sig"));
         },
         nullptr, ResultOk,
         {"Pominięto plik {day}/0-old/0002.day: raport dobowy o tym numerze odczytano z pliku {day}/0002.day"}, all,
         CacheLoaded},
        {"signed file of 100,001 empty printed lines",
         [](const DamagedMedium& m) {
             std::string lines;
             // The two-argument string constructor keeps the embedded zero byte, which a plain
             // literal would end at.
             for (int i = 0; i < 100001; ++i) lines += std::string("\x0A\x00", 2);
             // The damaged content is written through the medium writer with keys_, so the file
             // carries a valid signature and must be rejected on its content.
             TestMediumWriter(m.root, kNumber, *keys_)
                 .WriteDayFile("0002.day", DayFileWriter(12).Header(DocReceipt, 100, 1).Raw(lines).Bytes());
         },
         nullptr, ResultOk, {tooLarge2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"signed file of 65,536 pictures each taking the next ones as its rows",
         [](const DamagedMedium& m) {
             std::string pictures;
             // As above, the length 8 keeps the embedded zero bytes of each 8-byte group.
             for (int i = 0; i < 65536; ++i) pictures += std::string("i\x00\x08\x00\x08\x00\x00\x40", 8);
             TestMediumWriter(m.root, kNumber, *keys_)
                 .WriteDayFile("0002.day", DayFileWriter(12).Header(DocReceipt, 100, 1).Raw(pictures).Bytes());
         },
         nullptr, ResultOk, {"Błąd pobierania danych. Plik 0002.day, Kod: 1007, Detale: 90", oneOfThree},
         {"0001.day", "0003.day"}, CachePartial},
        {"larger than any day file", [](const DamagedMedium& m) { fs::resize_file(m.Path("0002.day"), (128 << 20) + 1); },
         nullptr, ResultOk, {tooLarge2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"memory runs out while a file is loaded", nullptr,
         [](const DamagedMedium&, const wxString& path) {
             // A bad_alloc thrown from the read hook for 0002.day alone; the expected messages
             // match those of the oversized file.
             if (path.EndsWith("0002.day")) throw std::bad_alloc();
         },
         ResultOk, {tooLarge2, oneOfThree}, {"0001.day", "0003.day"}, CachePartial},
        {"day file replaced once the import has read it", nullptr,
         [](const DamagedMedium& m, const wxString& path) {
             // The file is overwritten only after the import read it, and all rows and a loaded
             // state are expected.
             if (path.EndsWith("0002.day")) m.Write("0002.day", m.Read("0001.day"));
         },
         ResultOk, {}, all, CacheLoaded},
    };
    // Filled by the first case; if "undamaged" were not first, baseline[file] would insert empty
    // vectors and every later comparison would fail.
    RowsByFile baseline;  // of the undamaged medium, the first case
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty relative "cache" folder, so no cache files of an earlier
        // case remain.
        fs::remove_all("cache");
        fs::create_directory("cache");
        const DamagedMedium medium = WriteMedium(c.name);
        if (c.damage) c.damage(medium);
        std::vector<wxString> messages;
        EXPECT_EQ(Add(medium, c, messages), c.result);
        std::vector<std::string> texts, expected;
        for (const wxString& message : messages) texts.push_back(std::string(message.utf8_str()));
        for (const std::string& message : c.messages) {
            // Placeholders are expanded per case, because each case writes its medium to its own
            // folder.
            wxString text = wxString::FromUTF8(message);
            text.Replace("{day}", wxString::FromUTF8(medium.numberFolder));
            text.Replace("{root}", medium.root);
            expected.push_back(std::string(text.utf8_str()));
        }
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(RegisteredCacheState(), c.cacheState);
        // No registered medium means no cache rows to check.
        if (c.cacheState < 0) continue;
        const RowsByFile rows = ReadRowsByFile();
        std::vector<std::string> filesLeft;
        // Map keys come out sorted, which is why filesLeft in each case is listed in ascending
        // order.
        for (const auto& [file, fileRows] : rows) filesLeft.push_back(std::string(file.utf8_str()));
        std::vector<std::string> expectedFiles;
        for (const std::string& file : c.filesLeft) expectedFiles.push_back(kNumber + "/" + file);
        EXPECT_EQ(filesLeft, expectedFiles);
        if (std::string(c.name) == "undamaged") baseline = rows;
        // Each remaining file must keep all of its rows exactly as in the undamaged medium, not a
        // subset.
        for (const auto& [file, fileRows] : rows) EXPECT_TRUE(fileRows == baseline[file]) << file;
    }
}

// A day file that cannot be read when the import comes to it (it became a FIFO once the medium was
// checked) is told as a file that could not be read, not as one whose signature failed.
TEST_F(DamagedMediaTest, ADayFileThatCannotBeReadIsToldAsSuch) {
    const DamagedMedium medium = WriteMedium("unreadable");
    // The hook fires once, at the first Deleting stage, and turns 0002.day into a FIFO; the done
    // flag stops it from running again at later calls.
    ZDVStorageAddThread::SetStageHook(
        [&medium, done = false](ZDVStorageAddThread::ImportStage stage, ZDVStorageAddThread&) mutable {
            if (stage != ZDVStorageAddThread::ImportStage::Deleting || done) return;
            done = true;
            MakeFifo(medium.Path("0002.day"));
        });
    std::vector<wxString> messages;
    // An empty DamageCase sets no read hook, so only the stage hook acts.
    const int result = Add(medium, DamageCase{}, messages);
    // The stage hook is set through a static setter, so it is cleared before the checks to keep it
    // out of later tests.
    ZDVStorageAddThread::SetStageHook(nullptr);
    EXPECT_EQ(result, ResultOk);
    EXPECT_EQ(messages, std::vector<wxString>({wxString::FromUTF8("Błąd odczytu pliku " + medium.numberFolder +
                                                                  "/0002.day. Kod: 1005"),
                                               wxString::FromUTF8("Nie odczytano poprawnie 1 z 3 plików.")}));
    // The two files that were read stay, so the medium is registered as partial.
    EXPECT_EQ(RegisteredCacheState(), CachePartial);
}

}  // namespace
