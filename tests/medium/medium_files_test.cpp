// Identification and signature checks of medium folders written by the test-medium writer, and the
// damaged, forged and incomplete variants of them.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "medium/medium_keys.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "support/log_capture.h"
#include "support/medium_signing_keys.h"
#include "support/medium_writer.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

const std::string kNumber = "ABC123456";

class MediumFilesTest : public SignedMediumTest<7, false> {
protected:
    wxString Root() const { return Folder() + "/medium"; }
    std::string RootPath() const { return std::string(Root().utf8_str()); }
    std::string NumberPath() const { return RootPath() + "/" + kNumber; }

    TestMediumWriter Writer(const std::string& number = kNumber) { return TestMediumWriter(Root(), number, *keys_); }

    // An open medium 5 with day files 1 and 2 and a history of medium 4.
    void WriteMedium(TestMediumWriter& writer, uint8_t state = 0) {
        writer.WriteIdentity(12);
        writer.WriteCurrent({5, state, 1, 100, 2, 200});
        writer.WriteHistory({{4, 1, 1, 10, 0, 20}}, 5);
        writer.WriteDayFile("0001.day", "day one");
        writer.WriteDayFile("sub/0002.day", "day two");
    }

    int Check(const std::string& path, int32_t mediumNumber = 5) {
        return ZDVStorage::CheckSignature(wxString::FromUTF8(path), kNumber, mediumNumber);
    }

};

void FlipByte(const std::string& path, size_t offset) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(offset);
    char byte = 0;
    file.read(&byte, 1);
    file.seekp(offset);
    byte ^= 0x01;
    file.write(&byte, 1);
    ASSERT_TRUE(file.good()) << path;
}

void Truncate(const std::string& path, size_t size) { fs::resize_file(path, size); }

TEST_F(MediumFilesTest, IdentifiesAMediumAndReadsItsDeviceKind) {
    auto writer = Writer();
    WriteMedium(writer);
    wxString number;
    int32_t medium = -1, flag = -1, kind = -1;
    EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium, &flag, &kind), ResultOk);
    EXPECT_EQ(number, kNumber);
    EXPECT_EQ(medium, 5);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(kind, 12);
    EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultOk);  // optional outputs absent
}

TEST_F(MediumFilesTest, StartDatWithoutKindAndWithTrailingBytesVerifies) {
    auto writer = Writer();
    writer.WriteIdentity(std::nullopt, "start.dat", std::string(40, 'x'));
    writer.WriteCurrent({5, 0, 1, 0, 0, 0});
    wxString number;
    int32_t medium = 0, flag = -1, kind = 0;
    EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium, &flag, &kind), ResultOk);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(kind, -1);
    FlipByte(RootPath() + "/start.dat", 50);  // the trailing bytes are signed too
    EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium, &flag, &kind), ResultBadSignature);
}

TEST_F(MediumFilesTest, FindsMediumFilesWhateverTheirCase) {
    for (const char* identity : {"VARNEX.DAT", "Varnex.Dat", "varnex.dat"}) {
        SCOPED_TRACE(identity);
        fs::remove_all(RootPath());
        auto writer = Writer();
        writer.WriteIdentity(3, identity);
        writer.WriteCurrent({9, 0, 1, 0, 0, 0}, "CURRENT.DAT");
        writer.WriteDayFile("0001.DAY", "x");
        wxString number;
        int32_t medium = 0;
        EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultOk);
        EXPECT_EQ(medium, 9);
        EXPECT_EQ(Check(NumberPath() + "/0001.DAY"), ResultOk);
    }
}

TEST_F(MediumFilesTest, TakesTheUniqueNumberUpToItsFirstNulOrWhole) {
    for (const std::string& given : {std::string("ABCDEF123456"), std::string("ABCDEF12345")}) {
        fs::remove_all(RootPath());
        auto writer = Writer(given);
        writer.WriteIdentity(std::nullopt);
        writer.WriteCurrent({1, 0, 1, 0, 0, 0});
        wxString number;
        int32_t medium = 0;
        EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultOk) << given;
        EXPECT_EQ(number, given);
    }
}

