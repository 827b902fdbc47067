// The long layout of a periodic-report section (device kinds 12 to 26 and 28 to 45): the kept lines
// of every daily report, a block for every VAT-rate change between them, the summary of sums and
// counters, and the header and closing block, in reportTextBuilder objects 40 or 56 wide.

#include <wx/tokenzr.h>

#include "medium/device_time.h"
#include "medium/result_code.h"
#include "medium/volume_desc.h"
#include "reports/periodic_layout_text.h"
#include "reports/periodic_report.h"
#include "reports/periodic_totals.h"
#include "reports/report_host.h"
#include "reports/report_text_builder.h"
#include "utils/escape_pairs.h"
#include "utils/line_matches.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

// Neither rate has a percentage.
bool IsRateLess(std::uint16_t rate) { return rate == kVatRateExempt || rate == kVatRateInactive; }

// Where the device date and time go in a daily report's "RAPORT DOBOWY" line.
constexpr size_t kStampColumn = 14;

// The state of AddDailyReportLines.
enum PrintoutPart {
    BeforeTitle,      // 0: until "RAPORT FISKALNY"
    InTitle,          // 1: until "DOBOWY"
    InSums,           // 2: the day's sums up to the running totals
    InRunningTotals,  // 3: up to the rule that ends them
    AfterTotals,      // 4: the line after that rule
    InFooter,         // 5: passed over up to a rule
    BeforeNumber,     // 6: up to the line with the unique number
    AfterNumber,      // 7: the line after it is kept
};

// Net sums of the active slots (receipts, or invoices with suffix "FV"); adds their gross.
void AddRateLines(reportTextBuilder& summary, const rateTotals& sums, const vatRateState& rates, const wxString& suffix,
                  BcdWideAmount& totalGross) {
    // Only slots active in rates get a line. Each line shows the net amount (gross minus tax),
    // while the gross is added to totalGross.
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        if (!(rates.active & 1u << slot)) continue;
        BcdAdd12(totalGross.data(), sums.gross[slot].data());
        summary.AddLabelValue(wxString::FromUTF8("SPRZEDAŻ OPODATKOWANA PTU ") + VatRateLetter(slot) + suffix,
                              PeriodicAmountText(PeriodicNet(sums.gross[slot], sums.tax[slot])));
    }
}

// The tax of every slot that had a real rate in the section; adds it to totalTax.
void AddTaxLines(reportTextBuilder& summary, const rateTotals& sums, const vatRateState& rates, const wxString& suffix,
                 BcdWideAmount& totalTax) {
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        // A slot is skipped only when its current rate has no percentage and it was never active,
        // so a slot active earlier in the section still gets a line. '+' marks slots whose rate
        // changed within the section.
        if (IsRateLess(rates.current[slot]) && !(rates.active & 1u << slot)) continue;
        const wxChar mark = rates.changed & 1u << slot ? '+' : ' ';
        summary.AddLabelValue(wxString("KWOTA PTU ") + VatRateLetter(slot) + suffix + mark, PeriodicAmountText(sums.tax[slot]));
        BcdAdd12(totalTax.data(), sums.tax[slot].data());
    }
}

void AddFeeLines(reportTextBuilder& summary, const periodicTotals& totals, const vatRateState& rates) {
    BcdWideAmount feeGross{}, feeTax{};
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        if (!(rates.active & 1u << slot)) continue;
        BcdAdd12(feeGross.data(), totals.fees.gross[slot].data());
        summary.AddLabelValue(wxString::FromUTF8("OPŁATA OPODATKOWANA PTU ") + VatRateLetter(slot),
                              PeriodicAmountText(PeriodicNet(totals.fees.gross[slot], totals.fees.tax[slot])));
    }
    // Exempt fees are read from entry 7 of gross, beyond the per-slot entries.
    if (rates.exempt != 0) {
        summary.AddLabelValue(wxString::FromUTF8("OPŁATA ZWOLNIONA ") + SlotLetters(rates.exempt, ""),
                              PeriodicAmountText(totals.fees.gross[7]));
        BcdAdd12(feeGross.data(), totals.fees.gross[7].data());
    }
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        // Fee tax lines test nonZero where AddTaxLines tests active. feeTax sums only the tax
        // lines listed, and feeGross sums the active slots plus the exempt fees.
        if (IsRateLess(rates.current[slot]) && !(rates.nonZero & 1u << slot)) continue;
        const wxChar mark = rates.changed & 1u << slot ? '+' : ' ';
        summary.AddLabelValue(wxString::FromUTF8("OPŁATA KWOTA PTU ") + VatRateLetter(slot) + mark,
                              PeriodicAmountText(totals.fees.tax[slot]));
        BcdAdd12(feeTax.data(), totals.fees.tax[slot].data());
    }
    summary.AddLabelValue(wxString::FromUTF8("OPŁATA ŁĄCZNA KWOTA PTU"), PeriodicAmountText(feeTax));
    summary.AddLabelValue(wxString::FromUTF8("OPŁATA"), PeriodicAmountText(feeGross));
}

}  // namespace

