// The short layout of a periodic-report section (device kinds below 12, 27 and above 45): the
// header, a short extract of every daily report, the summary with shortened labels and the closing
// block, appended straight to the report's lines, 40 wide.

#include <wx/tokenzr.h>

#include "medium/volume_desc.h"
#include "reports/periodic_layout_text.h"
#include "reports/periodic_report.h"
#include "reports/periodic_totals.h"
#include "reports/report_host.h"
#include "utils/escape_pairs.h"
#include "utils/line_matches.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

constexpr int kWidth = 40;

// '+' when the slot's bit is set in rates.changed, otherwise a blank, appended to the tax labels.
wxChar ChangeMark(const vatRateState& rates, int slot) { return rates.changed & 1u << slot ? '+' : ' '; }

void AddPair(wxArrayString& lines, const wxString& label, const wxString& value) {
    lines.Add(JustifyPair(label, value, kWidth));
}
void AddPair(wxArrayString& lines, const char* utf8Label, const wxString& value) {
    AddPair(lines, wxString::FromUTF8(utf8Label), value);
}

// The state of AddDailyReportLinesCompact.
enum CompactPart {
    BeforeRates,    // 0: until the first "PTU" or exempt line
    InRates,        // 1: the rate table, up to the first rule
    InSums,         // 2: from that rule up to "ILOŚĆ POZYCJI"
    BeforeDigest,   // 3: until the "SHA-1" line
    InDigest,       // 4: the "SHA-1" line and the one after it
    AfterDigest,    // 5: the rest
};

}  // namespace

void AddPeriodicHeaderCompact(wxArrayString& lines, const PeriodicContext& context, const PeriodicSection& section) {
    lines.Add(CentreText(context.nipLine, kWidth));
    lines.Add(RegisterDateText(context.now));
    lines.Add(CentreText("RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ", kWidth));
    AddPair(lines, "Od:", RegisterDateText(section.fromDate));
    AddPair(lines, "Do:", RegisterDateText(section.toDate));
    AddPair(lines, "Od raportu:", PeriodicCountText(section.fromNumber));
    AddPair(lines, "Do raportu:", PeriodicCountText(section.toNumber));
    // Taken from the register's first medium; the header notes that it may be invalid.
    AddPair(lines, "DATA FISKALIZACJI", RegisterDateText(context.fiscalisationDate));
}