TEST_F(MediumFilesTest, CurrentDatOutsideTheNumberFolderIsMissing) {
    auto writer = Writer();
    writer.WriteIdentity(12);
    writer.WriteCurrent({5, 0, 1, 0, 0, 0});
    fs::rename(NumberPath() + "/current.dat", RootPath() + "/current.dat");
    fs::rename(NumberPath() + "/current.sig", RootPath() + "/current.sig");
    LogCapture log;
    wxString number;
    int32_t medium = -7;
    EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultMediumFileError);
    EXPECT_EQ(number, kNumber);
    EXPECT_EQ(medium, -7);
    EXPECT_TRUE(log.Has(wxLOG_Message, "GLOBAL: Brak pliku current.dat  ", "ZDVStorage::VolumeId"));
}

TEST_F(MediumFilesTest, MissingOrShortIdentityFileIsAnInvalidMedium) {
    struct Case {
        size_t size;          // bytes kept of an identity file with a device kind (24 bytes)
        const char* message;
    } cases[] = {
        {0, "GLOBAL: Błąd w pliku pliku varnex.dat [0]  "},
        {10, "GLOBAL: Błąd w pliku pliku varnex.dat [1]  "},
        {17, "GLOBAL: Błąd w pliku pliku varnex.dat [2]  "},
        {19, "GLOBAL: Błąd w pliku pliku current.dat [3] "},
        {23, "GLOBAL: Błąd w pliku pliku current.dat [4] "},
    };
    {
        LogCapture log;
        wxString number;
        int32_t medium = 0;
        EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultMediumFileError);
        EXPECT_TRUE(log.Has(wxLOG_Message, "GLOBAL: Brak pliku varnex.dat  ", "ZDVStorage::VolumeId"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto writer = Writer();
        writer.WriteIdentity(12);
        Truncate(RootPath() + "/varnex.dat", c.size);
        LogCapture log;
        wxString number;
        int32_t medium = 0;
        EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultMediumFileError);
        EXPECT_TRUE(log.Has(wxLOG_Message, wxString::FromUTF8(c.message), "ZDVStorage::VolumeId"));
        EXPECT_TRUE(number.empty());
    }
}

TEST_F(MediumFilesTest, RefusesAForgedUniqueNumberBeforeUsingIt) {
    for (const std::string& forged : {std::string("../x"), std::string("a'b"), std::string("%d"),
                                      std::string(""), std::string("AB CD"), std::string("/etc"),
                                      std::string("."), std::string(".."), std::string("....")}) {
        SCOPED_TRACE(forged);
        fs::remove_all(RootPath());
        auto writer = Writer(forged);
        writer.WriteIdentity(12);  // correctly signed: only the number is wrong
        LogCapture log;
        wxString number = "unchanged";
        int32_t medium = 0;
        EXPECT_EQ(ZDVStorage::VolumeId(Root(), number, medium), ResultMediumFileError);
        EXPECT_EQ(number, "unchanged");
        EXPECT_TRUE(log.Has(wxLOG_Message, "GLOBAL: Nieprawid", "ZDVStorage::VolumeId"));
    }
    EXPECT_TRUE(ZDVStorage::IsValidUniqueNumber("ABC12.345678"));
    EXPECT_TRUE(ZDVStorage::IsValidUniqueNumber(".7"));
    EXPECT_FALSE(ZDVStorage::IsValidUniqueNumber("ABC1234567890"));  // 13 characters
    EXPECT_FALSE(ZDVStorage::IsValidUniqueNumber(wxString::FromUTF8("ŁÓD1")));
}

TEST_F(MediumFilesTest, OneChangedByteInAnySignedFileFailsItsCheck) {
    auto writer = Writer();
    WriteMedium(writer, 1);
    writer.WriteEndSignature();
    const std::string files[] = {RootPath() + "/varnex.dat", NumberPath() + "/current.dat",
                                 NumberPath() + "/history.dat", NumberPath() + "/0001.day",
                                 NumberPath() + "/sub/0002.day"};
    for (const std::string& file : files) EXPECT_EQ(Check(file), ResultOk) << file;
    EXPECT_EQ(Check(NumberPath() + "/end.sig"), ResultOk);
    for (const std::string& file : files) {
        FlipByte(file, 2);
        EXPECT_EQ(Check(file), ResultBadSignature) << file;
        FlipByte(file, 2);
    }
    FlipByte(NumberPath() + "/sub/0002.sig", 10);  // a day signature changes what end.sig covers
    EXPECT_EQ(Check(NumberPath() + "/end.sig"), ResultBadSignature);
    // The volume files verify only with the unique number and medium number they were signed for.
    EXPECT_EQ(Check(NumberPath() + "/current.dat", 6), ResultBadSignature);
    EXPECT_EQ(ZDVStorage::CheckSignature(wxString::FromUTF8(NumberPath() + "/history.dat"), "ABC123457", 5),
              ResultBadSignature);
}

