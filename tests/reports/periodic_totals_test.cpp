#include "reports/periodic_totals.h"

#include <string>

#include <gtest/gtest.h>

#include "medium/result_code.h"
#include "support/day_file_writer.h"

namespace {

std::string Text(const BcdWideAmount& amount) {
    BcdSetDecimalSeparator(',');
    char buffer[kBcdFormat12Size];
    BcdFormat12(buffer, amount.data(), 2);
    return buffer;
}

VatRateTable Rates(std::uint16_t a, std::uint16_t b = 0xFFFF, std::uint16_t c = 0xFFFF,
                   std::uint16_t d = 0xFFFF, std::uint16_t e = 0xFFFF) {
    return {a, b, c, d, e, 0xFFFF, 0xFFFF};
}

BcdWideAmount Wide(std::int64_t minorUnits) {
    const BcdAmount narrow = Amount(minorUnits);
    BcdWideAmount wide{};
    BcdWiden6To12(wide.data(), narrow.data());
    return wide;
}

// A daily report's totals record with receipts, invoices and fees per slot.
documentRecord TotalsRecord(std::int64_t receiptA, std::int64_t invoiceA, std::int64_t feeA) {
    documentRecord record;
    record.RT = RecordReportTotals;
    record.AllocTotals();
    record.BI->TO[0] = Amount(receiptA);
    record.BI->CO = 10;
    record.BI->CC = 1;
    record.BI->CA = Amount(1000);
    record.FV->TO[0] = Amount(invoiceA);
    record.FV->CO = 2;
    record.PX->TO[0] = Amount(feeA);
    record.CH = 3;
    record.QU = 4;
    record.RC = 1;
    record.TT = 5;
    record.TW = 6;
    record.PA = Amount(250);
    return record;
}

}  // namespace

TEST(VatRateMerge, TracksActiveExemptChangedAndFirstRates) {
    vatRateState state;
    MergeVatRates(Rates(0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE), state);
    EXPECT_EQ(state.active, 0b0001111u);
    EXPECT_EQ(state.nonZero, 0b0000111u);
    EXPECT_EQ(state.exempt, 0b0010000u);
    EXPECT_EQ(state.changed, 0u);
    EXPECT_EQ(state.first, (VatRateTable{0x2300, 0x0800, 0x0500, 0x0000, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(state.current, Rates(0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE));

    MergeVatRates(Rates(0x2200, 0xEEEE, 0x0500), state);
    EXPECT_EQ(state.changed, 0b0000001u);  // A changed; B went exempt, which is no change
    EXPECT_EQ(state.first[0], 0x2300);
    EXPECT_EQ(state.current[1], 0xEEEE);

    MergeVatRates(Rates(0x2200, 0x0800, 0x0500), state);
    EXPECT_EQ(state.changed, 0b0000001u);  // B back at its first rate
    EXPECT_EQ(state.exempt & 0b10u, 0b10u);
}

TEST(PeriodicTotals, SplitsEachReportAtItsOwnRateAndRoundsPerReport) {
    vatRateState state;
    periodicTotals totals;
    dailyTotals daily;

    // Three reports of 1,00 at 23 %: 0,19 each, so 0,57 (0,56 if the sum were split).
    MergeVatRates(Rates(0x2300), state);
    ASSERT_EQ(FillDailyTotals(daily, TotalsRecord(100, 0, 0), true), ResultOk);
    for (int i = 0; i < 3; ++i) {
        AddDailyTotals(totals, daily, state, 0);
    }
    EXPECT_EQ(Text(totals.receipts.gross[0]), "3,00");
    EXPECT_EQ(Text(totals.receipts.tax[0]), "0,57");

    // The rate changes to 8 %: 10,80 of receipts and 123,00 of invoices at the new rate.
    MergeVatRates(Rates(0x0800), state);
    EXPECT_EQ(state.changed, 1u);
    ASSERT_EQ(FillDailyTotals(daily, TotalsRecord(1080, 12300, 500), true), ResultOk);
    AddDailyTotals(totals, daily, state, 0);
    EXPECT_EQ(Text(totals.receipts.gross[0]), "13,80");
    EXPECT_EQ(Text(totals.receipts.tax[0]), "1,37");  // 0,57 + 0,80
    EXPECT_EQ(Text(totals.invoices.gross[0]), "123,00");
    EXPECT_EQ(Text(totals.invoices.tax[0]), "9,11");
    EXPECT_EQ(Text(totals.fees.tax[0]), "0,37");
    EXPECT_EQ(totals.receipts.documentCount, 40);
    EXPECT_EQ(totals.receipts.extraCount, 4);
    EXPECT_EQ(totals.invoices.documentCount, 8);
    EXPECT_EQ(Text(totals.receipts.tax[7]), "40,00");  // cancelled amounts, no slot tax
    EXPECT_EQ(Text(totals.payments), "10,00");
    EXPECT_EQ(totals.valuations, 16);
    EXPECT_EQ(totals.cancelledVouchers, 4);
    EXPECT_EQ(totals.tickets, 20);
    EXPECT_EQ(totals.foreignTickets, 24);
}

TEST(PeriodicTotals, ExemptZeroInactiveAndNegativeSlots) {
    vatRateState state;
    MergeVatRates(Rates(0xEEEE, 0x0000, 0xFFFF, 0x2300), state);
    dailyTotals daily;
    daily.receiptGross[0] = Wide(12300);   // exempt: into gross[7], no tax
    daily.receiptGross[1] = Wide(5000);    // 0 %: gross, no tax
    daily.receiptGross[2] = Wide(1000);    // inactive: counted at 0 %
    daily.receiptGross[3] = Wide(-12300);  // a correction: tax mirrors the sale
    periodicTotals totals;
    AddDailyTotals(totals, daily, state, 0);
    EXPECT_EQ(Text(totals.receipts.gross[7]), "123,00");
    EXPECT_EQ(Text(totals.receipts.gross[0]), "0,00");
    EXPECT_EQ(Text(totals.receipts.tax[1]), "0,00");
    EXPECT_EQ(Text(totals.receipts.gross[2]), "10,00");
    EXPECT_EQ(Text(totals.receipts.tax[2]), "0,00");
    EXPECT_EQ(Text(totals.receipts.tax[3]), "-23,00");
}

TEST(PeriodicTotals, GoodsChangesCountByDeviceKindGroup) {
    const int changes[] = {5, 0, 2};
    for (const auto& [kind, expected] : {std::pair{0, 2}, std::pair{12, 7}}) {
        vatRateState state;
        periodicTotals totals;
        for (int count : changes) {
            dailyTotals daily;
            daily.goodsChanges = static_cast<std::uint32_t>(count);
            AddDailyTotals(totals, daily, state, kind);
        }
        EXPECT_EQ(totals.goodsChanges, expected) << "device kind " << kind;
    }
}

TEST(PeriodicTotals, ReportWithoutTotalsBlocksIsAnError) {
    documentRecord record;
    record.RT = RecordReportTotals;
    dailyTotals daily;
    daily.receiptCount = 99;
    EXPECT_EQ(FillDailyTotals(daily, record, true), ResultBadStoredText);
    EXPECT_EQ(daily.receiptCount, 99);  // untouched

    ASSERT_EQ(FillDailyTotals(daily, TotalsRecord(100, 0, 0), false), ResultOk);
    EXPECT_EQ(daily.ticketCount, 0u);  // the short layout has no ticket counts
    EXPECT_EQ(daily.receiptCount, 10);
}
