#include "medium/record_fields.h"

#include <cassert>

#include "medium/filedecoder.h"
#include "medium/record.h"
#include "medium/result_code.h"

namespace {

constexpr std::uint16_t kAmount = sizeof(BcdAmount);
constexpr std::uint16_t kAmounts = kVatSlotCount * sizeof(BcdAmount);

constexpr RecordFields kText = RecordFields().ThenText();
constexpr RecordFields kSaleItem = RecordFields().Add(1, DecodeErrorItemSlot).ThenText();
constexpr RecordFields kTime = RecordFields().Add(4, DecodeErrorTime);
constexpr RecordFields kHeader = RecordFields()
                                     .Add(1, DecodeErrorHeaderType)
                                     .Add(4, DecodeErrorHeaderTime)
                                     .Add(4, DecodeErrorHeaderNumber);
constexpr RecordFields kVatRates = RecordFields().Add(2, DecodeErrorVatRates, kVatSlotCount);
constexpr RecordFields kRamReset = RecordFields()
                                       .Add(2, DecodeErrorResetNumber)
                                       .Add(4, DecodeErrorResetWord)
                                       .Add(1, DecodeErrorResetByte);
constexpr RecordFields kNumber = RecordFields().Add(4, DecodeErrorDocumentNumber);

// The head shared by every 'E' layout, in file order: NU, word, TI, CU, VA, then the first totals
// block's TO, CO, CC, CA. Each layout group numbers their codes from its own base.
constexpr RecordFields ReportHead(int base) {
    return RecordFields()
        .Add(2, base).Add(4, base + 1).Add(4, base + 2).Add(3, base + 3)
        .Add(2, base + 4, kVatSlotCount)
        .Add(kAmounts, base + 5).Add(2, base + 6).Add(2, base + 7).Add(kAmount, base + 8);
}

constexpr RecordFields BuildReportTotalsFields(int layout, bool taxWords) {
    switch (layout) {
        case 1:
            return ReportHead(DecodeErrorReport1Number)
                .Add(4, DecodeErrorReport1Counter)
                .Add(2, DecodeErrorReport1Quantity)
                .Add(kAmount, DecodeErrorReport1Amount);
        case 2:
            return ReportHead(DecodeErrorReport2Number)
                .Add(4, DecodeErrorReport2Counter)
                .Add(2, DecodeErrorReport2Count);
        case 3:
            return ReportHead(DecodeErrorReport3Number)
                .Add(4, DecodeErrorReport3Counter)
                .Add(2, DecodeErrorReportQuantity)
                .Add(kAmounts, DecodeErrorReportThirdTotals);
        default: {  // 0, 4 and 5: a second totals block (FV)
            RecordFields fields = ReportHead(DecodeErrorReportNumber)
                                      .Add(kAmounts, DecodeErrorReportSecondTotals)
                                      .Add(2, DecodeErrorReportSecondCount)
                                      .Add(2, DecodeErrorReportSecondCancelledCount)
                                      .Add(kAmount, DecodeErrorReportSecondCancelledAmount)
                                      .Add(4, DecodeErrorReportCounter);
            if (layout == 5 && taxWords) {
                // TW, TT and 40 unused bytes; a file that ends in those fails as at the tail
                fields.Add(2, DecodeErrorReportTaxWord)
                    .Add(2, DecodeErrorReportTaxTotal)
                    .Add(40, DecodeErrorReportTail1);
            } else if (layout == 5) {
                fields.Add(2, DecodeErrorReportQuantity).Add(kAmounts, DecodeErrorReportThirdTotals);
            }
            if (layout == 4 || layout == 5) {
                fields.Add(4, DecodeErrorReportTail1).Add(4, DecodeErrorReportTail2);
            }
            return fields;
        }
    }
}

constexpr RecordFields kReportLayouts[] = {
    BuildReportTotalsFields(0, false), BuildReportTotalsFields(1, false),
    BuildReportTotalsFields(2, false), BuildReportTotalsFields(3, false),
    BuildReportTotalsFields(4, false), BuildReportTotalsFields(5, false)};
constexpr RecordFields kReportLayout5TaxWords = BuildReportTotalsFields(5, true);

}  // namespace

const RecordFields* FixedRecordFields(std::uint8_t type) {
    switch (type) {
        case RecordText: return &kText;
        case RecordSaleItem: return &kSaleItem;
        case RecordTime: case RecordCancelTime: return &kTime;
        case RecordDocumentHeader: return &kHeader;
        case RecordVatRates: return &kVatRates;
        case RecordRamReset: return &kRamReset;
        case RecordDocumentNumber: return &kNumber;
        default: return nullptr;
    }
}

const RecordFields& ReportTotalsFields(int layout, bool taxWords) {
    if (layout == 5 && taxWords) {
        return kReportLayout5TaxWords;
    }
    return layout >= 0 && layout <= 5 ? kReportLayouts[layout] : kReportLayouts[0];
}

bool RecordFieldReader::Take(std::size_t width) {
    // A read that does not match the table is a decoder fault: it fails rather than misread.
    static constexpr RecordField kMismatch{0, ResultDecodeError};
    const bool matches = next_ != end_ && next_->width == width;
    assert(matches);
    current_ = matches ? next_++ : &kMismatch;
    return matches;
}

bool RecordFieldReader::Skip() {
    if (next_ == end_) {
        return Take(0);
    }
    current_ = next_++;
    const std::int64_t end = reader_.Position() + current_->width;
    return end <= reader_.Size() && reader_.Seek(end);
}