void AddPeriodicHeader(reportTextBuilder& header, const PeriodicContext& context, const PeriodicSection& section) {
    header.AddCentred(context.nipLine);
    header.AddLine(RegisterDateText(context.now));
    header.AddCentred("RAPORT OKRESOWY Z KOPII ELEKTRONICZNEJ");
    header.AddLabelValue("Od: " + RegisterDateText(section.fromDate), "Do: " + RegisterDateText(section.toDate));
    header.AddLabelValue("Od raportu " + PeriodicCountText(section.fromNumber), "Do raportu " + PeriodicCountText(section.toNumber));
    // The fiscalisation date appears only when the device kind's group has bit 8 set and the
    // section starts at report 1.
    if ((DeviceKindGroup(context.deviceKind) & 8) && section.fromNumber == 1) {
        header.AddLabelValue("DATA FISKALIZACJI:", RegisterDateText(context.fiscalisationDate));
    }
}

bool AddPeriodicSummary(reportTextBuilder& summary, const PeriodicContext& context, const PeriodicSection& section) {
    periodicTotals totals;
    vatRateState rates;
    VatRateTable previousTable{};
    int tablesMet = 0;
    bool faSeen = false, fxSeen = false, txSeen = false;
    bool fvLines = false;  // some daily report of the section printed invoice sums
    const int group = DeviceKindGroup(context.deviceKind);
    const wxString printoutNumber = FormatUniqueNumber(context.uniqnum, context.deviceKind);

    // Stays at section.first when the section holds no daily report.
    PeriodicRowPos lastDailyReport = section.first;
    for (PeriodicRowPos row = section.first; row != section.end; ++row) {
        if (row->doctype == DocDailyReport) {
            lastDailyReport = row;
            // The width is settled in this first pass, before any line is added, so it applies to
            // the whole summary.
            if (row->rectxt.Contains(kWideMark)) summary.SetWidth(56);
        }
    }

    for (PeriodicRowPos row = section.first; row != section.end; ++row) {
        // Checked once per row so that a long section can be stopped; a false return leaves the
        // summary partly built.
        if (!context.host->KeepGoing()) return false;
        // Rate-change records met before the first daily report's table (tablesMet 0) get no
        // block, since that report's own rate table is kept in full.
        if (row->doctype == DocAdministrative && tablesMet != 0 && StoredRecordType(row->recdata) == RecordVatRates) {
            documentRecord change;
            if (change.FromStoredText(row->recdata) != ResultOk) {
                ShowPeriodicDecodeError(*context.host, false, row->docnumber);
                return false;
            }
            // Registers from kind 25 on print a change after the last daily report on the next one.
            if (change.VA && (context.deviceKind < 25 || row < lastDailyReport)) {
                // The block is dated with the change row's date and lists every slot's new rate.
                AddVatRateChanges(summary, *change.VA, row->date);
            }
        } else if (row->doctype == DocDailyReport) {
            documentRecord report;
            dailyTotals daily;
            // longLayout true makes the ticket counts filled in as well. On failure the message
            // has already been shown.
            if (!ReadSectionReport(*row, true, report, daily, *context.host)) return false;
            // Any report in the section with a nonzero value sets the flag; the flags decide
            // whether the ticket, valuation and fee groups appear below.
            faSeen = faSeen || report.FA != 0;
            fxSeen = fxSeen || report.FX != 0;
            txSeen = txSeen || report.TX != 0;
            bool first = false;
            // Rates are merged only when a report's table differs from the previous one. first is
            // true only for the first such table, and that tells AddDailyReportLines to keep the
            // report's rate table.
            if (report.VA && *report.VA != previousTable) {
                previousTable = *report.VA;
                first = tablesMet == 0;
                ++tablesMet;
                MergeVatRates(*report.VA, rates);
            }
            // AddDailyReportLines resets fvLines itself but only increments ramResets, so
            // ramResets must start at 0.
            int ramResets = 0, reportFvLines = 0;
            AddDailyReportLines(summary, row->rectxt, first, ramResets, reportFvLines, printoutNumber, report.TI);
            totals.ramResets += ramResets;
            fvLines = fvLines || reportFvLines != 0;
            // Runs after MergeVatRates, so this report's totals are sorted by the rates as merged
            // so far.
            AddDailyTotals(totals, daily, rates, context.deviceKind);
        }
    }

    summary.AddSeparator();
    const int kind = context.deviceKind;
    // The device kind picks the title: kinds 24 to 26, 28 to 38 and 41 to 45 get "PODSUMOWANIE",
    // all others the other title.
    const bool summaryTitle = (kind >= 24 && kind <= 26) || (kind >= 28 && kind <= 38) || (kind >= 41 && kind <= 45);
    summary.AddCentred(summaryTitle ? wxString("RAPORT OKRESOWY PODSUMOWANIE") : wxString::FromUTF8("ŁĄCZNY RAPORT OKRESOWY"));
    summary.AddLabelValue("Od " + RegisterDateText(section.fromDate), "Do " + RegisterDateText(section.toDate));
    summary.AddLabelValue("Od raportu " + PeriodicCountText(section.fromNumber), "Do raportu " + PeriodicCountText(section.toNumber));
    summary.AddSeparator();

    BcdWideAmount totalGross{}, totalTax{};
    AddRateLines(summary, totals.receipts, rates, "", totalGross);
    // Invoice sums appear only when some daily report in the section printed them.
    if (fvLines) AddRateLines(summary, totals.invoices, rates, "FV", totalGross);
    if (rates.exempt != 0) {
        // Exempt sales come from entry 7 of gross, after the per-slot entries.
        summary.AddLabelValue(wxString::FromUTF8("SPRZEDAŻ ZWOLNIONA ") + SlotLetters(rates.exempt, ""),
                              PeriodicAmountText(totals.receipts.gross[7]));
        BcdAdd12(totalGross.data(), totals.receipts.gross[7].data());
        if (fvLines) {
            summary.AddLabelValue(wxString::FromUTF8("SPRZEDAŻ ZWOLNIONA ") + SlotLetters(rates.exempt, "FV"),
                                  PeriodicAmountText(totals.invoices.gross[7]));
            BcdAdd12(totalGross.data(), totals.invoices.gross[7].data());
        }
    }
    AddTaxLines(summary, totals.receipts, rates, "", totalTax);
    if (fvLines) AddTaxLines(summary, totals.invoices, rates, "FV", totalTax);
    summary.AddLabelValue(wxString::FromUTF8("ŁĄCZNA KWOTA PTU"), PeriodicAmountText(totalTax));
    summary.AddLabelValue(wxString::FromUTF8("ŁĄCZNA NALEŻNOŚĆ"), PeriodicAmountText(totalGross));
    summary.AddLabelValue("WALUTA EWIDENCYJNA", section.currency);
    summary.AddLabelValue("WYKONANO ZMIANY W BAZIE TOWAROWEJ", PeriodicCountText(totals.goodsChanges));
    summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ ZEROWAŃ RAM"), PeriodicCountText(totals.ramResets));
    summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ PARAGONÓW"), PeriodicCountText(totals.receipts.documentCount));
    summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ PARAGONÓW ANULOWANYCH"), PeriodicCountText(totals.receipts.extraCount));
    // The cancelled-receipt amount is read from entry 7 of tax and their count from extraCount.
    summary.AddLabelValue(wxString::FromUTF8("KWOTA PARAGONÓW ANULOWANYCH"), PeriodicAmountText(totals.receipts.tax[7]));
    if (fvLines) summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ FAKTUR"), PeriodicCountText(totals.invoices.documentCount));
    if (txSeen) {
        summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ BILETÓW"), PeriodicCountText(totals.tickets));
        // Bit 2 of the device group chooses the wording for foreign tickets.
        summary.AddLabelValue(wxString::FromUTF8((group & 2) ? "ILOŚĆ BILETÓW ZAGRANICZNYCH" : "ILOŚĆ BILETÓW MIĘDZYNARODOWYCH"),
                              PeriodicCountText(totals.foreignTickets));
    }
    if (faSeen) {
        summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ WYCEN"), PeriodicCountText(totals.valuations));
        // When FX was also seen, fees are broken down by slot; otherwise only the single payments
        // total is shown.
        if (fxSeen) {
            AddFeeLines(summary, totals, rates);
        } else {
            summary.AddLabelValue(wxString::FromUTF8("OPŁATA"), PeriodicAmountText(totals.payments));
        }
    }
    int media = 0, damaged = 0;
    // Counts media over the section's range of report numbers.
    CountPeriodMedia(context.media, section.fromNumber, section.toNumber, media, damaged);
    summary.AddLabelValue(wxString::FromUTF8((group & 4) ? "ILOŚĆ EL. NOŚNIKÓW DANYCH" : "ILOŚĆ ELEKTRONICZNYCH NOŚNIKÓW DANYCH"),
                          PeriodicCountText(media));
    summary.AddLabelValue(wxString::FromUTF8("ILOŚĆ USZKODZONYCH NOŚNIKÓW DANYCH"), PeriodicCountText(damaged));
    summary.AddSeparator();
    return true;
}

