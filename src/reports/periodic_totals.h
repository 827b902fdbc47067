#pragma once
// The arithmetic of a periodic report: vatRateState follows the VAT-rate tables of the daily
// reports of a section, dailyTotals takes the amounts and counters out of one daily report's
// totals record, and AddDailyTotals adds them into periodicTotals, splitting every gross amount
// into its tax at the rate in force for that report. Amounts stay packed decimal throughout;
// counters are 64-bit so that a long period of 32-bit daily counters cannot overflow.

#include <array>
#include <cstdint>

#include "medium/bcd.h"
#include "medium/record.h"

// Which slots had which kind of rate over the tables merged so far; bit i stands for slot i (A..G).
struct vatRateState {
    std::uint32_t changed = 0;  // a rate differed from the slot's first rate
    std::uint32_t exempt = 0;   // 0xEEEE in some table
    std::uint32_t nonZero = 0;  // a rate other than 0 in some table
    std::uint32_t active = 0;   // a rate (0 % included) in some table
    VatRateTable current{kVatRateInactive, kVatRateInactive, kVatRateInactive, kVatRateInactive,
                         kVatRateInactive, kVatRateInactive, kVatRateInactive};  // latest table
    VatRateTable first{kVatRateInactive, kVatRateInactive, kVatRateInactive, kVatRateInactive,
                       kVatRateInactive, kVatRateInactive, kVatRateInactive};  // first real rate
};

// One daily report's totals, from its 'E' record.
struct dailyTotals {
    std::int64_t receiptCount = 0;           // CO of BI
    std::int64_t cancelledReceiptCount = 0;  // CC of BI
    std::array<BcdWideAmount, kVatSlotCount> receiptGross{};  // TO of BI
    std::array<BcdWideAmount, kVatSlotCount> invoiceGross{};  // TO of FV
    std::array<BcdWideAmount, kVatSlotCount> feeGross{};      // TO of PX
    BcdAmount cancelledAmount{};             // CA of BI
    std::uint32_t goodsChanges = 0;          // CH
    std::uint16_t invoiceCount = 0;          // CO of FV
    BcdAmount payment{};                     // PA
    std::uint32_t valuationCount = 0;        // QU
    std::uint16_t cancelledVoucherCount = 0; // RC
    std::uint32_t ticketCount = 0;           // TT (long layout only)
    std::uint32_t foreignTicketCount = 0;    // TW (long layout only)
};

// Fills daily from a daily report's totals record. The short layout leaves the ticket counts 0.
// Returns 0, or ResultBadStoredText when the record lacks one of its totals blocks (a report
// whose stored text did not carry them): daily is then left as it was.
int FillDailyTotals(dailyTotals& daily, const documentRecord& totalsRecord, bool longLayout);

// The sums of one kind of documents.
struct rateTotals {
    std::array<BcdWideAmount, 8> gross{};  // slots A..G; [7]: slots exempt when added
    std::array<BcdWideAmount, 8> tax{};    // slots A..G; [7]: receipts' cancelled amounts
    std::int64_t extraCount = 0;           // receipts: cancelled receipts
    std::int64_t documentCount = 0;        // receipts or invoices
};

// The running totals of one section of a periodic report; all zero at its start.
struct periodicTotals {
    rateTotals receipts;
    rateTotals fees;
    rateTotals invoices;
    std::int64_t ramResets = 0;
    std::int64_t goodsChanges = 0;
    BcdWideAmount payments{};
    std::int64_t valuations = 0;
    std::int64_t cancelledVouchers = 0;
    std::int64_t tickets = 0;
    std::int64_t foreignTickets = 0;
};

// Merges one VAT-rate table into state and makes it the current table.
void MergeVatRates(const VatRateTable& rates, vatRateState& state);

// Adds one daily report into totals at the state's current rates. deviceKind decides how goods
// database changes count (every change, or one per report that had any).
void AddDailyTotals(periodicTotals& totals, const dailyTotals& daily, const vatRateState& state,
                    int deviceKind);