TEST_F(MediumFilesTest, DayFileVerifiesOnlyUnderItsOwnNumber) {
    auto writer = Writer();
    writer.WriteDayFile("0001.day", "receipts");
    writer.WriteDayFile("notes.day", "not a number: signed with 0");
    EXPECT_EQ(Check(NumberPath() + "/notes.day"), ResultOk);
    fs::rename(NumberPath() + "/0001.day", NumberPath() + "/0003.day");
    fs::rename(NumberPath() + "/0001.sig", NumberPath() + "/0003.sig");
    EXPECT_EQ(Check(NumberPath() + "/0003.day"), ResultBadSignature);
}

TEST_F(MediumFilesTest, EndSignatureCoversTheDaySignatures) {
    auto writer = Writer();
    writer.WriteDayFile("b/0002.day", "two");
    writer.WriteDayFile("a/0001.day", "one");
    writer.WriteDayFile(".hidden/0009.Day", "nine");
    writer.WriteEndSignature();
    EXPECT_EQ(Check(NumberPath() + "/end.sig"), ResultOk);
    Truncate(NumberPath() + "/a/0001.sig", 63);
    EXPECT_EQ(Check(NumberPath() + "/end.sig"), ResultFileReadError);
    EXPECT_EQ(Check(NumberPath() + "/a/0001.day"), ResultFileReadError);
}

TEST_F(MediumFilesTest, ClosedMediumWithoutDayFilesPassesTheEndCheck) {
    auto writer = Writer();
    writer.WriteRawFile(kNumber + "/end.sig", std::string(10, 'z'));
    EXPECT_EQ(Check(NumberPath() + "/end.sig"), ResultOk);
}

TEST_F(MediumFilesTest, MissingFileOrSignatureIsAReadError) {
    auto writer = Writer();
    writer.WriteDayFile("0001.day", "one");
    EXPECT_EQ(Check(NumberPath() + "/0002.day"), ResultFileReadError);
    fs::remove(NumberPath() + "/0001.sig");
    EXPECT_EQ(Check(NumberPath() + "/0001.day"), ResultFileReadError);
}

TEST_F(MediumFilesTest, AcceptsKeyTwoAndRejectsZeros) {
    auto writer = Writer();
    writer.SetSigningKey(1);
    writer.WriteDayFile("0001.day", "signed with key 2");
    EXPECT_EQ(Check(NumberPath() + "/0001.day"), ResultOk);
    writer.WriteRawFile(kNumber + "/0001.sig", std::string(64, '\0'));
    EXPECT_EQ(Check(NumberPath() + "/0001.day"), ResultBadSignature);
}

TEST_F(MediumFilesTest, KeysFileWithOneKeyVerifiesThatKeyOnly) {
    auto oneKey = MediumSigningKeys::Generate(7, 1);  // the same key 1 as the suite's
    const wxString path = oneKey.WritePublicKeysFile(Folder());
    ASSERT_EQ(MediumKeys::Use(path), 1u);
    EXPECT_TRUE(MediumKeys::ModuliHex()[1].empty());
    EXPECT_EQ(MediumKeys::ModuliHex()[0].length(), 128u);
    auto writer = Writer();
    writer.WriteDayFile("0001.day", "key 1");
    writer.SetSigningKey(1);
    writer.WriteDayFile("0002.day", "key 2");
    EXPECT_EQ(Check(NumberPath() + "/0001.day"), ResultOk);
    EXPECT_EQ(Check(NumberPath() + "/0002.day"), ResultBadSignature);
}

