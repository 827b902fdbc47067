// The periodic report on rows built in the test: the choice and checks of the rows, sections by
// currency, the layout by device kind, the lines kept of each daily-report printout, and summaries
// computed by hand for three daily reports in both layouts.
#include "reports/periodic_report.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "medium/bcd.h"
#include "medium/device_time.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/list_states.h"
#include "reports/report_text_builder.h"
#include "support/day_file_writer.h"
#include "support/recording_report_host.h"
#include "support/temporary_folder.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

// Unique number shared by every registered medium and every row list; FormatUniqueNumber of it
// with a device kind gives the title suffix and the closing "PL" line the tests expect.
const wxString kNumber = "PR100";
const wxString kEsc(wxUniChar(0x1B));
// The 40-column separator the expectations put between blocks; 40 is the width of every non-wide
// layout here.
const wxString kRule = SeparatorLine(40);
// Seconds in a day, the step between consecutive daily reports in ReportTime.
constexpr uint32_t kDay = 86400;
const uint32_t kFirstDay = DeviceSeconds(2024, 3, 4, 21, 7);  // report 1 at 2024-03-04 21:07

// Literals with Polish letters are decoded from UTF-8 explicitly, so the comparisons do not depend
// on the default wx conversion or the current locale.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// Lines given as UTF-8 texts.
wxArrayString Lines(std::initializer_list<const char*> lines) {
    wxArrayString result;
    for (const char* line : lines) result.Add(Utf8(line));
    return result;
}

// Each line, the last one included, ends in "\n", the form the stored printouts in rectxt take.
wxString Printout(std::initializer_list<wxString> lines) {
    wxString text;
    for (const wxString& line : lines) text += line + "\n";
    return text;
}

// Label at the left, value at the right of 40 columns, as the register prints.
wxString Row(const char* label, const char* value) { return JustifyPair(Utf8(label), Utf8(value), 40); }

// One entry per VAT slot; the long-layout summary test prints this table's slots as A to G.
const VatRateTable kRates = {0x2300, 0x0800, 0xFFFF, 0xFFFF, 0xEEEE, 0xFFFF, 0xFFFF};
// Differs from kRates only in the second entry; the summary test expects that slot printed as "PTU
// B 5,00 %" after the change.
const VatRateTable kChangedRates = {0x2300, 0x0500, 0xFFFF, 0xFFFF, 0xEEEE, 0xFFFF, 0xFFFF};

// One daily report: its totals record and printout.
struct Daily {
    // Used both as the record's NU and as the row's docnumber, and it fixes the report time
    // through ReportTime.
    int number = 1;
    VatRateTable rates = kRates;
    std::array<int64_t, kVatSlotCount> receipts{};  // gross per slot, grosze
    // Invoice gross per slot in the same grosze as receipts, stored as the FV totals; 2460 at 23 %
    // gives net 20,00 and tax 4,60.
    std::array<int64_t, kVatSlotCount> invoices{};
    // Copied into 16-bit record fields, so each count must fit in uint16_t.
    int receiptCount = 0, cancelledCount = 0, invoiceCount = 0;
    int64_t cancelledAmount = 0;
    // Stored in CH; the long summary adds them up, 2 + 0 + 1 = 3 in ThreeReports.
    uint32_t goodsChanges = 0;
    // A change of this value between consecutive reports splits the periodic report into one
    // section per currency.
    wxString currency = "PLN";
    // Becomes the row's rectxt, the text whose lines each layout copies into the report.
    wxString printout;
    // Copied into FA, FX and TX; the fee test sets fa and fx, the by-kind test sets tx.
    int32_t fa = 0, fx = 0, tx = 0;
};

// Number 1 gives kFirstDay and number 3 gives kFirstDay + 2 * 86400, 2024-03-06 21:07; a number
// below 1 would wrap the unsigned product.
uint32_t ReportTime(int number) { return kFirstDay + static_cast<uint32_t>(number - 1) * kDay; }

// Builds the totals record, serialises it into recdata and keeps the printout in rectxt, so one
// Daily yields the row a medium import would give.
ZDVStorageDocDesc DailyRow(const Daily& daily) {
    documentRecord record;
    record.RT = RecordReportTotals;
    // Called before BI and FV are written through below.
    record.AllocTotals();
    record.NU = static_cast<uint32_t>(daily.number);
    record.TI = ReportTime(daily.number);
    record.CU = daily.currency;
    record.VA = daily.rates;
    // Every slot is written, zeros included, so a slot left at zero in Daily still reads back as
    // 0,00.
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        record.BI->TO[slot] = Amount(daily.receipts[slot]);
        record.FV->TO[slot] = Amount(daily.invoices[slot]);
    }
    record.BI->CO = static_cast<uint16_t>(daily.receiptCount);
    record.BI->CC = static_cast<uint16_t>(daily.cancelledCount);
    record.BI->CA = Amount(daily.cancelledAmount);
    record.FV->CO = static_cast<uint16_t>(daily.invoiceCount);
    record.CH = daily.goodsChanges;
    record.FA = daily.fa;
    record.FX = daily.fx;
    record.TX = daily.tx;
    ZDVStorageDocDesc row;
    // Matches the default volume id Register uses, so the row belongs to the registered medium.
    row.volumeid = 1;
    row.doctype = DocDailyReport;
    row.subdoctype = ReportDaily;
    row.docnumber = daily.number;
    // Taken from the same TI as the record, so the list date and the record time always agree.
    row.date = DateTimeFromDeviceSeconds(record.TI);
    // Tests that check decoding replace this text with a broken one or clear it.
    row.recdata = record.ToJsonText();
    row.rectxt = daily.printout;
    return row;
}

// A VAT-rate change the morning after daily report `after`.
ZDVStorageDocDesc RateChangeRow(int after, const VatRateTable& rates, int docnumber = 500) {
    // Only the rate table is set; the row's text is a one-line heading.
    documentRecord record;
    record.RT = RecordVatRates;
    record.VA = rates;
    ZDVStorageDocDesc row;
    row.volumeid = 1;
    row.doctype = DocAdministrative;
    row.subdoctype = ReportVatRateChange;
    // The default 500 lies far above the daily report numbers used here.
    row.docnumber = docnumber;
    // Ten hours after the report: after report 2 (2024-03-05 21:07) this gives 2024-03-06 07:07,
    // the stamp the long summary test searches for.
    row.date = DateTimeFromDeviceSeconds(ReportTime(after) + 10 * 3600);
    row.recdata = record.ToJsonText();
    row.rectxt = "ZMIANA STAWEK PTU\n";
    return row;
}