void AddVatRateChanges(reportTextBuilder& builder, const VatRateTable& rates, const wxDateTime& date) {
    // The date and time sit between two separators, followed by one line for each slot: inactive,
    // exempt, or the rate as a percentage with 2 decimals.
    builder.AddSeparator();
    builder.AddLabelValue(RegisterDateText(date), PeriodicTimeText(date));
    builder.AddSeparator();
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        const std::uint16_t rate = rates[slot];
        if (rate == kVatRateInactive) {
            builder.AddLabelValue(wxString("PTU ") + VatRateLetter(slot), "NIEAKTYWNA");
        } else if (rate == kVatRateExempt) {
            builder.AddLabelValue(wxString(VatRateLetter(slot)), "SPRZED.ZW.PTU");
        } else {
            BcdAmount value{};
            BcdFromRate(value.data(), rate);
            char text[kBcdFormat6Size];
            BcdFormat6(text, value.data(), 2);
            builder.AddLabelValue(wxString("PTU ") + VatRateLetter(slot), wxString::FromAscii(text) + " %");
        }
    }
}

void AddDailyReportLines(reportTextBuilder& builder, const wxString& printout, bool first, int& ramResets,
                         int& fvLines, const wxString& printoutNumber, std::uint32_t deviceSeconds) {
    // Walks the printout once through PrintoutPart. was, the state before a line's switch, decides
    // whether that line is kept: every non-empty line seen in InSums, InRunningTotals or
    // AfterTotals, plus the first line after the unique-number line. A line that changes the state
    // is therefore judged by the old state. fvLines is reset here, while ramResets is only
    // incremented.
    fvLines = 0;
    const wxArrayString lines = wxStringTokenize(printout, "\n");
    const wxString rule = SeparatorLine(40);
    const DeviceTime time(deviceSeconds);
    // The stamp comes from the report's device seconds (report.TI in the caller), not from the
    // row's date.
    const wxString stamp = time.FormatDate() + " " + time.FormatTime();
    PrintoutPart part = BeforeTitle;
    int sub = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The wide mark is looked for in the raw line, before escapes are stripped.
        if (lines[i].Contains(kWideMark)) builder.SetWidth(56);
        wxString e = StripEscapes(lines[i], false);
        const PrintoutPart was = part;
        switch (part) {
            case BeforeTitle:
                if (LineMatches(".*RAPORT FISKALNY.*", e)) part = InTitle;
                break;
            case InTitle:
                if (LineMatches(".*DOBOWY.*", e)) {
                    part = InSums;
                    builder.AddSeparator();
                    sub = 0;
                }
                break;
            case InSums: {
                // The report's date and time take the place of what follows the title, as far as
                // the stamp reaches; a shorter line ends with the stamp.
                if (LineMatches("^RAPORT DOBOWY.*", e) && e.length() >= kStampColumn) {
                    // For example, with a 16-character stamp, a 30-character line has characters
                    // 14 to 29 replaced and keeps its length.
                    e.replace(kStampColumn, stamp.length(), stamp);
                }
                const bool isRule = LineMatches("^- - -.*", e);
                bool contentCheck;
                // sub is 0 before the rate table's first rule, 1 while the table is being dropped,
                // and 2 after it. For the first table (first true) the first rule goes straight to
                // 2, so the table is kept. Otherwise the first rule sets 1, and a second rule ends
                // the dropping at 2.
                if (isRule && sub < 2) {
                    contentCheck = !(first || sub == 1);
                    sub = contentCheck ? 1 : 2;
                } else {
                    contentCheck = sub == 1;
                }
                // While dropping, the first KWOTA or SPRZEDAŻ line ends the table: a separator is
                // added, and that line and everything after it are kept.
                if (contentCheck) {
                    if (!LineMatches(".*KWOTA.*", e) && !LineMatches(wxString::FromUTF8(".*SPRZEDAŻ.*"), e)) {
                        e.clear();  // the report's own rate table: a VAT-rate change block shows changes
                        break;
                    }
                    builder.AddSeparator();
                    sub = 2;
                }
                if (LineMatches(".*KWOTA PTU.*FV.*", e) || LineMatches(wxString::FromUTF8(".*SPRZEDAŻ ZWOLNIONA.*FV.*"), e)) {
                    fvLines = 1;
                }
                // The header line is still kept, since was is InSums. From the next line the state
                // waits for the closing rule.
                if (LineMatches(wxString::FromUTF8(".*TOTALIZERY NARASTAJĄCE.*"), e)) part = InRunningTotals;
                break;
            }
            case InRunningTotals:
                // The 40-wide rule is kept too, because was is InRunningTotals.
                if (e.StartsWith(rule)) part = AfterTotals;
                break;
            case AfterTotals:
                // These lines go on with the totals: the line is kept and the state goes back to
                // waiting for a rule.
                if (e.StartsWith(wxString::FromUTF8("ILOŚĆ WYCEN")) || e.Contains(wxString::FromUTF8("ZAMKNIĘCIE NOŚNIKA")) ||
                    e.StartsWith(wxString::FromUTF8("ROZPOCZĘTO PROWADZENIE"))) {
                    part = InRunningTotals;
                    break;
                }
                // Any other line is dropped and the footer is skipped. The look-ahead goes
                // straight to BeforeNumber when the unique number comes before the next rule;
                // otherwise InFooter waits for the rule.
                part = InFooter;
                e.clear();
                for (size_t j = i + 1; j < lines.size(); ++j) {
                    const wxString later = StripEscapes(lines[j], false);
                    if (later.StartsWith(rule)) break;
                    if (later.Contains(printoutNumber)) {
                        part = BeforeNumber;
                        break;
                    }
                }
                break;
            case InFooter:
                if (e.StartsWith(rule)) {
                    part = BeforeNumber;
                    e.clear();
                }
                break;
            case BeforeNumber:
                // sub restarts at 0 so that AfterNumber can count the lines after the number.
                if (e.Contains(printoutNumber)) {
                    part = AfterNumber;
                    sub = 0;
                }
                break;
            case AfterNumber:
                // sub is 1 only on the line right after the number line, which is the only one of
                // them kept.
                ++sub;
                break;
        }
        // Counted in every part, but lines cleared above, such as dropped rate-table lines or the
        // footer's first line, no longer match.
        if (LineMatches("^ZEROWANIE RAM.*", e)) ++ramResets;
        if ((was == InSums || was == InRunningTotals || was == AfterTotals) && !e.empty()) {
            builder.AddLine(e);
        } else if (was == AfterNumber && sub == 1) {
            builder.AddLine(e);
        }
    }
}

void AddContinuityNote(reportTextBuilder& builder, const PeriodicContext& context) {
    // The note on missing daily reports appears only when the data is not complete.
    if (!context.complete) {
        builder.AddCentred(wxString('*', 40));
        builder.AddCentred("We wskazanym zestawie danych nie ma");
        builder.AddCentred(wxString::FromUTF8("wszystkich kolejnych raportów dobowych"));
        builder.AddCentred(wxString('*', 40));
    }
    builder.AddLabelValue("", RegisterDateText(context.now) + " " + PeriodicTimeText(context.now));
    builder.AddCentred("PL " + FormatUniqueNumber(context.uniqnum, context.deviceKind));
    // Five lines holding one space each end the block.
    for (int i = 0; i < 5; ++i) builder.AddLine(" ");
}
