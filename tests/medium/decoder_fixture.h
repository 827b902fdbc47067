#pragma once
// Decoding day-file bytes in tests: the bytes go to a file in a temporary current folder and are
// decoded from there, as a medium's day file would be.

#include <string>

#include <gtest/gtest.h>

#include "medium/filedecoder.h"
#include "support/day_file_writer.h"
#include "support/temporary_folder.h"

class DecoderTest : public ::testing::Test {
protected:
    struct Options {
        std::int32_t start = -1;
        std::int32_t length = -1;
        int kind = 0;
        int stopAfterGraphic = 0;
        bool keepLines = true;
        bool keepLinesOfSales = true;
    };

    // Decodes bytes with a fresh decoder (decoder_); returns DecodeFile's result.
    int Decode(const std::string& bytes, const Options& options) {
        const std::string path = "test.day";
        EXPECT_TRUE(DayFileWriter().Raw(bytes).WriteTo(path));
        decoder_ = documentFileDecoder();
        decoder_.keepLines = options.keepLines;
        decoder_.keepLinesOfSales = options.keepLinesOfSales;
        return decoder_.DecodeFile(path, options.start, options.length, options.kind,
                                   options.stopAfterGraphic);
    }
    int Decode(const std::string& bytes) { return Decode(bytes, Options()); }
    int Decode(const DayFileWriter& day) {
        Options options;
        options.kind = day.DeviceKind();
        return Decode(day.Bytes(), options);
    }

    const std::vector<decodedDocument>& Documents() const { return decoder_.documents; }

    TemporaryCurrentFolder folder_{false};
    documentFileDecoder decoder_;
};