// An administrative RAM-reset row with no date and no printout, used only to check that the walks
// and checks pass over rows that are not daily reports.
ZDVStorageDocDesc AdministrativeRow(int docnumber) {
    ZDVStorageDocDesc row;
    row.volumeid = 1;
    row.doctype = DocAdministrative;
    row.subdoctype = ReportRamReset;
    row.docnumber = docnumber;
    row.recdata = "JSON47{}";
    return row;
}

// A plain daily report with the given number: one receipt of 1,00 in slot A.
Daily PlainDaily(int number, const wxString& printout = wxString()) {
    Daily daily;
    daily.number = number;
    // 100 grosze, i.e. 1,00, in slot A with one receipt, so the report has non-zero sums.
    daily.receipts[0] = 100;
    daily.receiptCount = 1;
    daily.printout = printout;
    return daily;
}

// Counts lines that contain the text anywhere, not lines equal to it; a line counts once however
// often the text occurs in it.
int CountLines(const wxArrayString& lines, const wxString& text) {
    int count = 0;
    for (const wxString& line : lines) count += line.Contains(text);
    return count;
}

// The lines from the first one containing `from` (inclusive), count of them.
wxArrayString LinesFrom(const wxArrayString& lines, const wxString& from, size_t count) {
    wxArrayString part;
    // Only the first matching line starts the copy; the break stops after it, the result is empty
    // when no line matches, and shorter than count when the lines run out.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].Contains(from)) continue;
        for (size_t j = i; j < lines.size() && part.size() < count; ++j) part.Add(lines[j]);
        break;
    }
    return part;
}

// Fixture whose tests register media in the storage index and build reports from state_; tests
// that loop over kinds open their own TemporaryCurrentFolder per case before Register, so the
// media of an earlier case are not seen.
class PeriodicReportTest : public ::testing::Test {
protected:
    // Amounts are expected with a decimal comma ("1,00"), so the separator is set before each
    // test.
    void SetUp() override { BcdSetDecimalSeparator(','); }

    // Registers media of the cash register; the first one's kind chooses the layout.
    void Register(int kind, int volumeid = 1, int numfrom = 1, int numto = 300, int isclosed = VolumeOpen,
                  bool dated = true) {
        // Every medium gets the same unique number, so media differ only by volume id, number
        // range and closed state.
        ZDVStorageVolDesc medium;
        medium.uniqnum = kNumber;
        medium.volumeid = volumeid;
        medium.numfrom = numfrom;
        medium.numto = numto;
        medium.isclosed = isclosed;
        medium.iscached = CacheLoaded;
        // The datefrom of 2024-02-01 is what the summaries print as the fiscalisation date; an
        // undated medium makes that date print empty.
        if (dated) {
            medium.datefrom = wxDateTime(1, wxDateTime::Feb, 2024);
            medium.dateto = wxDateTime(1, wxDateTime::Dec, 2024);
        }
        // The device kind travels in flags; the first medium's kind chooses the layout.
        medium.flags = kind;
        // ASSERT in a void helper returns only from Register; the calling test then goes on.
        ASSERT_EQ(ZDVStorage::AddVolumeToIndex(medium), ResultOk);
    }

    // The unique number is set with the rows, since the report looks up media by it.
    void SetRows(std::vector<ZDVStorageDocDesc> rows) {
        state_.rows = std::move(rows);
        state_.uniqnum = kNumber;
    }

    // The fixed now_ is what the header date 2026-12-14 and the closing time 10:05 come from.
    std::optional<PeriodicReport> Build(const wxArrayInt& selected) {
        return BuildPeriodicReport(selected, state_, host_, now_);
    }
    std::optional<PeriodicReport> BuildAll() {
        wxArrayInt all;
        // Selecting every index gives the same set as a full selection on the reports page, so no
        // question is asked.
        for (size_t i = 0; i < state_.rows.size(); ++i) all.Add(static_cast<int>(i));
        return Build(all);
    }

    // Only the message texts are compared; captions are checked separately where needed.
    std::vector<wxString> Messages() const {
        std::vector<wxString> messages;
        for (const auto& shown : host_.shown) messages.push_back(shown.message);
        return messages;
    }

    TemporaryCurrentFolder folder_{true};
    DocumentListState state_;
    RecordingReportHost host_;
    // Fixed so that the printed date and time are the same on every run.
    const wxDateTime now_ = wxDateTime(14, wxDateTime::Dec, 2026, 10, 5, 33);
};

// Shown when the chosen rows hold no daily report.
const wxString kNoDailyReports = Utf8("We wskazanym zestawie danych brak raportów dobowych.");
// Shown when the daily report numbers have gaps or are not ascending; the report is still built.
const wxString kIncomplete =
    Utf8("We wskazanym zestawie danych nie ma wszystkich kolejnych raportów dobowych. Raport okresowy będzie niekompletny.");
// Shown when a non-daily row ends the selection; the report then stops at the last daily report
// before it.
const wxString kLastNotDaily = Utf8(
    "Ostatnim dokumentem w wybranym zakresie nie jest raport dobowy. Raport okresowy będzie wykonany do ostatniego "
    "raportu dobowego poprzedzającego wybrany rekord końcowy.");

// NextDailyReportPos starts looking after the given position, writes the position of the next
// daily row into out and returns it too; both are end() when none follows.
TEST(PeriodicRowPositions, NextDailyReportSkipsOtherRowsAndStopsAtTheEnd) {
    const PeriodicRows rows = {DailyRow(PlainDaily(1)), AdministrativeRow(7), AdministrativeRow(8),
                               DailyRow(PlainDaily(2)), AdministrativeRow(9)};
    PeriodicRowPos out;
    // Starting on report 1 itself skips it and both administrative rows and lands on report 2 at
    // index 3.
    EXPECT_EQ(NextDailyReportPos(out, rows.begin(), rows), rows.begin() + 3);
    EXPECT_EQ(out, rows.begin() + 3);
    EXPECT_EQ(NextDailyReportPos(out, rows.begin() + 3, rows), rows.end());
    EXPECT_EQ(out, rows.end());

    PeriodicRowPos next;
    // Starting on an administrative row also finds report 2.
    ASSERT_NE(NextDailyReportPos(next, rows.begin() + 1, rows), rows.end());
    EXPECT_EQ(next->docnumber, 2);
}

