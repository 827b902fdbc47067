// BufferedFileReader with a 16-byte block: fields that straddle blocks, seeks back and forth,
// short reads at the end and reads past it.
#include "medium/buffered_file_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "support/file_contents.h"
#include "support/temporary_folder.h"

namespace {

class BufferedFileReaderTest : public ::testing::Test {
protected:
    BufferedFileReaderTest() {
        // Byte i of the file is i, for 40 bytes: three blocks of 16, the last one short.
        for (int i = 0; i < 40; ++i) {
            bytes_.push_back(static_cast<char>(i));
        }
        WriteFileContents(path_, bytes_);
    }

    TemporaryCurrentFolder folder_{false};
    const std::string path_ = (folder_.Path() / "day.bin").string();
    std::string bytes_;
};

TEST_F(BufferedFileReaderTest, FieldsAcrossBlockBoundariesAreBigEndian) {
    BufferedFileReader reader(path_, 16);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Size(), 40);
    ASSERT_TRUE(reader.Seek(14));
    std::uint32_t word = 0;
    ASSERT_TRUE(reader.ReadU32(word));  // bytes 14..17: the first block ends inside
    EXPECT_EQ(word, 0x0E0F1011u);
    ASSERT_TRUE(reader.Seek(31));
    std::uint16_t half = 0;
    ASSERT_TRUE(reader.ReadU16(half));
    EXPECT_EQ(half, 0x1F20u);
    char run[20] = {};
    ASSERT_TRUE(reader.Seek(2));  // back to an earlier block, then a read over two boundaries
    ASSERT_TRUE(reader.Read(run, sizeof run));
    EXPECT_EQ(std::string(run, sizeof run), bytes_.substr(2, 20));
    EXPECT_EQ(reader.Position(), 22);
}

TEST_F(BufferedFileReaderTest, BorrowedBytesLieInTheBlockOrInTheScratchAcrossABoundary) {
    BufferedFileReader reader(path_, 16);
    std::uint8_t scratch[8] = {};
    const auto text = [](const std::uint8_t* bytes, std::size_t count) {
        return std::string(reinterpret_cast<const char*>(bytes), count);
    };
    ASSERT_TRUE(reader.Seek(12));
    ASSERT_EQ(reader.Borrow(8, scratch), scratch);  // nothing loaded yet: copied, block 12..27 loaded
    EXPECT_EQ(text(scratch, 8), bytes_.substr(12, 8));
    const std::uint8_t* inBlock = reader.Borrow(5, scratch);
    ASSERT_NE(inBlock, nullptr);
    EXPECT_NE(inBlock, scratch);
    EXPECT_EQ(text(inBlock, 5), bytes_.substr(20, 5));
    ASSERT_TRUE(reader.Seek(26));
    ASSERT_EQ(reader.Borrow(4, scratch), scratch);  // over the block's end
    EXPECT_EQ(text(scratch, 4), bytes_.substr(26, 4));
    EXPECT_EQ(reader.Position(), 30);
    ASSERT_TRUE(reader.Seek(35));
    EXPECT_EQ(reader.Borrow(8, scratch), nullptr);  // five bytes left
}

TEST_F(BufferedFileReaderTest, ShortReadsAndPositionsPastTheEnd) {
    BufferedFileReader reader(path_, 16);
    std::uint32_t word = 0;
    ASSERT_TRUE(reader.Seek(37));
    EXPECT_FALSE(reader.ReadU32(word));  // three bytes left
    ASSERT_TRUE(reader.Seek(38));
    std::uint16_t half = 0;
    EXPECT_TRUE(reader.ReadU16(half));
    EXPECT_EQ(half, 0x2627u);
    EXPECT_TRUE(reader.AtEnd());
    std::uint8_t byte = 0;
    EXPECT_FALSE(reader.ReadU8(byte));
    ASSERT_TRUE(reader.Seek(1000));  // a seek may pass the end; reading there fails
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_FALSE(reader.ReadU8(byte));
    EXPECT_TRUE(reader.Read(nullptr, 0));  // nothing to read always succeeds
    EXPECT_FALSE(reader.Seek(-1));
    EXPECT_EQ(reader.Position(), 1000);
}

TEST_F(BufferedFileReaderTest, MissingFileIsNotOpen) {
    BufferedFileReader reader((folder_.Path() / "none.bin").string());
    EXPECT_FALSE(reader.IsOpen());
    std::uint8_t byte = 0;
    EXPECT_FALSE(reader.ReadU8(byte));
}

}  // namespace
