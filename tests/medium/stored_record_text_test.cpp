// Tests of the stored record text: round trips of report-totals, VAT-rate and RAM-reset records,
// the old spacing of JSON texts, the older comma form, and malformed texts, which must give 1010.

#include <string>

#include <gtest/gtest.h>

#include "medium/record.h"
#include "medium/result_code.h"

namespace {

BcdAmount Amount(std::uint8_t last, std::uint8_t first = 0x00) {
    return BcdAmount{first, 0x00, 0x00, 0x12, 0x34, last};
}

vatTotals Block(std::uint8_t seed) {
    vatTotals block;
    for (int slot = 0; slot < kVatSlotCount; ++slot)
        block.TO[slot] = Amount(static_cast<std::uint8_t>(seed + slot), slot == 6 ? 0x99 : 0x00);
    block.CA = Amount(seed, 0x99);  // negative: written in ten's complement
    block.CO = static_cast<std::uint16_t>(0xFF00 + seed);
    block.CC = seed;
    return block;
}

// A report-totals record with every stored field set, and unstored fields off their defaults.
documentRecord ReportTotals() {
    documentRecord r;
    r.RT = RecordReportTotals;
    r.DT = DocDailyReport;
    r.VS = 0xFF;
    r.TI = 0xF0000001;  // beyond the signed 32-bit range
    r.NU = 1234;
    r.CH = 0x80000002;
    r.CU = "PLN";
    r.VA = VatRateTable{0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE, 0xFFFF, 0x0100};
    r.AllocTotals();
    *r.BI = Block(0x10);
    *r.FV = Block(0x20);
    *r.PX = Block(0x30);
    r.FA = 1;
    r.FX = 1;
    r.QU = 0xFFFF;
    r.PA = Amount(0x99, 0x99);
    r.MO = 1;
    r.RC = 77;
    r.TX = 1;
    r.TT = 0xABCD;
    r.TW = 0x1234;
    r.position = 4711;
    r.reportWord = 5;
    r.reportTail1 = 1;
    r.reportTail2 = 2;
    r.text = "line";
    r.resetByte = 3;
    return r;
}

void ExpectSameStoredFields(const documentRecord& read, const documentRecord& written) {
    EXPECT_EQ(read.RT, written.RT);
    EXPECT_EQ(read.DT, written.DT);
    EXPECT_EQ(read.VS, written.VS);
    EXPECT_EQ(read.TI, written.TI);
    EXPECT_EQ(read.NU, written.NU);
    EXPECT_EQ(read.CH, written.CH);
    EXPECT_EQ(read.CU, written.CU);
    EXPECT_EQ(read.VA, written.VA);
    EXPECT_EQ(read.BI, written.BI);
    EXPECT_EQ(read.FV, written.FV);
    EXPECT_EQ(read.PX, written.PX);
    EXPECT_EQ(read.FA, written.FA);
    EXPECT_EQ(read.FX, written.FX);
    EXPECT_EQ(read.QU, written.QU);
    EXPECT_EQ(read.PA, written.PA);
    EXPECT_EQ(read.MO, written.MO);
    EXPECT_EQ(read.RC, written.RC);
    EXPECT_EQ(read.TX, written.TX);
    EXPECT_EQ(read.TT, written.TT);
    EXPECT_EQ(read.TW, written.TW);
}

void ExpectUnstoredDefaults(const documentRecord& r) {
    const documentRecord fresh;
    EXPECT_EQ(r.position, fresh.position);
    EXPECT_EQ(r.reportWord, fresh.reportWord);
    EXPECT_EQ(r.reportTail1, fresh.reportTail1);
    EXPECT_EQ(r.reportTail2, fresh.reportTail2);
    EXPECT_EQ(r.text, fresh.text);
    EXPECT_EQ(r.resetByte, fresh.resetByte);
}

documentRecord Read(const wxString& stored, int expected = ResultOk) {
    documentRecord r;
    EXPECT_EQ(r.FromStoredText(stored), expected) << stored;
    return r;
}

// A comma text with RT, CU ("PLN"), DT, VS, TI, NU, CH and the 7 rates.
std::string CommaHead(const char* type) {
    return std::string(type) + ",504C4E,3,FF,F0000001,4D2,80000002,2300,800,500,0,EEEE,FFFF,100";
}

std::string CommaBlock(const char* lastByte) {
    std::string block;
    for (int slot = 0; slot < kVatSlotCount; ++slot) block += ",0000001234" + std::string(lastByte);
    return block + ",9900001234" + lastByte + ",FF10,10";
}

}  // namespace