// CountPeriodMedia counts the media whose number range holds the start, the end or lies wholly
// between them, and among those the ones closed in an emergency.
TEST(PeriodicMediaCount, MediaHoldingTheStartTheEndOrLyingBetween) {
    auto medium = [](int from, int to, int closed) {
        ZDVStorageVolDesc volume;
        volume.numfrom = from;
        volume.numto = to;
        volume.isclosed = closed;
        return volume;
    };
    // The first medium (1..100) is closed in an emergency and so counts as damaged; the second
    // (101..300) is open.
    const std::vector<ZDVStorageVolDesc> media = {medium(1, 100, VolumeClosedEmergency), medium(101, 300, VolumeOpen)};
    struct Case {
        int from, to, count, damaged;
    } cases[] = {
        {90, 120, 2, 1},   // start on the first, end on the second
        {101, 120, 1, 0},  // only the second
        {1, 400, 2, 1},    // both lie wholly between
        {301, 400, 0, 0},  // none
        {50, 60, 1, 1},
    };
    for (const Case& c : cases) {
        // Started at -1 so the check also proves that the function writes both outputs.
        int count = -1, damaged = -1;
        CountPeriodMedia(media, c.from, c.to, count, damaged);
        EXPECT_EQ(count, c.count) << c.from << ".." << c.to;
        EXPECT_EQ(damaged, c.damaged) << c.from << ".." << c.to;
    }
}

TEST_F(PeriodicReportTest, ChoiceOfRowsAndTheChecksBeforeTheReport) {
    // Kind 0 gives the short layout for every case.
    Register(0);
    struct Case {
        const char* name;
        std::vector<ZDVStorageDocDesc> rows;
        std::vector<int> selected;     // empty: nothing selected
        std::deque<bool> answers;
        bool built;
        std::vector<wxString> messages;  // after the question, when one was asked
    };
    // Each case gives rows, selected indexes, the answers to the question about using all rows,
    // whether a report results, and the messages shown.
    const Case cases[] = {
        {"nothing selected, No", {DailyRow(PlainDaily(1))}, {}, {false}, false,
         {Utf8("Nie wybrano zakresu raportów. Czy wykorzystać wszystkie widoczne pozycje?")}},
        {"nothing selected, Yes, empty list", {}, {}, {true}, false,
         {Utf8("Nie wybrano zakresu raportów. Czy wykorzystać wszystkie widoczne pozycje?"), kNoDailyReports}},
        {"nothing selected, Yes", {DailyRow(PlainDaily(1)), DailyRow(PlainDaily(2))}, {}, {true}, true,
         {Utf8("Nie wybrano zakresu raportów. Czy wykorzystać wszystkie widoczne pozycje?")}},
        {"only administrative documents", {AdministrativeRow(3), AdministrativeRow(4)}, {0, 1}, {}, false,
         {kNoDailyReports}},
        {"reports 5, 6 and 8", {DailyRow(PlainDaily(5)), DailyRow(PlainDaily(6)), DailyRow(PlainDaily(8))}, {0, 1, 2},
         {}, true, {kIncomplete}},
        {"descending list", {DailyRow(PlainDaily(3)), DailyRow(PlainDaily(2)), DailyRow(PlainDaily(1))}, {0, 1, 2},
         {}, true, {kIncomplete}},
        {"a document after the last daily report",
         {DailyRow(PlainDaily(1)), DailyRow(PlainDaily(2)), RateChangeRow(2, kChangedRates)}, {0, 1, 2}, {}, true,
         {kLastNotDaily}},
        {"indexes outside the rows are passed over", {DailyRow(PlainDaily(1))}, {-1, 0, 5}, {}, true, {}},
    };
    // host_ is reset per case so messages and answers do not carry over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = RecordingReportHost();
        host_.answers = c.answers;
        SetRows(c.rows);
        wxArrayInt selected;
        for (int index : c.selected) selected.Add(index);
        const auto report = Build(selected);
        EXPECT_EQ(report.has_value(), c.built);
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(PeriodicReportTest, WithoutMediaOrWithAnUndecodableReportThereIsNoReport) {
    // No medium is registered yet, so the fiscalisation date cannot be found and the report is
    // refused with an error.
    SetRows({DailyRow(PlainDaily(1))});
    EXPECT_FALSE(BuildAll());
    EXPECT_EQ(Messages(), std::vector<wxString>({"Brak danych o dacie fiskalizacji [1]."}));
    EXPECT_EQ(host_.shown.at(0).caption, Utf8("Błąd"));

    // With a medium registered, a broken record in either the first or the second row stops the
    // report, naming that report's number.
    Register(0);
    for (int broken : {0, 1}) {
        host_ = RecordingReportHost();
        std::vector<ZDVStorageDocDesc> rows = {DailyRow(PlainDaily(1)), DailyRow(PlainDaily(2))};
        rows[broken].recdata = "JSON45{broken";
        SetRows(rows);
        EXPECT_FALSE(BuildAll());
        EXPECT_EQ(Messages(), std::vector<wxString>({wxString::Format(
                                  Utf8("Błąd dekodowania danych raportu dobowego nr %d."), broken + 1)}));
    }
}

TEST_F(PeriodicReportTest, DailyReportsOfAKindWithoutTotalsCannotBeSummed) {
    // A kind without a totals record (27) stores none; its daily reports carry document numbers.
    for (const int kind : {27, 12}) {
        SCOPED_TRACE(kind);
        TemporaryCurrentFolder folder(true);
        host_ = RecordingReportHost();
        Register(kind);
        std::vector<ZDVStorageDocDesc> rows = {DailyRow(PlainDaily(1)), DailyRow(PlainDaily(2))};
        // For kind 12 these are report numbers with a gap from 7 to 15, so the incomplete warning
        // comes before the decoding error of report 7; for kind 27 only the refusal to sum is
        // shown.
        rows[0].docnumber = 7;
        rows[1].docnumber = 15;
        // Empty record texts: kind 27 keeps no totals record, while for kind 12 an empty one is a
        // damaged cache row.
        for (ZDVStorageDocDesc& row : rows) row.recdata.clear();
        SetRows(rows);
        EXPECT_FALSE(BuildAll());
        const wxString expected =
            kind == 27 ? Utf8("Raportów dobowych kasy tego rodzaju nie można zsumować: kasa nie zapisuje ich sum na "
                              "nośniku.")
                       : Utf8("Błąd dekodowania danych raportu dobowego nr 7.");  // a damaged cache row
        EXPECT_EQ(Messages().back(), expected);
        EXPECT_EQ(Messages().size(), kind == 27 ? 1u : 2u);  // the numbers of kind 12 are report numbers
    }
}

TEST_F(PeriodicReportTest, TitleNipLineAndRamResetMaximumComeFromAllListedReports) {
    Register(0);
    // The first printout shows 11 after its RAM-reset heading.
    const wxString first = Printout({"SKLEP", "ZEROWANIE RAM", "   11   2024-03-05 07:00"});
    // The NIP line has spaces around it and the second printout's other headings are followed by
    // "ABC 12", a lower-case heading and 9; the expected maximum stays 11, from the first
    // printout.
    const wxString second = Printout({Utf8("   NIP 525-000-12-34   "), "ZEROWANIE RAM", "ABC 12", "zerowanie ram", "7",
                                      "ZEROWANIE RAM", "00000000009"});
    // Only the first row is chosen: the facts come from every listed daily report.
    SetRows({DailyRow(PlainDaily(1, first)), DailyRow(PlainDaily(2, second))});
    wxArrayInt selected;
    selected.Add(0);
    // Only row 0 is selected, yet the NIP line comes from the second row's printout.
    const auto report = Build(selected);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, "RAPORT OKRESOWY Z KOPII ELEKTR. / PR100");
    // The NIP is trimmed of its spaces and centred in 40 columns.
    EXPECT_EQ((*report->lines)[0], CentreText("NIP 525-000-12-34", 40));
    EXPECT_EQ(CountLines(*report->lines, Utf8("PRZEKROCZONO LIMIT ZEROWAŃ RAM")), 1);
    EXPECT_NE(report->lines->Index(JustifyPair(Utf8("PRZEKROCZONO LIMIT ZEROWAŃ RAM"), "11", 40)), wxNOT_FOUND);

    // A maximum of 10 is within the limit.
    SetRows({DailyRow(PlainDaily(1, Printout({"ZEROWANIE RAM", "  10 2024-03-05"})))});
    const auto within = BuildAll();
    ASSERT_TRUE(within);
    EXPECT_EQ(CountLines(*within->lines, Utf8("PRZEKROCZONO LIMIT ZEROWAŃ RAM")), 0);
}