bool AddPeriodicSummaryCompact(wxArrayString& lines, const PeriodicContext& context, const PeriodicSection& section) {
    periodicTotals totals;
    vatRateState rates;
    // Zero-initialised, so the first daily report whose table differs from an all-zero one counts
    // as a rate change and gets the rate table in its extract.
    VatRateTable previousTable{};
    bool faSeen = false, fxSeen = false, moSeen = false;
    bool fvLines = false;  // some daily report of the section printed invoice sums
    // Runs over [first, end), which can hold documents that are not daily reports; those are
    // skipped after the KeepGoing check, and a false answer ends the section silently.
    for (PeriodicRowPos row = section.first; row != section.end; ++row) {
        if (!context.host->KeepGoing()) return false;
        if (row->doctype != DocDailyReport) continue;
        documentRecord report;
        dailyTotals daily;
        if (!ReadSectionReport(*row, false, report, daily, *context.host)) return false;
        faSeen = faSeen || report.FA != 0;
        fxSeen = fxSeen || report.FX != 0;
        moSeen = moSeen || report.MO != 0;
        bool first = false;
        // Reports without a VA table keep the rates merged so far; only a table that differs from
        // the last one merges and marks the extract as first.
        if (report.VA && *report.VA != previousTable) {
            previousTable = *report.VA;
            first = true;
            MergeVatRates(*report.VA, rates);
        }
        int ramResets = 0, reportFvLines = 0;
        // ramResets starts at 0 here because AddDailyReportLinesCompact only adds to it.
        AppendLines(lines, AddDailyReportLinesCompact(row->rectxt, first, ramResets, reportFvLines));
        totals.ramResets += ramResets;
        fvLines = fvLines || reportFvLines != 0;
        // Summed with the rates as merged up to this report, after any change it brought.
        AddDailyTotals(totals, daily, rates, 0);
    }

    AddSeparatorLine(lines, kWidth);
    lines.Add(CentreText(wxString::FromUTF8("ŁĄCZNY RAPORT OKRESOWY"), kWidth));
    AddPair(lines, "Od:", RegisterDateText(section.fromDate));
    AddPair(lines, "Do:", RegisterDateText(section.toDate));
    AddPair(lines, "Od raportu:", PeriodicCountText(section.fromNumber));
    AddPair(lines, "Do raportu:", PeriodicCountText(section.toNumber));
    AddSeparatorLine(lines, kWidth);

    // The net and exempt lines feed totalGross with gross amounts, while only the tax lines feed
    // totalTax.
    BcdWideAmount totalGross{}, totalTax{};
    // Prints the net of each active slot but adds its gross to the total, so ŁĄCZNA NALEŻNOŚĆ is a
    // gross sum.
    const auto addNet = [&](const rateTotals& sums, const wxString& suffix) {
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (!(rates.active & 1u << slot)) continue;
            BcdAdd12(totalGross.data(), sums.gross[slot].data());
            AddPair(lines, wxString("SPRZED. OPODATK. PTU ") + VatRateLetter(slot) + suffix,
                    PeriodicAmountText(PeriodicNet(sums.gross[slot], sums.tax[slot])));
        }
    };
    const auto addTax = [&](const rateTotals& sums, const wxString& suffix) {
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            // Only slots flagged in nonZero get a tax line; active slots without tax show only
            // their net line.
            if (!(rates.nonZero & 1u << slot)) continue;
            AddPair(lines, wxString("KWOTA PTU ") + VatRateLetter(slot) + suffix + ChangeMark(rates, slot),
                    PeriodicAmountText(sums.tax[slot]));
            BcdAdd12(totalTax.data(), sums.tax[slot].data());
        }
    };
    addNet(totals.receipts, "");
    // Invoice lines appear only when some daily report of the section printed invoice sums.
    if (fvLines) addNet(totals.invoices, "FV");
    if (rates.exempt != 0) {
        // The exempt sales amount is read from slot 7 of the gross sums.
        AddPair(lines, "SPRZED. ZWOLN. " + SlotLetters(rates.exempt, ""), PeriodicAmountText(totals.receipts.gross[7]));
        BcdAdd12(totalGross.data(), totals.receipts.gross[7].data());
        if (fvLines) {
            AddPair(lines, "SPRZED. ZWOLN. " + SlotLetters(rates.exempt, "FV"), PeriodicAmountText(totals.invoices.gross[7]));
            BcdAdd12(totalGross.data(), totals.invoices.gross[7].data());
        }
    }
    addTax(totals.receipts, "");
    if (fvLines) addTax(totals.invoices, "FV");
    AddPair(lines, "ŁĄCZNA KWOTA PTU", PeriodicAmountText(totalTax));
    AddPair(lines, "ŁĄCZNA NALEŻNOŚĆ", PeriodicAmountText(totalGross));
    AddPair(lines, "EWIDENCJA", section.currency);
    if (totals.ramResets > 0) AddPair(lines, "ZEROWANIE RAM", PeriodicCountText(totals.ramResets));
    if (totals.goodsChanges > 0) AddPair(lines, "ZMIANY W BAZIE TOWAROWEJ", PeriodicCountText(totals.goodsChanges));
    AddPair(lines, "ILOŚĆ PARAGONÓW", PeriodicCountText(totals.receipts.documentCount));
    // The cancelled-receipt amount comes from slot 7 of the receipt tax sums.
    if (totals.receipts.extraCount > 0) {
        AddPair(lines, "ILOŚĆ PARAGONÓW ANULOWANYCH", PeriodicCountText(totals.receipts.extraCount));
        AddPair(lines, "KWOTA PARAGONÓW ANULOWANYCH", PeriodicAmountText(totals.receipts.tax[7]));
    }
    // The fee block needs a nonzero FA in some report; a nonzero FX picks the per-rate breakdown,
    // otherwise a single payments total is printed.
    if (faSeen) {
        if (totals.valuations > 0) AddPair(lines, "ILOŚĆ WYCEN", PeriodicCountText(totals.valuations));
        if (fxSeen) {
            BcdWideAmount feeGross{}, feeTax{};
            for (int slot = 0; slot < kVatSlotCount; ++slot) {
                if (!(rates.active & 1u << slot)) continue;
                BcdAdd12(feeGross.data(), totals.fees.gross[slot].data());
                AddPair(lines, wxString::FromUTF8("OPŁATA OPODATK. PTU ") + VatRateLetter(slot),
                        PeriodicAmountText(PeriodicNet(totals.fees.gross[slot], totals.fees.tax[slot])));
            }
            if (rates.exempt != 0) {
                AddPair(lines, wxString::FromUTF8("OPŁATA ZWOLN. ") + SlotLetters(rates.exempt, ""),
                        PeriodicAmountText(totals.fees.gross[7]));
                BcdAdd12(feeGross.data(), totals.fees.gross[7].data());
            }
            for (int slot = 0; slot < kVatSlotCount; ++slot) {
                if (!(rates.nonZero & 1u << slot)) continue;
                AddPair(lines, wxString::FromUTF8("OPŁATA KWOTA PTU ") + VatRateLetter(slot) + ChangeMark(rates, slot),
                        PeriodicAmountText(totals.fees.tax[slot]));
                BcdAdd12(feeTax.data(), totals.fees.tax[slot].data());
            }
            AddPair(lines, "OPŁATA ŁĄCZNA KWOTA PTU", PeriodicAmountText(feeTax));
            AddPair(lines, "OPŁATA ŁĄCZNE", PeriodicAmountText(feeGross));
        } else {
            AddPair(lines, "OPŁATA", PeriodicAmountText(totals.payments));
        }
    }
    if (moSeen && totals.cancelledVouchers > 0) AddPair(lines, "ILOŚĆ ANULOWANYCH KWITÓW", PeriodicCountText(totals.cancelledVouchers));
    if (totals.invoices.documentCount > 0 && fvLines) AddPair(lines, "ILOŚĆ FAKTUR", PeriodicCountText(totals.invoices.documentCount));
    int media = 0, damaged = 0;
    // Counted with the section's own first and last report numbers, so each currency section can
    // give a different count.
    CountPeriodMedia(context.media, section.fromNumber, section.toNumber, media, damaged);
    AddPair(lines, "ILOŚĆ El. NOŚNIKÓW DANYCH", PeriodicCountText(media));
    AddPair(lines, "ILOŚĆ USZKODZONYCH NOŚNIKÓW DANYCH", PeriodicCountText(damaged));
    // ramResetMaximum covers every listed row, so this note repeats in each section of the report.
    if (context.ramResetMaximum > 10) {
        AddSeparatorLine(lines, kWidth);
        AddPair(lines, "PRZEKROCZONO LIMIT ZEROWAŃ RAM", PeriodicCountText(context.ramResetMaximum));
    }
    AddSeparatorLine(lines, kWidth);
    return true;
}