TEST(StoredRecordText, ReportTotalsRoundTrip) {
    // The full record and the field sets of the single-block, the MO/RC and the TT/TW layouts.
    documentRecord full = ReportTotals();
    documentRecord firstLayout = full, secondLayout = full, tailLayout = full;
    firstLayout.MO = secondLayout.FA = tailLayout.FA = 0;
    firstLayout.RC = secondLayout.QU = tailLayout.QU = 0;
    secondLayout.PA = tailLayout.PA = BcdAmount{};
    *firstLayout.FV = *secondLayout.FV = vatTotals();
    firstLayout.TX = secondLayout.TX = 0;
    firstLayout.TT = firstLayout.TW = secondLayout.TT = secondLayout.TW = 0;
    for (const documentRecord& written : {full, firstLayout, secondLayout, tailLayout}) {
        const wxString text = written.ToJsonText();
        EXPECT_TRUE(text.StartsWith("JSON45{")) << text;
        EXPECT_EQ(text.find_first_of(" \n\t"), wxString::npos) << "not compact: " << text;
        EXPECT_NE(text.find("\"VS\":-1"), wxString::npos) << text;
        EXPECT_NE(text.find("\"CA\":\"99000012341"), wxString::npos) << text;
        EXPECT_EQ(StoredRecordType(text), 0x45);
        const documentRecord read = Read(text);
        ExpectSameStoredFields(read, written);
        ExpectUnstoredDefaults(read);
    }
}

TEST(StoredRecordText, VatRatesAndRamResetRoundTrip) {
    documentRecord rates;
    rates.RT = RecordVatRates;
    rates.TI = 100;
    rates.VA = VatRateTable{0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE, 0xFFFF, 0xFFFF};
    const wxString ratesText = rates.ToJsonText();
    EXPECT_NE(ratesText.find("\"VA\":[\"2300\",\"0800\",\"0500\",\"0000\",\"EEEE\",\"FFFF\",\"FFFF\"]"),
              wxString::npos)
        << ratesText;
    const documentRecord ratesRead = Read(ratesText);
    ExpectSameStoredFields(ratesRead, rates);
    EXPECT_FALSE(ratesRead.BI.has_value());

    documentRecord reset;
    reset.RT = RecordRamReset;
    reset.NU = 12;
    reset.TI = 0;
    const wxString resetText = reset.ToJsonText();
    EXPECT_TRUE(resetText.StartsWith("JSON47{"));
    EXPECT_EQ(StoredRecordType(resetText), 0x47);
    for (const char* absent : {"\"VA\"", "\"FV\"", "\"BI\"", "\"PX\""})
        EXPECT_EQ(resetText.find(absent), wxString::npos) << absent << " in " << resetText;
    const documentRecord resetRead = Read(resetText);
    EXPECT_EQ(resetRead.NU, 12u);
    EXPECT_EQ(resetRead.VA, VatRateTable{});  // a text without VA reads as seven zeros
    EXPECT_FALSE(resetRead.BI || resetRead.FV || resetRead.PX);
}

TEST(StoredRecordText, ReadsOldSpacingAnyOrderAndIgnoresTrailingText) {
    const wxString text = wxString::FromUTF8(
        "JSON45 {\n  \"DT\" : 3,\n  \"RT\" : 69, \"CU\" : \"PLN\", \"VS\" : -1,\n"
        "  \"PX\" : { \"CC\" : 1, \"CO\" : 2, \"CA\" : \"000000000001\",\n"
        "    \"TO\" : [ \"000000000001\", \"000000000002\", \"000000000003\", \"000000000004\",\n"
        "      \"000000000005\", \"000000000006\", \"999999999999\" ] },\n"
        "  \"BI\" : { \"TO\" : [ \"000000000011\", \"000000000012\", \"000000000013\",\n"
        "      \"000000000014\", \"000000000015\", \"000000000016\", \"000000000017\" ],\n"
        "    \"CA\" : \"000000000000\", \"CO\" : 65535, \"CC\" : 0 },\n"
        "  \"FV\" : { \"TO\" : [ \"000000000000\", \"000000000000\", \"000000000000\",\n"
        "      \"000000000000\", \"000000000000\", \"000000000000\", \"000000000000\" ],\n"
        "    \"CA\" : \"000000000000\", \"CO\" : 0, \"CC\" : 0 },\n"
        "  \"PA\" : \"0000000123ab\", \"TI\" : -268435455\n}\n trailing text {");
    const documentRecord r = Read(text);
    EXPECT_EQ(r.RT, RecordReportTotals);
    EXPECT_EQ(r.DT, 3);
    EXPECT_EQ(r.CU, "PLN");
    EXPECT_EQ(r.VS, 0xFF);
    EXPECT_EQ(r.TI, 0xF0000001u);
    EXPECT_EQ(r.PA, (BcdAmount{0x00, 0x00, 0x00, 0x01, 0x23, 0xAB}));
    ASSERT_TRUE(r.BI && r.FV && r.PX);
    EXPECT_EQ(r.BI->TO[6], (BcdAmount{0, 0, 0, 0, 0, 0x17}));
    EXPECT_EQ(r.BI->CO, 65535);
    EXPECT_EQ(r.PX->TO[6], (BcdAmount{0x99, 0x99, 0x99, 0x99, 0x99, 0x99}));
    EXPECT_EQ(r.PX->CO, 2);
    EXPECT_EQ(r.PX->CC, 1);
}