TEST_F(PeriodicReportTest, LayoutFollowsTheDeviceKindOfTheFirstMedium) {
    struct Case {
        int kind;
        bool longLayout;
    } cases[] = {{0, false}, {11, false}, {12, true}, {27, false}, {45, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TemporaryCurrentFolder folder(true);
        Register(c.kind);
        SetRows({DailyRow(PlainDaily(1))});
        const auto report = BuildAll();
        ASSERT_TRUE(report);
        // The long header pairs "Od: date" with "Do: date"; the short one has a line each.
        const wxString& fromLine = (*report->lines)[3];
        EXPECT_EQ(fromLine == JustifyPair("Od: 2024-03-04", "Do: 2024-03-04", 40), c.longLayout) << fromLine;
        EXPECT_EQ(fromLine == JustifyPair("Od:", "2024-03-04", 40), !c.longLayout) << fromLine;
        // The title has the unique number formatted for the kind, as the closing line has.
        EXPECT_EQ(report->title, "RAPORT OKRESOWY Z KOPII ELEKTR. / " + FormatUniqueNumber(kNumber, c.kind));
    }
}

TEST_F(PeriodicReportTest, ACurrencyChangeMakesTwoSectionsOneAfterTheOther) {
    for (int kind : {0, 20}) {
        SCOPED_TRACE(kind);
        TemporaryCurrentFolder folder(true);
        Register(kind);
        std::vector<ZDVStorageDocDesc> rows;
        // Reports 10 to 12 in PLN and 13 and 14 in EUR give two sections.
        for (int number = 10; number <= 14; ++number) {
            Daily daily = PlainDaily(number);
            if (number >= 13) daily.currency = "EUR";
            rows.push_back(DailyRow(daily));
        }
        SetRows(rows);
        const auto report = BuildAll();
        ASSERT_TRUE(report);
        const wxArrayString& lines = *report->lines;
        EXPECT_EQ(CountLines(lines, "RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ"), 2);
        // Header and summary of each section, in order.
        if (kind == 0) {
            // Numbers ending in 0 or 3 begin a section ("Od raportu:"), 2 and 4 end one ("Do
            // raportu:"); each pair appears twice, in the section's header and in its summary.
            for (const char* number : {"10", "12", "13", "14"}) {
                EXPECT_EQ(CountLines(lines, JustifyPair(number[1] == '0' || number[1] == '3' ? "Od raportu:" : "Do raportu:",
                                                        number, 40)), 2) << number;
            }
            // The PLN section comes before the EUR section starts.
            EXPECT_LT(lines.Index(JustifyPair("EWIDENCJA", "PLN", 40)), lines.Index(JustifyPair("Od raportu:", "13", 40)));
            EXPECT_EQ(CountLines(lines, JustifyPair("EWIDENCJA", "EUR", 40)), 1);
        } else {
            // The long layout puts both numbers on one line, again once in the header and once in
            // the summary of each section.
            EXPECT_EQ(CountLines(lines, JustifyPair("Od raportu 10", "Do raportu 12", 40)), 2);
            EXPECT_EQ(CountLines(lines, JustifyPair("Od raportu 13", "Do raportu 14", 40)), 2);
            EXPECT_LT(lines.Index(JustifyPair("WALUTA EWIDENCYJNA", "PLN", 40)),
                      lines.Index(JustifyPair("Od raportu 13", "Do raportu 14", 40)));
            EXPECT_EQ(CountLines(lines, JustifyPair("WALUTA EWIDENCYJNA", "EUR", 40)), 1);
        }
        // Each section closes with its own "PL" line.
        EXPECT_EQ(CountLines(lines, "PL " + FormatUniqueNumber(kNumber, kind)), 2);
    }
}

// "Przerwij" reaches the report at any of its checks, in the walk over the rows and in either
// layout's summary: the report ends without output and says nothing itself.
TEST_F(PeriodicReportTest, AStopAtAnyCheckEndsTheReportWithoutOutput) {
    for (int kind : {0, 20}) {
        SCOPED_TRACE(kind);
        TemporaryCurrentFolder folder(true);
        Register(kind);
        std::vector<ZDVStorageDocDesc> rows;
        for (int number = 10; number <= 14; ++number) rows.push_back(DailyRow(PlainDaily(number)));
        SetRows(rows);
        host_ = RecordingReportHost();
        ASSERT_TRUE(BuildAll());
        // Counts how often the full run asked the host whether to go on; every one of those calls
        // is then tried as the stop point.
        const int checks = host_.keepGoingCalls;
        // At least one check per row in the walk and one per row in the summary.
        ASSERT_GE(checks, 2 * static_cast<int>(rows.size()));  // the walk and the summary
        for (int stopAt = 1; stopAt <= checks; ++stopAt) {
            host_ = RecordingReportHost();
            host_.stopAtCall = stopAt;
            EXPECT_FALSE(BuildAll()) << stopAt;
            // A stop shows no message and no report.
            EXPECT_TRUE(host_.shown.empty()) << stopAt;
        }
    }
}

// The long printout of a daily report, as a register of kind 12 and later prints it.
wxString LongPrintout(const wxString& reportLine, std::initializer_list<wxString> sums,
                      const wxString& printoutNumber, bool wide = false) {
    // NIP, two ESC-prefixed headings, the report line, a RAM reset of 11, the rate table between
    // rules, then the sums; wide puts ESC "!" before the first heading.
    wxString text = Printout({CentreText("NIP 525-000-12-34", 40), kEsc + (wide ? "!" : "") + kEsc + "W   RAPORT FISKALNY",
                              kEsc + "W        DOBOWY", reportLine, "ZEROWANIE RAM", "   11   2024-03-05 07:00", kRule,
                              Row("PTU A", "23,00 %"), Row("E", "SPRZED.ZW.PTU"), kRule});
    for (const wxString& line : sums) text += line + "\n";
    // After the sums: running totals, valuations, the register line with the time, the "PL" line
    // with the print number, the line that follows it, and KONIEC.
    text += Printout({kRule, Utf8("     TOTALIZERY NARASTAJĄCE"), Row("TOTALIZER A", "1000,00"), kRule,
                      Row("ILOŚĆ WYCEN", "0"), kRule, Row("000123 #KASA 1   KASJER ANNA", "21:07"),
                      kEsc + "W  PL " + printoutNumber, "E3B0C442 98FC1C14", "KONIEC"});
    return text;
}

TEST(PeriodicLongLayout, DailyReportLinesKeepTheSumsRunningTotalsAndTheLineAfterTheNumber) {
    const wxString number = FormatUniqueNumber(kNumber, 20);
    const wxString printout = LongPrintout(Row("RAPORT DOBOWY", "nr 0007"),
                                           {Row("SPRZEDAŻ OPODATKOWANA PTU A", "100,00"), Row("KWOTA PTU AFV", "4,60")},
                                           number);
    // Row("RAPORT DOBOWY", "nr 0007") is 40 wide; the 16-character stamp replaces characters 15 to
    // 30, and characters 31 to 40, "   nr 0007", stay.
    const wxString stamped = "RAPORT DOBOWY 2024-03-05 21:07   nr 0007";
    // Kept after the rule that ends the table: the sums, the rules, the running totals, the
    // valuations and the line after the "PL" line; NIP, headings, register line, "PL" line and
    // KONIEC are dropped.
    const std::vector<wxString> sumsAndTotals = {Row("SPRZEDAŻ OPODATKOWANA PTU A", "100,00"), Row("KWOTA PTU AFV", "4,60"),
                                                 kRule, Utf8("     TOTALIZERY NARASTAJĄCE"), Row("TOTALIZER A", "1000,00"),
                                                 kRule, Row("ILOŚĆ WYCEN", "0"), kRule, "E3B0C442 98FC1C14"};
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        reportTextBuilder builder;
        // Counters the call adds to: one RAM-reset heading and one line with "AFV" in this
        // printout.
        int ramResets = 0, fvLines = 0;
        AddDailyReportLines(builder, printout, first, ramResets, fvLines, number, DeviceSeconds(2024, 3, 5, 21, 7));
        wxArrayString expected;
        expected.Add(kRule);
        expected.Add(stamped);
        expected.Add("ZEROWANIE RAM");
        expected.Add("   11   2024-03-05 07:00");
        if (first) {
            // The first report shows its rate table; later ones a single rule in its place.
            expected.Add(kRule);
            expected.Add(Row("PTU A", "23,00 %"));
            expected.Add(Row("E", "SPRZED.ZW.PTU"));
        }
        expected.Add(kRule);
        for (const wxString& line : sumsAndTotals) expected.Add(line);
        EXPECT_EQ(builder.GetLines(), expected);
        EXPECT_EQ(ramResets, 1);
        EXPECT_EQ(fvLines, 1);
        // No ESC "!" in this printout, so the width stays 40.
        EXPECT_EQ(builder.GetWidth(), 40);
    }

    // The stamp takes the place of the characters from the 15th on, in every "RAPORT DOBOWY" line
    // that has a 15th character or ends just before it; ESC "!" makes the lines 56 wide.
    const struct {
        const char* line;
        const char* stamped;
    } cases[] = {
        {"RAPORT DOBOWY", "RAPORT DOBOWY"},                                        // 13
        {"RAPORT DOBOWY ", "RAPORT DOBOWY 2024-03-05 21:07"},                      // 14
        {"RAPORT DOBOWY NR 0001", "RAPORT DOBOWY 2024-03-05 21:07"},               // 21
        {"RAPORT DOBOWY         nr 0007", "RAPORT DOBOWY 2024-03-05 21:07"},       // 29
        {"RAPORT DOBOWY                    nr 0007", "RAPORT DOBOWY 2024-03-05 21:07   nr 0007"},  // 40
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reportTextBuilder builder;
        int ramResets = 0, fvLines = 0;
        AddDailyReportLines(builder, LongPrintout(c.line, {Row("KWOTA PTU A", "1,00")}, number, true), true,
                            ramResets, fvLines, number, DeviceSeconds(2024, 3, 5, 21, 7));
        EXPECT_EQ(builder.GetLines()[1], c.stamped);
        EXPECT_EQ(builder.GetWidth(), 56);
        // The only sum here is "KWOTA PTU A", with no "AFV".
        EXPECT_EQ(fvLines, 0);
    }
}

