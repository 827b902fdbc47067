// The record field tables give both the decoding and the stepping over records their sizes. The
// sizes are written out here from the file format; the field codes are pinned through the
// decoder by the truncation test of every record.
#include "medium/record_fields.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "medium/record.h"
#include "medium/result_code.h"

TEST(RecordFields, SizesOfEveryFixedRecordAndReportLayout) {
    struct Case {
        std::uint8_t type;
        std::optional<std::int64_t> size;  // none: the type has no table
        bool textFollows;
    };
    const Case cases[] = {
        {RecordText, 0, true},          {RecordSaleItem, 1, true},
        {RecordTime, 4, false},         {RecordCancelTime, 4, false},
        {RecordDocumentHeader, 9, false}, {RecordVatRates, 14, false},
        {RecordRamReset, 7, false},     {RecordDocumentNumber, 4, false},
        {RecordReportTotals, {}, false}, {RecordBarcode, {}, false},
        {RecordImage, {}, false},       {RecordLogo, {}, false},
        {'Z', {}, false},               {0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.type});
        const RecordFields* fields = FixedRecordFields(c.type);
        ASSERT_EQ(fields != nullptr, c.size.has_value());
        if (fields) {
            EXPECT_EQ(fields->size, *c.size);
            EXPECT_EQ(fields->textFollows, c.textFollows);
        }
    }

    // Head 27 (NU, word, TI, CU, seven rates), a totals block 52 (seven amounts, CO, CC, CA),
    // CH 4, then what each layout adds.
    const std::int64_t reportSizes[] = {
        27 + 52 + 52 + 4,               // 0: FV
        27 + 52 + 4 + 2 + 6,            // 1: QU, PA
        27 + 52 + 4 + 2,                // 2: RC
        27 + 52 + 4 + 2 + 42,           // 3: QU, PX
        27 + 52 + 52 + 4 + 8,           // 4: FV, tails
        27 + 52 + 52 + 4 + 2 + 42 + 8,  // 5: FV, QU, PX, tails
    };
    for (int layout = 0; layout <= 5; ++layout) {
        EXPECT_EQ(ReportTotalsFields(layout, false).size, reportSizes[layout]) << "layout " << layout;
    }
    // TW, TT and 40 unused bytes in place of QU and PX.
    EXPECT_EQ(ReportTotalsFields(5, true).size, 27 + 52 + 52 + 4 + 2 + 2 + 40 + 8);
}

TEST(RecordFieldReader, ReadsTheFieldsInOrderAndNamesTheOneCut) {
    const RecordFields fields = RecordFields().Add(2, 11).Add(4, 12).Add(3, 13).Add(1, 14);
    const std::uint8_t bytes[] = {0x01, 0x02, 0xA0, 0xB0, 0xC0, 0xD0, 'x', 'y', 'z'};

    BufferedFileReader whole(bytes, sizeof bytes);
    RecordFieldReader reader(whole, fields);
    std::uint16_t first = 0;
    std::uint32_t second = 0;
    ASSERT_TRUE(reader.U16(first));
    ASSERT_TRUE(reader.U32(second));
    EXPECT_EQ(first, 0x0102);
    EXPECT_EQ(second, 0xA0B0C0D0u);
    ASSERT_TRUE(reader.Skip());
    EXPECT_EQ(whole.Position(), 9);
    std::uint8_t last = 0;
    EXPECT_FALSE(reader.U8(last));  // the file ends before the last field
    EXPECT_EQ(reader.FailedCode(), 14);

    // A field passed over is checked against the file too.
    BufferedFileReader cut(bytes, 7);
    RecordFieldReader skipping(cut, fields);
    ASSERT_TRUE(skipping.U16(first) && skipping.U32(second));
    EXPECT_FALSE(skipping.Skip());
    EXPECT_EQ(skipping.FailedCode(), 13);
}

TEST(RecordFieldReaderDeathTest, AReadThatDoesNotMatchItsFieldIsRefused) {
    const RecordFields fields = RecordFields().Add(2, 11);
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04};
    // Debug builds stop at the decoder fault; others fail the read instead of misreading.
    EXPECT_DEBUG_DEATH(
        {
            BufferedFileReader file(bytes, sizeof bytes);
            RecordFieldReader reader(file, fields);
            std::uint32_t value = 0;
            EXPECT_FALSE(reader.U32(value));
            EXPECT_EQ(reader.FailedCode(), ResultDecodeError);
        },
        "");
}