TEST(StoredRecordText, MalformedJsonGives1010) {
    const std::string block =
        "{\"TO\":[\"000000000001\",\"000000000002\",\"000000000003\",\"000000000004\","
        "\"000000000005\",\"000000000006\",\"000000000007\"],\"CA\":\"000000000000\",\"CO\":1,\"CC\":0}";
    const std::string shortTotal = "{\"TO\":[\"00000000001\",\"000000000002\",\"000000000003\","
                                   "\"000000000004\",\"000000000005\",\"000000000006\",\"000000000007\"],"
                                   "\"CA\":\"000000000000\",\"CO\":1,\"CC\":0}";
    const std::string noCount = block.substr(0, block.find(",\"CC\"")) + "}";
    const std::string cases[] = {
        "JSON45this is not JSON",
        "JSON45",
        "JSON4",
        "JSON45[69,3]",
        "JSON45{\"RT\":69}",                          // no DT
        "JSON45{\"DT\":3}",                           // no RT
        "JSON45{\"RT\":\"69\",\"DT\":3}",             // RT not an integer
        "JSON45{\"RT\":69,\"DT\":3,\"TI\":1.5}",
        "JSON45{\"RT\":69,\"DT\":3,\"CU\":7}",
        "JSON45{\"RT\":69,\"DT\":3,\"PA\":\"00000000001\"}",   // 11 characters
        "JSON45{\"RT\":69,\"DT\":3,\"PA\":\"00000000001G\"}",
        "JSON46{\"RT\":70,\"DT\":0,\"VA\":[\"2300\",\"08X0\",\"0\",\"0\",\"0\",\"0\",\"0\"]}",
        "JSON46{\"RT\":70,\"DT\":0,\"VA\":[\"2300\",\"0800\",\"0\",\"0\",\"0\",\"0\"]}",  // 6 items
        "JSON46{\"RT\":70,\"DT\":0,\"VA\":[\"2300\",\"0800\",\"0\",\"0\",\"0\",\"0\",23]}",
        "JSON46{\"RT\":70,\"DT\":0,\"VA\":[\"2300\",\"0800\",\"0\",\"0\",\"0\",\"0\",\"\"]}",
        "JSON46{\"RT\":70,\"DT\":0,\"VA\":\"2300\"}",
        "JSON45{\"RT\":69,\"DT\":3,\"FV\":" + block + "}",                          // no BI
        "JSON45{\"RT\":69,\"DT\":3,\"FV\":" + block + ",\"BI\":" + shortTotal + "}",
        "JSON45{\"RT\":69,\"DT\":3,\"FV\":" + noCount + ",\"BI\":" + block + "}",
        "JSON45{\"RT\":69,\"DT\":3,\"FV\":" + block + ",\"BI\":" + block + ",\"PX\":[]}",
    };
    for (const std::string& text : cases) Read(wxString::FromUTF8(text), ResultBadStoredText);

    // Nesting deep enough to exhaust a recursive parser's stack.
    const std::string deep(200000, '[');
    Read("JSON45" + deep, ResultBadStoredText);
    const std::string nested = deep + std::string(deep.size(), ']');
    Read("JSON45{\"RT\":69,\"DT\":3,\"XX\":" + nested + ",\"FV\":" + block + ",\"BI\":" + block + "}");

    const documentRecord good = Read(
        wxString::FromUTF8("JSON45{\"RT\":69,\"DT\":3,\"FV\":" + block + ",\"BI\":" + block + "}"));
    ASSERT_TRUE(good.PX.has_value());
    EXPECT_EQ(*good.PX, vatTotals());
    EXPECT_EQ(good.FV->TO[6], (BcdAmount{0, 0, 0, 0, 0, 0x07}));
}

