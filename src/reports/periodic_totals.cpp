// Periodic totals: rate-table merging and the per-report tax split, in packed decimal only.
#include "reports/periodic_totals.h"

#include <wx/log.h>

#include "medium/result_code.h"
#include "utils/medium_identity.h"

namespace {

BcdWideAmount Widened(const BcdAmount& amount) {
    BcdWideAmount wide{};
    BcdWiden6To12(wide.data(), amount.data());
    return wide;
}

bool IsNegative(const std::uint8_t* wideAmount) {
    return BcdCompare12(wideAmount, nullptr) < 0;
}

// Tax part of a gross amount at a rate. A negative amount (a correction) is split by its absolute
// value and the tax negated, so that corrections mirror sales exactly.
BcdWideAmount TaxOf(const BcdWideAmount& gross, std::uint16_t rate) {
    BcdWideAmount magnitude = gross;
    const bool negative = IsNegative(gross.data());
    if (negative) {
        BcdZero12(magnitude.data());
        BcdSubtract12(magnitude.data(), gross.data());
    }
    BcdAmount tax{};
    SplitGrossAmount(tax.data(), nullptr, magnitude.data(), rate);
    BcdWideAmount wideTax = Widened(tax);
    if (negative) {
        BcdWideAmount negated{};
        BcdSubtract12(negated.data(), wideTax.data());
        wideTax = negated;
    }
    return wideTax;
}

void AddByRate(rateTotals& target, const std::array<BcdWideAmount, kVatSlotCount>& gross,
               const VatRateTable& rates) {
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        const BcdWideAmount& amount = gross[slot];
        if (BcdIsZero12(amount.data())) {
            continue;
        }
        std::uint16_t rate = rates[slot];
        if (rate == kVatRateExempt) {
            BcdAdd12(target.gross[7].data(), amount.data());
            continue;
        }
        if (rate == kVatRateInactive) {
            // An amount in a slot without a rate has no tax we could know; count it untaxed.
            wxLogWarning("Kwota w nieaktywnej stawce %c traktowana jako stawka 0%%",
                         static_cast<char>('A' + slot));
            rate = 0;
        }
        BcdAdd12(target.gross[slot].data(), amount.data());
        const BcdWideAmount tax = TaxOf(amount, rate);
        BcdAdd12(target.tax[slot].data(), tax.data());
    }
}

}  // namespace

int FillDailyTotals(dailyTotals& daily, const documentRecord& totalsRecord, bool longLayout) {
    if (!totalsRecord.BI || !totalsRecord.FV || !totalsRecord.PX) {
        return ResultBadStoredText;
    }
    const vatTotals& receipts = *totalsRecord.BI;
    const vatTotals& invoices = *totalsRecord.FV;
    const vatTotals& fees = *totalsRecord.PX;
    dailyTotals filled;
    filled.receiptCount = receipts.CO;
    filled.cancelledReceiptCount = receipts.CC;
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        filled.receiptGross[slot] = Widened(receipts.TO[slot]);
        filled.invoiceGross[slot] = Widened(invoices.TO[slot]);
        filled.feeGross[slot] = Widened(fees.TO[slot]);
    }
    filled.cancelledAmount = receipts.CA;
    filled.goodsChanges = totalsRecord.CH;
    filled.invoiceCount = invoices.CO;
    filled.payment = totalsRecord.PA;
    filled.valuationCount = totalsRecord.QU;
    filled.cancelledVoucherCount = static_cast<std::uint16_t>(totalsRecord.RC);
    if (longLayout) {
        filled.ticketCount = totalsRecord.TT;
        filled.foreignTicketCount = totalsRecord.TW;
    }
    daily = filled;
    return ResultOk;
}

void MergeVatRates(const VatRateTable& rates, vatRateState& state) {
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        const std::uint16_t rate = rates[slot];
        const std::uint32_t bit = 1u << slot;
        if (rate == kVatRateExempt) {
            state.exempt |= bit;
            continue;
        }
        if (rate == kVatRateInactive) {
            continue;
        }
        state.active |= bit;
        if (state.first[slot] == kVatRateInactive) {
            state.first[slot] = rate;
        } else if (state.first[slot] != rate) {
            state.changed |= bit;
        }
        if (rate != 0) {
            state.nonZero |= bit;
        }
    }
    state.current = rates;
}

void AddDailyTotals(periodicTotals& totals, const dailyTotals& daily, const vatRateState& state,
                    int deviceKind) {
    if (DeviceKindGroup(deviceKind) != 0) {
        totals.goodsChanges += daily.goodsChanges;
    } else if (daily.goodsChanges != 0) {
        totals.goodsChanges += 1;
    }
    totals.tickets += daily.ticketCount;
    totals.foreignTickets += daily.foreignTicketCount;

    AddByRate(totals.receipts, daily.receiptGross, state.current);
    totals.receipts.documentCount += daily.receiptCount;
    totals.receipts.extraCount += daily.cancelledReceiptCount;
    totals.cancelledVouchers += daily.cancelledVoucherCount;
    const BcdWideAmount cancelled = Widened(daily.cancelledAmount);
    BcdAdd12(totals.receipts.tax[7].data(), cancelled.data());
    totals.valuations += daily.valuationCount;
    const BcdWideAmount payment = Widened(daily.payment);
    BcdAdd12(totals.payments.data(), payment.data());

    AddByRate(totals.invoices, daily.invoiceGross, state.current);
    totals.invoices.documentCount += daily.invoiceCount;

    AddByRate(totals.fees, daily.feeGross, state.current);
}