// Works through the printout's lines with CompactPart. Only the rate table (when first), the block
// from the first "- - -" rule up to "ILOŚĆ POZYCJI", and the "SHA-1" line with the one after it
// reach the result. The lines are stored without escapes.
wxArrayString AddDailyReportLinesCompact(const wxString& printout, bool first, int& ramResets, int& fvLines) {
    wxArrayString result;
    // fvLines is reset here, but ramResets is only added to, so the caller sets it.
    fvLines = 0;
    const wxArrayString lines = wxStringTokenize(printout, "\n");
    CompactPart part = BeforeRates;
    int counter = 0;
    bool wide = false;
    for (const wxString& line : lines) {
        // Once a line carries kWideMark, every later separator of this printout is 56 wide.
        wide = wide || line.Contains(kWideMark);
        const int width = wide ? 56 : 40;
        const wxString e = StripEscapes(line, false);
        switch (part) {
            case BeforeRates:
                // Either a "PTU" line or a line ending in "SP.ZW." opens the rate table; the
                // separator is written only for the first extract.
                if (LineMatches("^PTU.*", e)) {
                    if (first) AddSeparatorLine(result, width);
                    part = InRates;
                }
                if (LineMatches(".*SP.ZW.$", e)) {
                    if (first) AddSeparatorLine(result, width);
                    part = InRates;
                }
                break;
            case InRates:
                // The rule line is kept, because part is already InSums when the add test below
                // runs.
                if (LineMatches("^- - -.*", e)) part = InSums;
                break;
            case InSums:
                if (LineMatches(".*KWOTA PTU.*FV.*", e)) fvLines = 1;
                if (LineMatches(wxString::FromUTF8(".*SPRZEDAŻ ZWOLN.*FV.*"), e)) fvLines = 1;
                // The printed count is replaced by the number of non-separator lines gathered so
                // far; the original line is not kept, since part has moved on. Example: a
                // separator and 12 lines give 12.
                if (LineMatches(wxString::FromUTF8(".*ILOŚĆ POZYCJI.*"), e)) {
                    result.Add(JustifyPair(wxString::FromUTF8("ILOŚĆ POZYCJI"), PeriodicCountText(CountNonSeparatorLines(result)), width));
                    AddSeparatorLine(result, width);
                    part = BeforeDigest;
                }
                break;
            case BeforeDigest:
                // The SHA-1 line is kept as InDigest. The next line still finds counter at 0 and
                // is kept; the line after that moves to AfterDigest and is dropped.
                if (LineMatches(".*SHA-1.*", e)) {
                    counter = 0;
                    part = InDigest;
                }
                break;
            case InDigest:
                if (counter != 0) part = AfterDigest;
                ++counter;
                break;
            case AfterDigest:
                break;
        }
        // Counted in every part, kept or not, on the text with escapes removed.
        if (LineMatches("^ZEROWANIE RAM.*", e)) ++ramResets;
        if ((part == InRates && first) || part == InSums || part == InDigest) result.Add(e);
    }
    return result;
}

void AddContinuityNoteCompact(wxArrayString& lines, const PeriodicContext& context) {
    // The starred block appears only when the daily reports were not consecutive; the time and
    // unique-number lines follow in every case.
    if (!context.complete) {
        lines.Add(CentreText(wxString('*', kWidth), kWidth));
        lines.Add(CentreText("We wskazanym zestawie danych nie ma", kWidth));
        lines.Add(CentreText(wxString::FromUTF8("wszystkich kolejnych raportów dobowych"), kWidth));
        lines.Add(CentreText(wxString('*', kWidth), kWidth));
    }
    AddPair(lines, "", PeriodicTimeText(context.now));
    lines.Add(CentreText("PL " + FormatUniqueNumber(context.uniqnum, context.deviceKind), kWidth));
    for (int i = 0; i < 5; ++i) lines.Add(" ");
}