TEST(StoredRecordText, CommaFormForVatRates) {
    const documentRecord r = Read(CommaHead("46"));  // 14 tokens
    EXPECT_EQ(r.RT, RecordVatRates);
    EXPECT_EQ(r.CU, "PLN");
    EXPECT_EQ(r.DT, 3);
    EXPECT_EQ(r.VS, 0xFF);
    EXPECT_EQ(r.TI, 0xF0000001u);
    EXPECT_EQ(r.NU, 1234u);
    EXPECT_EQ(r.CH, 0x80000002u);
    EXPECT_EQ(r.VA, (VatRateTable{0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE, 0xFFFF, 0x0100}));
    EXPECT_FALSE(r.BI.has_value());
    EXPECT_EQ(Read(CommaHead("46") + ",whatever,follows").VA, r.VA);

    const std::string thirteen = CommaHead("46").substr(0, CommaHead("46").rfind(','));
    Read(thirteen, ResultBadStoredText);
    EXPECT_EQ(Read("46,,0,0,0,0,0,0,0,0,0,0,0,0").CU, "");  // empty currency
}

TEST(StoredRecordText, CommaFormForReportTotals) {
    const documentRecord headOnly = Read(CommaHead("45"));
    EXPECT_EQ(headOnly.RT, RecordReportTotals);
    EXPECT_FALSE(headOnly.BI || headOnly.FV || headOnly.PX);
    EXPECT_TRUE(headOnly.VA.has_value());

    const std::string blocks = CommaHead("45") + CommaBlock("20") + CommaBlock("10");
    const std::string full = blocks + ",1,FFFF,999999999999,1,4D,1" + CommaBlock("30");
    const documentRecord r = Read(full);
    ASSERT_TRUE(r.BI && r.FV && r.PX);
    EXPECT_EQ(r.FV->TO[0], Amount(0x20));
    EXPECT_EQ(r.BI->TO[6], Amount(0x10));
    EXPECT_EQ(r.BI->CA, Amount(0x10, 0x99));
    EXPECT_EQ(r.BI->CO, 0xFF10);
    EXPECT_EQ(r.BI->CC, 0x10);
    EXPECT_EQ(r.FA, 1);
    EXPECT_EQ(r.QU, 0xFFFFu);
    EXPECT_EQ(r.PA, (BcdAmount{0x99, 0x99, 0x99, 0x99, 0x99, 0x99}));
    EXPECT_EQ(r.MO, 1);
    EXPECT_EQ(r.RC, 0x4Du);
    EXPECT_EQ(r.FX, 1);
    EXPECT_EQ(r.PX->TO[3], Amount(0x30));

    // FA other than 1: two tokens are skipped, as far as they exist.
    const documentRecord skipped = Read(blocks + ",0,skip,skip,1,2");
    EXPECT_EQ(skipped.FA, 0);
    EXPECT_EQ(skipped.QU, 0u);
    EXPECT_EQ(skipped.MO, 1);
    EXPECT_EQ(skipped.RC, 2u);
    EXPECT_EQ(Read(blocks + ",0,skip").FA, 0);
    EXPECT_EQ(Read(blocks + ",").FV->TO[0], Amount(0x20));  // a trailing comma ends the text

    // The text may end between groups, never inside one.
    const std::string broken[] = {
        CommaHead("45") + CommaBlock("20"),                         // second block missing
        CommaHead("45") + CommaBlock("20") + CommaBlock("10").substr(0, 20),
        blocks + ",1,FFFF",                                         // PA missing
        blocks + ",1,FFFF,12345678901",                             // PA of 11 digits
        blocks + ",1,FFFF,999999999999,1",                          // RC missing
        blocks + ",1,FFFF,999999999999,1,4D,1",                     // PX block missing
        blocks + ",,0,0",                                           // empty FA
        CommaHead("45").replace(0, 2, "4G"),
        "45,504C4",                                                 // stops inside the head
        "45,5Z4C4E,3,FF,0,0,0,0,0,0,0,0,0,0",                        // currency digit
        "45,504C4E,3,FF,100000000,0,0,0,0,0,0,0,0,0",               // over 32 bits
        "45,504C4E,3,FF,-1,0,0,0,0,0,0,0,0,0",
        "",
    };
    for (const std::string& text : broken) Read(text, ResultBadStoredText);
}

TEST(StoredRecordText, RecordTypeOfStoredText) {
    const struct {
        const char* text;
        int type;
    } cases[] = {
        {"", 0},
        {"JSON45{\"RT\":69}", 0x45},
        {"JSON46", 0x46},
        {"JSONxx{}", 0},
        {"JSON", 0},
        {"47,,0,0", 0x47},
        {"147,,0", 0x47},  // low 8 bits
        {"q,1", 0},
        {",45", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredRecordType(c.text), c.type) << c.text;
}