TEST(PeriodicShortLayout, DailyReportExtractRecountsItsLinesAndKeepsTheDigest) {
    const wxString printout =
        Printout({CentreText("NIP 525-000-12-34", 40), kEsc + "W RAPORT FISKALNY DOBOWY", "ZEROWANIE RAM",
                  "   11   2024-03-05 07:00", Row("PTU A", "23,00%"), Row("E", "SP.ZW."), kRule,
                  Row("SPRZEDAŻ OPOD. A", "100,00"), Row("KWOTA PTU AFV", "4,60"), Row("ILOŚĆ POZYCJI", "31"), kRule,
                  Row("000123 #KASA 1", "21:07"), "SHA-1:", "F400B1A6334E06F0", kEsc + "W PL PR100"});
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        int ramResets = 0, fvLines = 0;
        // Returns the kept lines instead of adding them to a builder.
        const wxArrayString lines = AddDailyReportLinesCompact(printout, first, ramResets, fvLines);
        wxArrayString expected;
        if (first) {
            expected.Add(kRule);
            expected.Add(Row("PTU A", "23,00%"));
            expected.Add(Row("E", "SP.ZW."));
        }
        expected.Add(kRule);
        expected.Add(Row("SPRZEDAŻ OPOD. A", "100,00"));
        expected.Add(Row("KWOTA PTU AFV", "4,60"));
        // Recounted as the kept lines other than rules before it: PTU A, E, the sale and the tax
        // give 4 with the table, 2 without; the printed 31 is dropped.
        expected.Add(Row("ILOŚĆ POZYCJI", first ? "4" : "2"));
        expected.Add(kRule);
        // "SHA-1:" and the digest line after it are kept; the register line and the "PL PR100"
        // line are dropped.
        expected.Add("SHA-1:");
        expected.Add("F400B1A6334E06F0");
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(ramResets, 1);
        EXPECT_EQ(fvLines, 1);
    }

    // Without "ILOŚĆ POZYCJI" everything after the first rule is copied; ESC "!" widens the rules.
    int ramResets = 0, fvLines = 0;
    // Here the first line carries ESC "!", so the inserted leading rule is 56 wide while the
    // printout's own rule stays as printed, and the ESC "!" is removed from the table line.
    const wxArrayString wide = AddDailyReportLinesCompact(
        Printout({kEsc + "!PTU A   23,00%", kRule, "SPRZEDAŻ", "SHA-1:", "ABC"}), true, ramResets, fvLines);
    wxArrayString expected;
    for (const wxString& line : {SeparatorLine(56), wxString("PTU A   23,00%"), kRule, Utf8("SPRZEDAŻ"), wxString("SHA-1:"),
                                 wxString("ABC")}) {
        expected.Add(line);
    }
    EXPECT_EQ(wide, expected);
}