TEST_F(MediumFilesTest, WithoutKeysEverySignatureIsRejectedAndTheLogSaysSoOnce) {
    auto writer = Writer();
    writer.WriteDayFile("0001.day", "one");
    LogCapture log;
    EXPECT_EQ(MediumKeys::Use(Folder() + "/nowhere/medium-keys.pem"), 0u);
    EXPECT_EQ(Check(NumberPath() + "/0001.day"), ResultBadSignature);
    EXPECT_EQ(Check(NumberPath() + "/0001.day"), ResultBadSignature);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, wxLOG_Warning);
    EXPECT_TRUE(log.Entries()[0].text.Contains("medium-keys.pem"));
    EXPECT_EQ(MediumKeys::ModuliHex()[0], "");
}

// A keys file that is a FIFO (or a folder) is refused at once instead of waiting for a writer.
TEST_F(MediumFilesTest, AKeysFileThatIsNotARegularFileIsRefusedAtOnce) {
    const std::string fifo = std::string(Folder().utf8_str()) + "/fifo-keys.pem";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(std::string(Folder().utf8_str()) + "/folder-keys.pem");
    for (const char* name : {"/fifo-keys.pem", "/folder-keys.pem"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(MediumKeys::Use(Folder() + name), 0u);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Entries()[0].text.Contains(wxString::FromUTF8("nie można otworzyć pliku")));
    }
}

TEST(MediumKeysTest, RejectsFilesThatHoldNoUsableKeys) {
    auto three = MediumSigningKeys::Generate(3, 2).PublicPem() + MediumSigningKeys::Generate(4, 1).PublicPem();
    auto publicPem = MediumSigningKeys::Generate(3, 2).PublicPem();
    std::string broken = publicPem;
    broken[40] = '#';
    for (const std::string& pem : {std::string(), std::string("no key here"), three, broken,
                                   publicPem.substr(0, publicPem.size() / 4)}) {
        std::vector<MediumPublicKey> keys;
        wxString error;
        EXPECT_FALSE(MediumKeys::Parse(pem, keys, error));
        EXPECT_TRUE(keys.empty());
        EXPECT_FALSE(error.empty());
    }
    std::vector<MediumPublicKey> keys;
    wxString error;
    ASSERT_TRUE(MediumKeys::Parse(publicPem, keys, error)) << error;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].exponent, (std::array<uint8_t, 3>{0x01, 0x00, 0x01}));
    EXPECT_NE(keys[0].modulus, keys[1].modulus);
}

TEST_F(MediumFilesTest, VerifyDayFilesWantsOneFilePerNumber) {
    struct Case {
        std::vector<std::string> files;
        int32_t first, last;
        int expected;
    } cases[] = {
        {{"0007.day", "0008.day", "x/0009.DAY"}, 7, 9, ResultOk},
        {{"0007.day", "0009.day"}, 7, 9, ResultFileReadError},
        {{"0007.day", "10008.day", "0009.day"}, 7, 9, ResultOk},  // a longer name ending in 0008 counts
        {{"0007.day", "0009.day"}, 9, 7, ResultOk},               // empty range
        {{"0007.day"}, 7, 7, ResultOk},
        {{"0007.day"}, 7, 8, ResultFileReadError},
        {{}, 1, INT32_MAX, ResultFileReadError},                  // ends at once, not after 2^31 steps
    };
    for (const Case& c : cases) {
        fs::remove_all(RootPath());
        fs::create_directories(NumberPath());
        for (const std::string& file : c.files) Writer().WriteRawFile(kNumber + "/" + file, "d");
        EXPECT_EQ(ZDVStorageAddThread::VerifyDayFiles(wxString::FromUTF8(NumberPath()), c.first, c.last), c.expected)
            << c.first << ".." << c.last << " over " << c.files.size() << " files";
    }
}

TEST_F(MediumFilesTest, DayFileListingSurvivesAFolderLoop) {
    auto writer = Writer();
    writer.WriteDayFile("0001.day", "one");
    fs::create_directory_symlink(NumberPath(), NumberPath() + "/loop");
    const wxArrayString files = ZDVStorage::ListDayFiles(wxString::FromUTF8(NumberPath()));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].EndsWith("/0001.day"));
}

}  // namespace
