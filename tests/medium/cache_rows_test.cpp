// Cache row defaults, the date reading of cache rows and the document-type name tables.
#include <gtest/gtest.h>

#include "medium/cache_rows.h"
#include "medium/doc_type_names.h"
#include "support/scoped_time_zone.h"

namespace {

TEST(CacheRows, DefaultsMarkUnsetFields) {
    // In the defaults, id, volumeid and doctype are -1 but docnumber, offset, length and cancelled
    // are 0; read NULLs become -1 instead.
    const ZDVStorageDocDesc doc;
    EXPECT_EQ(-1, doc.id);
    EXPECT_EQ(-1, doc.volumeid);
    EXPECT_EQ(-1, doc.doctype);
    EXPECT_EQ(0, doc.docnumber);
    EXPECT_EQ(0, doc.offset);
    EXPECT_EQ(0, doc.length);
    EXPECT_EQ(0, doc.cancelled);
    EXPECT_FALSE(doc.date.IsValid());
    EXPECT_TRUE(doc.filename.empty() && doc.recdata.empty() && doc.rectxt.empty());

    const ZDVStorageItemDesc item;
    EXPECT_EQ(-1, item.volumeid);
    EXPECT_EQ(-1, item.stawka);
    EXPECT_EQ(-1, item.parnumber);
    EXPECT_EQ(0, item.isfv);
    EXPECT_EQ(0, item.cancelled);
    EXPECT_FALSE(item.date.IsValid());

    const ZDVStoragePairDesc pair;
    EXPECT_EQ(-1, pair.stawka);
    EXPECT_EQ(0, pair.ilosc);
}

// The hand-read form must give what the general parser gives, and everything else must be left
// to it.
TEST(CacheRows, ParseCacheDateTimeAgreesWithGeneralParser) {
    // The last seven texts are partial, empty, malformed or out-of-range dates, so both parsers
    // must reject them, not only agree on the valid ones.
    const char* const texts[] = {
        "2013-05-01 10:15:00", "2013-05-01 00:00:00", "2013-05-01 23:59:59", "2016-02-29 12:00:00",
        "2000-01-01 00:00:00",
        // Around clock changes, in file order: Central Europe, the USA, and Lord Howe Island, whose
        // clocks move by half an hour at 02:00.
        "2013-03-31 01:59:59", "2013-03-31 02:00:00", "2013-03-31 02:30:00", "2013-03-31 03:00:00",
        "2013-03-31 03:30:00", "2013-10-27 01:30:00", "2013-10-27 03:30:00", "2013-03-10 02:30:00",
        "2013-03-10 03:30:00", "2013-10-06 01:59:00", "2013-10-06 02:15:00", "2013-10-06 02:45:00",
        "2013-10-06 03:15:00", "2014-04-06 01:45:00", "2014-04-06 02:15:00",
        "2013-05-01 10:15",    "2013-05-01",          "", "garbage", "2013-13-01 10:00:00",
        "2013-02-30 10:00:00", "2013-05-01 24:00:00",
    };
    for (const char* zone : {"UTC", "Europe/Warsaw", "America/New_York", "Australia/Lord_Howe"}) {
        // Each zone is set only for this iteration and restored when inZone leaves scope.
        const ScopedTimeZone inZone(zone);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(zone) + " " + text);
            wxDateTime reference;
            wxString::const_iterator end;
            // A failed parse may still change reference, so it is reset to invalid for the
            // comparison.
            if (!reference.ParseDateTime(wxString(text), &end)) {
                reference = wxDateTime();
            }
            const wxDateTime parsed = ParseCacheDateTime(text);
            // A mismatch in validity stops the test before comparing values.
            ASSERT_EQ(reference.IsValid(), parsed.IsValid());
            if (parsed.IsValid()) {
                // GetValue compares the exact instant in milliseconds, so a one-hour clock-change
                // slip fails.
                EXPECT_EQ(reference.GetValue(), parsed.GetValue());
            }
        }
    }
}

TEST(CacheRows, ParseCacheDateTimeGivesLocalWallClock) {
    const wxDateTime parsed = ParseCacheDateTime("2013-05-01 10:15:07");
    ASSERT_TRUE(parsed.IsValid());
    // Formatting in local time returns the stored text, so the parse applies no zone shift.
    EXPECT_EQ("2013-05-01 10:15:07", parsed.Format("%Y-%m-%d %H:%M:%S"));
}

TEST(DocTypeNames, NameListsInCodeOrder) {
    const ZDVDocTypeNames names;
    const wxArrayString types = names.GetDocumentTypeNames();
    ASSERT_EQ(4u, types.size());
    EXPECT_EQ("Dok. administracyjny", types[0]);
    EXPECT_EQ("Paragon fiskalny", types[1]);
    EXPECT_EQ("Faktura VAT", types[2]);
    EXPECT_EQ("Raport dobowy", types[3]);
    const wxArrayString subtypes = names.GetDocumentSubtypeNames();
    ASSERT_EQ(4u, subtypes.size());
    EXPECT_EQ("Raport dobowy", subtypes[0]);
    EXPECT_EQ("Zmiana stawek", subtypes[1]);
    EXPECT_EQ("Zerowanie RAM", subtypes[2]);
    EXPECT_EQ("Zmiana waluty ewidencyjnej", subtypes[3]);
}

TEST(DocTypeNames, LookUpsBothWays) {
    const ZDVDocTypeNames names;
    struct Case {
        const char* name;
        int type;
        int subtype;
    };
    const Case cases[] = {
        {"Raport dobowy", 3, 0},  // one text names a type and a subtype
        {"Paragon fiskalny", 1, -1},
        {"Zerowanie RAM", -1, 2},
        {"raport dobowy", -1, -1},   // case counts
        {"Raport dobowy ", -1, -1},  // no trimming
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type, names.GetIdByTypeName(c.name));
        EXPECT_EQ(c.subtype, names.GetIdBySubtypeName(c.name));
    }
    EXPECT_EQ("Faktura VAT", names.GetTypeName(2));
    EXPECT_EQ("Zmiana waluty ewidencyjnej", names.GetSubtypeName(ReportCurrencyChange));
    // Codes outside 0 to 3 (here -1, 4 and 100) give empty names in both tables.
    for (int code : {-1, 4, 100}) {
        EXPECT_TRUE(names.GetTypeName(code).empty()) << code;
        EXPECT_TRUE(names.GetSubtypeName(code).empty()) << code;
    }
}

}  // namespace