// Three daily reports with slots A (23 %) and B (8 %, then 5 % after a change before report 3),
// E exempt; cancelled receipts on reports 1 and 3, one invoice on report 1 only.
std::vector<ZDVStorageDocDesc> ThreeReports(bool longLayout, const wxString& printoutNumber) {
    std::vector<Daily> days(3);
    for (int i = 0; i < 3; ++i) days[i].number = i + 1;
    days[0].receipts = {12300, 100, 0, 0, 500, 0, 0};
    days[0].invoices = {2460, 0, 0, 0, 0, 0, 0};
    // Counts over all three: 10 + 8 + 5 = 23 receipts and 1 + 2 = 3 cancelled for 7,50 + 3,00 =
    // 10,50.
    days[0].receiptCount = 10, days[0].cancelledCount = 1, days[0].cancelledAmount = 750, days[0].invoiceCount = 1;
    days[0].goodsChanges = 2;
    days[1].receipts = {6150, 100, 0, 0, 0, 0, 0};
    days[1].receiptCount = 8;
    days[2].rates = kChangedRates;
    days[2].receipts = {1230, 210, 0, 0, 200, 0, 0};
    days[2].receiptCount = 5, days[2].cancelledCount = 2, days[2].cancelledAmount = 300;
    days[2].goodsChanges = 1;
    for (Daily& day : days) {
        // Only report 1 has an invoice, so only its printout has an "AFV" line.
        const wxString invoiceLine = day.invoiceCount > 0 ? Row("KWOTA PTU AFV", "4,60") : Row("KWOTA PTU A", "1,00");
        if (longLayout) {
            // In the long layout every printout has a RAM-reset heading, so the summary counts 3
            // resets.
            day.printout = LongPrintout(Row("RAPORT DOBOWY", "nr 0001"), {invoiceLine}, printoutNumber);
        } else {
            day.printout = Printout({Row("PTU A", "23,00%"), kRule, invoiceLine, Row("ILOŚĆ POZYCJI", "3")});
            // In the short layout only report 2 has a RAM-reset heading, so the summary counts 1.
            if (day.number == 2) day.printout = "ZEROWANIE RAM\n  1 2024-03-05\n" + day.printout;
        }
    }
    // The rate change sits between reports 2 and 3, so the last row is a daily report and no
    // warning is shown.
    return {DailyRow(days[0]), DailyRow(days[1]), RateChangeRow(2, kChangedRates), DailyRow(days[2])};
}

TEST_F(PeriodicReportTest, LongLayoutSummaryComputedByHand) {
    Register(20);
    // Kind 20 selects the long layout with the unique number formatted for that kind.
    SetRows(ThreeReports(true, FormatUniqueNumber(kNumber, 20)));
    const auto report = BuildAll();
    ASSERT_TRUE(report);
    const wxArrayString& lines = *report->lines;
    // Header first; the summary's own lines after the last report's lines.
    EXPECT_EQ(LinesFrom(lines, "NIP", 5),
              Lines({"           NIP 525-000-12-34", "2026-12-14", " RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ",
                     "Od: 2024-03-04            Do: 2024-03-06", "Od raportu 1                Do raportu 3"}));
    // The rate change between reports 2 and 3 as a block of its own.
    EXPECT_EQ(LinesFrom(lines, "2024-03-06                         07:07", 10),
              Lines({"2024-03-06                         07:07", "- - - - - - - - - - - - - - - - - - - - ",
                     "PTU A                            23,00 %", "PTU B                             5,00 %",
                     "PTU C                         NIEAKTYWNA", "PTU D                         NIEAKTYWNA",
                     "E                          SPRZED.ZW.PTU", "PTU F                         NIEAKTYWNA",
                     "PTU G                         NIEAKTYWNA", "- - - - - - - - - - - - - - - - - - - - "}));
    // Slot B: 1,00 + 1,00 at 8 % and 2,10 at 5 %, taxed per report: 0,07 + 0,07 + 0,10. The invoice
    // totals stay although the last report printed no invoice lines.
    wxArrayString summary = Lines({"         ŁĄCZNY RAPORT OKRESOWY",
                                   "Od 2024-03-04              Do 2024-03-06",
                                   "Od raportu 1                Do raportu 3",
                                   "- - - - - - - - - - - - - - - - - - - - ",
                                   "SPRZEDAŻ OPODATKOWANA PTU A       160,00",
                                   "SPRZEDAŻ OPODATKOWANA PTU B         3,86",
                                   "SPRZEDAŻ OPODATKOWANA PTU AFV      20,00",
                                   "SPRZEDAŻ OPODATKOWANA PTU BFV       0,00",
                                   "SPRZEDAŻ ZWOLNIONA E                7,00",
                                   "SPRZEDAŻ ZWOLNIONA EFV              0,00",
                                   "KWOTA PTU A                        36,80",
                                   "KWOTA PTU B+                        0,24",
                                   "KWOTA PTU AFV                       4,60",
                                   "KWOTA PTU BFV+                      0,00",
                                   "ŁĄCZNA KWOTA PTU                   41,64",
                                   "ŁĄCZNA NALEŻNOŚĆ                  232,50",
                                   "WALUTA EWIDENCYJNA                   PLN",
                                   "WYKONANO ZMIANY W BAZIE TOWAROWEJ      3",
                                   "ILOŚĆ ZEROWAŃ RAM                      3",
                                   "ILOŚĆ PARAGONÓW                       23",
                                   "ILOŚĆ PARAGONÓW ANULOWANYCH            3",
                                   "KWOTA PARAGONÓW ANULOWANYCH        10,50",
                                   "ILOŚĆ FAKTUR                           1",
                                   "ILOŚĆ ELEKTRONICZNYCH NOŚNIKÓW DANYCH  1",
                                   "ILOŚĆ USZKODZONYCH NOŚNIKÓW DANYCH     0",
                                   "- - - - - - - - - - - - - - - - - - - - ",
                                   "                        2026-12-14 10:05"});
    // The closing "PL" line is centred, then five single-space lines follow, the last line of the
    // report.
    summary.Add(CentreText("PL " + FormatUniqueNumber(kNumber, 20), 40));
    for (int i = 0; i < 5; ++i) summary.Add(" ");
    EXPECT_EQ(LinesFrom(lines, Utf8("ŁĄCZNY RAPORT OKRESOWY"), 100), summary);
    EXPECT_EQ(lines.Last(), " ");
    // No printout has ESC "!", so the report is not wide.
    EXPECT_FALSE(report->wide);
}

TEST_F(PeriodicReportTest, ShortLayoutSummaryComputedByHand) {
    Register(0);
    // The short printouts carry no "PL" line, so the plain unique number is passed.
    SetRows(ThreeReports(false, kNumber));
    const auto report = BuildAll();
    ASSERT_TRUE(report);
    const wxString ptuA = Row("PTU A", "23,00%");
    const wxString items = Utf8("ILOŚĆ POZYCJI");
    wxArrayString expected;
    for (const wxString& line : std::vector<wxString>{
             // Header: no NIP line in these printouts.
             wxString(' ', 20), "2026-12-14", " RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ", Row("Od:", "2024-03-04"),
             Row("Do:", "2024-03-06"), Row("Od raportu:", "1"), Row("Do raportu:", "3"), Row("DATA FISKALIZACJI", "2024-02-01"),
             // Report 1 with its rate table, report 2 without, report 3 with its new one; each
             // "ILOŚĆ POZYCJI" counts the lines kept of its report.
             kRule, ptuA, kRule, Row("KWOTA PTU AFV", "4,60"), JustifyPair(items, "2", 40), kRule,
             kRule, Row("KWOTA PTU A", "1,00"), JustifyPair(items, "1", 40), kRule,
             kRule, ptuA, kRule, Row("KWOTA PTU A", "1,00"), JustifyPair(items, "2", 40), kRule,
             // Summary.
             kRule, Utf8("         ŁĄCZNY RAPORT OKRESOWY"), Row("Od:", "2024-03-04"), Row("Do:", "2024-03-06"),
             Row("Od raportu:", "1"), Row("Do raportu:", "3"), kRule,
             Row("SPRZED. OPODATK. PTU A", "160,00"), Row("SPRZED. OPODATK. PTU B", "3,86"),
             Row("SPRZED. OPODATK. PTU AFV", "20,00"), Row("SPRZED. OPODATK. PTU BFV", "0,00"),
             Row("SPRZED. ZWOLN. E", "7,00"), Row("SPRZED. ZWOLN. EFV", "0,00"),
             Row("KWOTA PTU A ", "36,80"), Row("KWOTA PTU B+", "0,24"), Row("KWOTA PTU AFV ", "4,60"),
             Row("KWOTA PTU BFV+", "0,00"), Row("ŁĄCZNA KWOTA PTU", "41,64"), Row("ŁĄCZNA NALEŻNOŚĆ", "232,50"),
             Row("EWIDENCJA", "PLN"), Row("ZEROWANIE RAM", "1"), Row("ZMIANY W BAZIE TOWAROWEJ", "2"),
             Row("ILOŚĆ PARAGONÓW", "23"), Row("ILOŚĆ PARAGONÓW ANULOWANYCH", "3"),
             Row("KWOTA PARAGONÓW ANULOWANYCH", "10,50"), Row("ILOŚĆ FAKTUR", "1"),
             Row("ILOŚĆ El. NOŚNIKÓW DANYCH", "1"), Row("ILOŚĆ USZKODZONYCH NOŚNIKÓW DANYCH", "0"), kRule,
             // Closing block: the time only.
             Row("", "10:05"), CentreText("PL PR100", 40), " ", " ", " ", " ", " "}) {
        expected.Add(line);
    }
    // Compares the whole report, with the 20-space line in place of the missing NIP.
    EXPECT_EQ(*report->lines, expected);
    // The rows are complete and end with a daily report, so nothing is shown.
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(PeriodicReportTest, LongLayoutByDeviceKind) {
    struct Case {
        int kind;
        const char* title;        // of the summary
        bool fiscalisation;       // "DATA FISKALIZACJI:" in the header (report 1 only)
        bool changeBlock;         // a VAT-rate change after the last daily report shows
        const char* mediaLabel;
        const char* foreignTickets;
    } cases[] = {
        {20, "ŁĄCZNY RAPORT OKRESOWY", false, true, "ILOŚĆ ELEKTRONICZNYCH NOŚNIKÓW DANYCH", "ILOŚĆ BILETÓW MIĘDZYNARODOWYCH"},
        {30, "RAPORT OKRESOWY PODSUMOWANIE", false, false, "ILOŚĆ ELEKTRONICZNYCH NOŚNIKÓW DANYCH",
         "ILOŚĆ BILETÓW MIĘDZYNARODOWYCH"},
        {33, "RAPORT OKRESOWY PODSUMOWANIE", true, false, "ILOŚĆ ELEKTRONICZNYCH NOŚNIKÓW DANYCH",
         "ILOŚĆ BILETÓW ZAGRANICZNYCH"},
        {34, "RAPORT OKRESOWY PODSUMOWANIE", true, false, "ILOŚĆ EL. NOŚNIKÓW DANYCH", "ILOŚĆ BILETÓW MIĘDZYNARODOWYCH"},
        {40, "ŁĄCZNY RAPORT OKRESOWY", true, false, "ILOŚĆ EL. NOŚNIKÓW DANYCH", "ILOŚĆ BILETÓW MIĘDZYNARODOWYCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TemporaryCurrentFolder folder(true);
        host_ = RecordingReportHost();
        // Report 1 falls in the first medium only, which was closed in an emergency: one medium,
        // and one damaged.
        Register(c.kind, 1, 1, 100, VolumeClosedEmergency);
        Register(c.kind, 2, 101, 300);
        Daily daily = PlainDaily(1);
        daily.tx = 1;  // a register that counts tickets
        // The change after the only daily report is the last row, so one warning is shown.
        SetRows({DailyRow(daily), RateChangeRow(1, kChangedRates)});
        const auto report = BuildAll();
        ASSERT_TRUE(report);
        const wxArrayString& lines = *report->lines;
        EXPECT_EQ(CountLines(lines, CentreText(Utf8(c.title), 40)), 1);
        EXPECT_EQ(lines.Index(JustifyPair("DATA FISKALIZACJI:", "2024-02-01", 40)) != wxNOT_FOUND, c.fiscalisation);
        // PlainDaily's printout is empty, so NIEAKTYWNA lines can come only from the change block,
        // which prints four of them for kChangedRates.
        EXPECT_EQ(CountLines(lines, "NIEAKTYWNA") == 4, c.changeBlock);
        EXPECT_NE(lines.Index(JustifyPair(Utf8(c.mediaLabel), "1", 40)), wxNOT_FOUND);
        EXPECT_NE(lines.Index(JustifyPair(Utf8("ILOŚĆ USZKODZONYCH NOŚNIKÓW DANYCH"), "1", 40)), wxNOT_FOUND);
        // No ticket sums are stored, so the foreign ticket count is 0 for every kind.
        EXPECT_NE(lines.Index(JustifyPair(Utf8(c.foreignTickets), "0", 40)), wxNOT_FOUND);
        EXPECT_EQ(host_.shown.size(), 1u);  // the last row is no daily report
    }
}

TEST_F(PeriodicReportTest, FeesAndPaymentsWhenTheRegisterValuates) {
    // FA and FX: valuations and fee sums by rate; FA alone: the payments.
    for (bool fees : {true, false}) {
        SCOPED_TRACE(fees);
        for (int kind : {15, 0}) {
            SCOPED_TRACE(kind);
            TemporaryCurrentFolder folder(true);
            Register(kind);
            Daily daily = PlainDaily(1);
            daily.fa = 1;
            daily.fx = fees ? 1 : 0;
            SetRows({DailyRow(daily)});
            const auto report = BuildAll();
            ASSERT_TRUE(report);
            const wxArrayString& lines = *report->lines;
            // Kind 15 gives the long layout and kind 0 the short one.
            const bool longLayout = kind == 15;
            EXPECT_EQ(lines.Index(JustifyPair(Utf8("ILOŚĆ WYCEN"), "0", 40)) != wxNOT_FOUND, longLayout);
            // The long layout always has the "OPŁATA" line; the short one only when FA is set
            // without FX.
            EXPECT_EQ(lines.Index(JustifyPair(Utf8("OPŁATA"), "0,00", 40)) != wxNOT_FOUND, longLayout || !fees);
            EXPECT_EQ(CountLines(lines, Utf8(longLayout ? "OPŁATA OPODATKOWANA PTU " : "OPŁATA OPODATK. PTU ")),
                      fees ? 2 : 0);  // slots A and B
            EXPECT_EQ(lines.Index(JustifyPair(Utf8(longLayout ? "OPŁATA ZWOLNIONA E" : "OPŁATA ZWOLN. E"), "0,00", 40)) !=
                          wxNOT_FOUND,
                      fees);
            EXPECT_EQ(lines.Index(JustifyPair(Utf8("OPŁATA ŁĄCZNE"), "0,00", 40)) != wxNOT_FOUND, fees && !longLayout);
        }
    }
}

TEST_F(PeriodicReportTest, AnIncompleteSetEndsWithTheStarredNote) {
    for (int kind : {0, 20}) {
        SCOPED_TRACE(kind);
        TemporaryCurrentFolder folder(true);
        Register(kind);
        // The gap at 7 makes the set incomplete in both layouts.
        SetRows({DailyRow(PlainDaily(5)), DailyRow(PlainDaily(6)), DailyRow(PlainDaily(8))});
        const auto report = BuildAll();
        ASSERT_TRUE(report);
        const wxArrayString& lines = *report->lines;
        const int note = lines.Index(CentreText("We wskazanym zestawie danych nie ma", 40));
        // At least 1 so the line before the note can be read.
        ASSERT_GE(note, 1);
        // The two-line note is framed by lines of 40 asterisks.
        EXPECT_EQ(lines[note - 1], wxString('*', 40));
        EXPECT_EQ(lines[note + 1], CentreText(Utf8("wszystkich kolejnych raportów dobowych"), 40));
        EXPECT_EQ(lines[note + 2], wxString('*', 40));
    }
}

TEST_F(PeriodicReportTest, AWidePrintoutWidensTheWholeLongSection) {
    Register(20);
    // A single ESC "!" in the only printout is enough to widen the section.
    SetRows({DailyRow(PlainDaily(1, kEsc + "!" + "SKLEP\n"))});
    const auto report = BuildAll();
    ASSERT_TRUE(report);
    const wxArrayString& lines = *report->lines;
    // The header pair is justified over 56 columns instead of 40.
    EXPECT_EQ(lines[3], JustifyPair("Od: 2024-03-04", "Do: 2024-03-04", 56));
    EXPECT_NE(lines.Index(JustifyPair(Utf8("ILOŚĆ PARAGONÓW"), "1", 56)), wxNOT_FOUND);
    EXPECT_NE(lines.Index(SeparatorLine(56)), wxNOT_FOUND);
    EXPECT_TRUE(report->wide);
}

TEST_F(PeriodicReportTest, InvalidDatesArePrintedEmpty) {
    // Kind 34 shows "DATA FISKALIZACJI:", and the medium has no dates to fill it.
    Register(34, 1, 1, 300, VolumeOpen, false);  // a medium without dates
    ZDVStorageDocDesc change = RateChangeRow(1, kChangedRates);
    // An invalid date on the change row, which lies between two daily reports, so its block is
    // printed.
    change.date = wxDateTime();
    SetRows({DailyRow(PlainDaily(1)), change, DailyRow(PlainDaily(2))});
    const auto report = BuildAll();
    ASSERT_TRUE(report);
    EXPECT_NE(report->lines->Index(JustifyPair("DATA FISKALIZACJI:", "", 40)), wxNOT_FOUND);
    // The change block: a rule, the empty date and time, a rule.
    const int rates = report->lines->Index(JustifyPair("PTU B", "5,00 %", 40));
    // At least 3 so the date line three above the "PTU B" line can be read.
    ASSERT_GE(rates, 3);
    // Above "PTU B" come "PTU A", the rule and the date line; with an invalid date both halves are
    // empty, leaving 40 spaces.
    EXPECT_EQ((*report->lines)[rates - 3], JustifyPair("", "", 40));
}

}  // namespace
