// Generation of a shop's medium (see shop_medium.h). A day file is built in memory by
// DayFileWriter and handed to TestMediumWriter, which writes and signs it in one pass: a year of a
// busy shop (365 x 1000 receipts, about 1 GB of records) is dominated by formatting the printed lines.

#include "support/shop_medium.h"

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <vector>

#include "medium/device_time.h"
#include "medium/filedecoder.h"
#include "medium/sha1_digest.h"
#include "support/day_file_writer.h"
#include "support/medium_signing_keys.h"
#include "support/medium_writer.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

constexpr int kWidth = 40;  // printed line width

struct Goods {
    const char* name;  // UTF-8
    int64_t price;     // grosze
    int slot;          // VAT-rate slot, 0 = A
};

const Goods kGoods[] = {
    {"CHLEB PSZENNY 500G", 449, 2},     {"BUŁKA KAJZERKA", 79, 2},         {"MLEKO 2% 1L", 369, 2},
    {"MASŁO EXTRA 200G", 799, 2},       {"JAJA L 10 SZT", 1299, 2},        {"SER ŻÓŁTY GOUDA", 2899, 2},
    {"JOGURT NATURALNY", 249, 2},       {"ŚMIETANA 18% 400G", 559, 2},     {"SZYNKA WIEPRZOWA", 3490, 2},
    {"KIEŁBASA ŚLĄSKA", 2199, 2},       {"POMIDORY LUZ", 899, 2},          {"ZIEMNIAKI 2KG", 699, 2},
    {"JABŁKA LIGOL", 449, 2},           {"BANANY", 599, 2},                {"MĄKA PSZENNA 1KG", 389, 2},
    {"CUKIER BIAŁY 1KG", 469, 2},       {"KAWA MIELONA 250G", 1899, 0},    {"HERBATA CZARNA 100T", 1249, 0},
    {"CZEKOLADA GORZKA", 699, 0},       {"WODA MINERALNA 1,5L", 229, 0},   {"SOK JABŁKOWY 1L", 549, 0},
    {"PIWO JASNE 0,5L", 399, 0},        {"WINO CZERWONE WYTR.", 2999, 0},  {"PŁYN DO NACZYŃ", 899, 0},
    {"PROSZEK DO PRANIA", 3299, 0},     {"SZAMPON 400ML", 1599, 0},        {"PASTA DO ZĘBÓW", 849, 0},
    {"PAPIER TOALETOWY 8R", 1699, 0},   {"TORBA PAPIEROWA", 99, 0},        {"GAZETA CODZIENNA", 450, 1},
    {"CZASOPISMO MIESIĘCZNE", 1299, 1}, {"KANAPKA Z SEREM", 899, 1},       {"KAWA NA WYNOS", 1100, 1},
    {"BILET KOMUNIKACJI", 440, 4},      {"DOŁADOWANIE TELEFONU", 2500, 3},
};

const char* const kBuyers[] = {"HURTOWNIA SPOŻYWCZA \"ŁAN\" SP. Z O.O.", "BIURO RACHUNKOWE ŻAK S.C.",
                               "PIEKARNIA ŚWIĘTOKRZYSKA", "GASTRO-SERWIS JAN NOWAK"};

// Rates in hundredths of a percent as 4 packed-decimal digits; E exempt, F and G inactive.
const VatRateTable kRates = {0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE, 0xFFFF, 0xFFFF};
const VatRateTable kChangedRates = {0x2300, 0x0800, 0x0000, 0x0000, 0xEEEE, 0xFFFF, 0xFFFF};

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

int RateHundredths(uint16_t packed) {
    return (packed >> 12 & 15) * 1000 + (packed >> 8 & 15) * 100 + (packed >> 4 & 15) * 10 + (packed & 15);
}

bool IsTaxed(uint16_t packed) { return packed != 0xEEEE && packed != 0xFFFF; }

wxString Money(int64_t grosze) {
    const char* sign = grosze < 0 ? "-" : "";
    if (grosze < 0) grosze = -grosze;
    return wxString::Format("%s%lld,%02d", sign, static_cast<long long>(grosze / 100), static_cast<int>(grosze % 100));
}

wxString RateText(uint16_t packed) {
    if (packed == 0xEEEE) return "zw.";
    const int rate = RateHundredths(packed);
    return wxString::Format("%d,%02d%%", rate / 100, rate % 100);
}

// left and right in one line of width characters (at least one blank between them).
wxString Row(const wxString& left, const wxString& right, int width = kWidth) {
    const int gap = std::max<int>(1, width - static_cast<int>(left.length() + right.length()));
    return left + wxString(' ', gap) + right;
}

wxString Centered(const wxString& text) {
    return wxString(' ', std::max<int>(0, (kWidth - static_cast<int>(text.length())) / 2)) + text;
}

// Bold letters print double width, so a bold line holds half as many; a longer text is printed
// in plain letters, as the register would rather than run past the paper.
constexpr int kBoldWidth = kWidth / 2;

bool FitsBold(const wxString& text) { return static_cast<int>(text.length()) <= kBoldWidth; }

wxString Bold(const wxString& text) { return FitsBold(text) ? wxString("\x1BW") + text : text; }

wxString BoldCentered(const wxString& text) {
    if (!FitsBold(text)) return Centered(text);
    return wxString(' ', (kWidth - 2 * static_cast<int>(text.length())) / 2) + Bold(text);
}

wxString BoldRow(const wxString& left, const wxString& right) {
    const wxString row = Row(left, right, kBoldWidth);
    return FitsBold(row) ? Bold(row) : Row(left, right);
}

wxChar SlotLetter(int slot) { return static_cast<wxChar>('A' + slot); }

int64_t VatOf(int64_t gross, uint16_t packed) {
    if (!IsTaxed(packed)) return 0;
    const int64_t rate = RateHundredths(packed);
    return (gross * rate * 2 + (10000 + rate)) / (2 * (10000 + rate));
}

// Per-slot gross amounts and document counts of one kind of document over a day.
struct DayTotals {
    std::array<int64_t, kVatSlotCount> gross{};
    int64_t cancelled = 0;
    int documents = 0;
    int cancelledDocuments = 0;

    vatTotals Block() const {
        vatTotals block;
        for (int slot = 0; slot < kVatSlotCount; ++slot) block.TO[slot] = Amount(gross[slot]);
        block.CA = Amount(cancelled);
        block.CO = static_cast<uint16_t>(documents);
        block.CC = static_cast<uint16_t>(cancelledDocuments);
        return block;
    }
};

// The 96 x 24 logo: a frame with a stripe pattern.
std::vector<std::string> LogoRows() {
    std::vector<std::string> rows(24, std::string(96, '.'));
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 96; ++x) {
            if (y < 2 || y > 21 || x < 2 || x > 93 || ((x + y) % 12 < 3 && y > 5 && y < 18)) rows[y][x] = '#';
        }
    }
    return rows;
}

// What carries over from one day file to the next.
struct ShopRun {
    uint32_t printNumber = 0;                                // running print number
    int32_t nextRamReset = 1;                                // number of the next RAM reset
    std::array<int64_t, kVatSlotCount> runningGross{};       // since the first day, per slot
    wxString currency;                                       // accounting currency in force
    wxString printoutNumber;                                 // the unique number as printed
};

// What one day of a medium is.
struct DayPlan {
    int index = 0;               // 0-based day of the medium
    int32_t reportNumber = 0;
    uint32_t start = 0;          // device time of the day's midnight
    VatRateTable rates{};
    bool ratesChange = false;    // the day starts with a VAT-rate change
    bool ramReset = false;       // the day starts with a RAM reset
    bool currencyChange = false; // the day starts with a change of the accounting currency
    bool firstOfMedium = false;
    bool closesMedium = false;   // the last report of a closed medium
};

class ShopDay {
public:
    ShopDay(const ShopMediumOptions& options, std::mt19937_64& random, ShopRun& run)
        : options_(options), random_(random), run_(run), day_(options.deviceKind.value_or(-1)) {}

    std::string Build(const DayPlan& plan, int64_t& documents) {
        rates_ = plan.rates;
        uint32_t morning = plan.start + 7 * 3600;
        if (options_.logo) WriteLogo(morning);
        if (plan.ramReset) WriteRamReset(morning += 30);
        if (plan.currencyChange) WriteCurrencyChange(morning += 30);
        if (plan.ratesChange) WriteRateChange(morning += 30);
        const int receipts = options_.receiptsPerDay;
        const int invoices = options_.invoicesPerDay;
        const uint32_t step = receipts + invoices > 0 ? 12 * 3600 / (receipts + invoices) : 0;
        uint32_t time = plan.start + 8 * 3600;
        int invoiceIndex = 0;
        for (int r = 0; r < receipts; ++r, time += step) {
            WriteReceipt(time, r + 1, plan.index);
            while (invoiceIndex < invoices && (invoiceIndex + 1) * receipts <= (r + 1) * invoices) {
                time += step;
                WriteInvoice(time, ++invoiceIndex, plan.index);
            }
        }
        while (invoiceIndex < invoices) WriteInvoice(time += step, ++invoiceIndex, plan.index);
        WriteDailyReport(plan, plan.start + 21 * 3600);
        documents += receipts + invoices + 1 + (options_.logo ? 1 : 0) + (plan.ratesChange ? 1 : 0) +
                     (plan.ramReset ? 1 : 0) + (plan.currencyChange ? 1 : 0);
        return day_.Bytes();
    }

private:
    int Random(int below) { return static_cast<int>(random_() % static_cast<uint64_t>(below)); }

    void Head(int type, uint32_t time) {
        day_.Header(type, time, ++run_.printNumber);
        if (logoOffset_ >= 0) day_.Logo("LOGO", static_cast<uint32_t>(logoOffset_));
        Print(Centered(Utf8("SKLEP SPOŻYWCZY \"POD LIPAMI\"")));
        Print(Centered(Utf8("ul. Lipowa 12, 00-950 Warszawa")));
        Print(Centered("NIP 525-000-12-34"));
    }

    // A printed line; the daily report's lines also go into the digest it prints.
    void Print(const wxString& line) {
        day_.Line(line);
        if (digest_) {
            const wxScopedCharBuffer bytes = line.utf8_str();
            digest_->Update(bytes.data(), bytes.length());
        }
    }

    wxString Footer(uint32_t time) const {
        const uint32_t minutes = time / 60 % (24 * 60);
        return Row(wxString::Format("%06u #KASA 1   KASJER ANNA", run_.printNumber),
                   wxString::Format("%02u:%02u", minutes / 60, minutes % 60));
    }

    void WriteLogo(uint32_t time) {
        day_.Header(DocAdministrative, time, ++run_.printNumber).Line(Centered("LOGO GRAFICZNE"));
        const auto rows = LogoRows();
        logoOffset_ = day_.Offset();
        day_.Picture("LOGO", 96, static_cast<int>(rows.size()), PackPictureRows(rows)).Time(time);
    }

    void WriteRateChange(uint32_t time) {
        Head(DocAdministrative, time);
        Print(Bold("ZMIANA STAWEK PTU"));
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (rates_[slot] == 0xFFFF) continue;
            Print(Row(wxString::Format("PTU %c", SlotLetter(slot)), RateText(rates_[slot])));
        }
        day_.VatRates(rates_);
        Print(Footer(time));
        day_.Time(time);
    }

    // A RAM reset opens its own document; the register prints a short confirmation.
    void WriteRamReset(uint32_t time) {
        ramReset_ = run_.nextRamReset++;
        ramResetTime_ = time;
        day_.RamReset(static_cast<uint16_t>(ramReset_));
        Head(DocAdministrative, time);
        Print(BoldCentered("ZEROWANIE RAM"));
        Print(Row("NR ZEROWANIA", wxString::Format("%d", ramReset_)));
        Print(Footer(time));
        day_.Time(time);
    }

    void WriteCurrencyChange(uint32_t time) {
        const wxString previous = run_.currency;
        run_.currency = wxString::FromUTF8(options_.newCurrency);
        Head(DocAdministrative, time);
        Print(BoldCentered("ZMIANA WALUTY"));
        Print(Row("POPRZEDNIA WALUTA EWIDENCYJNA", previous));
        Print(Row("AKTUALNA WALUTA EWIDENCYJNA", run_.currency));
        Print(Footer(time));
        day_.Time(time);
    }

    // Goods lines of a receipt or invoice; adds the sold amounts to gross (per slot).
    void WriteGoods(std::array<int64_t, kVatSlotCount>& gross, int& tickets) {
        const int items = 1 + Random(std::max(1, options_.maxItemsPerReceipt));
        for (int i = 0; i < items; ++i) {
            const Goods& goods = kGoods[Random(static_cast<int>(std::size(kGoods)))];
            int slot = goods.slot;
            if (rates_[slot] == 0xFFFF) slot = 0;
            const int quantity = 1 + Random(10) / 7;
            const int64_t value = goods.price * quantity;
            const wxString name = Utf8(goods.name);
            day_.Line(name).Line(Row(wxString::Format("  %d x %s", quantity, Money(goods.price)),
                                     Money(value) + " " + SlotLetter(slot)));
            day_.Item(name, static_cast<uint8_t>(slot));
            ++itemsSold_;
            if (name.StartsWith("BILET")) tickets += quantity;
            gross[slot] += value;
            if (Random(10) == 0) {
                const int64_t discount = value / 10;
                day_.Line(" RABAT 10%").Line(Row("  ", Money(-discount) + " " + SlotLetter(slot)));
                gross[slot] -= discount;
            }
        }
    }

    int64_t WriteSums(const std::array<int64_t, kVatSlotCount>& gross) {
        day_.Line(wxString('-', kWidth));
        int64_t total = 0, vat = 0;
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (gross[slot] == 0) continue;
            const wxChar letter = SlotLetter(slot);
            day_.Line(Row(Utf8("SPRZEDAŻ OPODATKOWANA ") + letter, Money(gross[slot])));
            if (IsTaxed(rates_[slot])) {
                day_.Line(Row(wxString::Format("PTU %c %s", letter, RateText(rates_[slot])),
                              Money(VatOf(gross[slot], rates_[slot]))));
            }
            total += gross[slot];
            vat += VatOf(gross[slot], rates_[slot]);
        }
        day_.Line(Row("SUMA PTU", Money(vat))).Line(BoldRow("SUMA PLN", Money(total)));
        return total;
    }

    void WriteReceipt(uint32_t time, int receiptNumber, int dayIndex) {
        Head(DocReceipt, time);
        day_.Line(BoldCentered("PARAGON FISKALNY"));
        std::array<int64_t, kVatSlotCount> gross{};
        int tickets = 0;
        WriteGoods(gross, tickets);
        const int64_t total = WriteSums(gross);
        const bool cancelled = Random(100) == 0;
        if (cancelled) {
            day_.Line(Bold("ANULOWANO PARAGON")).CancelTime(time + 30);
            receipts_.cancelled += total;
            ++receipts_.cancelledDocuments;
        } else {
            const int64_t paid = (total + 999) / 1000 * 1000;
            day_.Line(Row(Utf8("GOTÓWKA"), Money(paid))).Line(Row("RESZTA", Money(paid - total)));
            for (int slot = 0; slot < kVatSlotCount; ++slot) receipts_.gross[slot] += gross[slot];
            tickets_ += tickets;
            day_.Line(Footer(time));
            day_.Time(time + 30);
        }
        ++receipts_.documents;
        day_.Number(static_cast<uint32_t>(receiptNumber));
        if (receiptNumber % 10 == 0) {
            static const int kKinds[] = {2, 5, 1, 4, 3};
            BarcodeSpec code;
            code.kind = kKinds[(receiptNumber / 10) % 5];
            code.data = std::string(wxString::Format("PAR/%d/%04d/%06u", dayIndex + 1, receiptNumber, run_.printNumber).utf8_str());
            code.moduleSize = 2;
            code.errorCorrectionLevel = 1;
            code.pdf417Columns = 3;
            code.pdf417RowHeight = 3;
            day_.Barcode("KOD PARAGONU", code);
        }
    }

    void WriteInvoice(uint32_t time, int invoiceNumber, int dayIndex) {
        Head(DocInvoice, time);
        day_.Line(Bold(wxString::Format("FAKTURA VAT NR %d/%d", dayIndex + 1, invoiceNumber)))
            .Line(Utf8("NABYWCA:"))
            .Line(Utf8(kBuyers[Random(static_cast<int>(std::size(kBuyers)))]))
            .Line(wxString::Format("NIP 521-%03d-%02d-%02d", Random(1000), Random(100), Random(100)));
        std::array<int64_t, kVatSlotCount> gross{};
        int tickets = 0;
        WriteGoods(gross, tickets);
        WriteSums(gross);
        day_.Line(Utf8("FORMA PŁATNOŚCI: PRZELEW 14 DNI"));
        for (int slot = 0; slot < kVatSlotCount; ++slot) invoices_.gross[slot] += gross[slot];
        ++invoices_.documents;
        day_.Line(Footer(time));
        day_.Time(time + 60).Number(static_cast<uint32_t>(invoiceNumber));
        BarcodeSpec code;
        code.kind = 5;
        code.data = std::string(wxString::Format("FV%d%04d", dayIndex + 1, invoiceNumber).utf8_str());
        day_.Barcode("KOD FAKTURY", code);
    }

    // The rate table as the long printout shows it: every slot, inactive ones too.
    void PrintRateTableLong() {
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            const uint16_t rate = rates_[slot];
            if (rate == 0xFFFF) {
                Print(Row(wxString::Format("PTU %c", SlotLetter(slot)), "NIEAKTYWNA"));
            } else if (rate == 0xEEEE) {
                Print(Row(wxString::Format("%c", SlotLetter(slot)), "SPRZED.ZW.PTU"));
            } else {
                const int hundredths = RateHundredths(rate);
                Print(Row(wxString::Format("PTU %c", SlotLetter(slot)),
                          wxString::Format("%d,%02d %%", hundredths / 100, hundredths % 100)));
            }
        }
    }

    // The short printout lists the rates in force only.
    void PrintRateTableShort() {
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            const uint16_t rate = rates_[slot];
            if (rate == 0xEEEE) {
                Print(Row(wxString::Format("%c", SlotLetter(slot)), "SP.ZW."));
            } else if (rate != 0xFFFF) {
                Print(Row(wxString::Format("PTU %c", SlotLetter(slot)), RateText(rate)));
            }
        }
    }

    // Net, exempt and tax lines of one kind of documents; suffix "FV" for invoices. Adds the
    // tax and gross to the day's sums.
    void PrintSums(const DayTotals& totals, const wxString& suffix, bool longLayout, int64_t& tax, int64_t& gross) {
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (!IsTaxed(rates_[slot])) continue;
            const int64_t amount = totals.gross[slot];
            const wxString slotName = wxString(SlotLetter(slot)) + suffix;
            if (longLayout) {
                Print(Row(Utf8("SPRZEDAŻ OPODATKOWANA PTU ") + slotName, Money(amount - VatOf(amount, rates_[slot]))));
            } else {
                Print(Row(Utf8("SPRZEDAŻ OPOD. ") + slotName, Money(amount)));
            }
            gross += amount;
        }
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (rates_[slot] != 0xEEEE) continue;
            const wxString slotName = wxString(SlotLetter(slot)) + suffix;
            Print(Row(Utf8(longLayout ? "SPRZEDAŻ ZWOLNIONA " : "SPRZEDAŻ ZWOLN. ") + slotName, Money(totals.gross[slot])));
            gross += totals.gross[slot];
        }
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (!IsTaxed(rates_[slot])) continue;
            const int64_t vat = VatOf(totals.gross[slot], rates_[slot]);
            Print(Row(wxString::Format("KWOTA PTU %c", SlotLetter(slot)) + suffix, Money(vat)));
            tax += vat;
        }
    }

    // The daily report: its printout shows exactly what its totals record holds. Registers
    // whose totals record has no invoice block count invoices with the receipts.
    void WriteDailyReport(const DayPlan& plan, uint32_t time) {
        const int kind = day_.DeviceKind();
        const int layout = ReportTotalsLayout(kind);
        const bool longLayout = HasLongDailyReports(kind);
        const bool invoiceBlock = layout == 0 || layout == 4 || layout == 5;
        const bool ticketWords = kind == 22 || kind == 26 || kind == 31 || kind == 36;
        const bool valuations = layout == 1 || layout == 3 || kind == 15 || kind == 18;
        if (!invoiceBlock) {
            for (int slot = 0; slot < kVatSlotCount; ++slot) receipts_.gross[slot] += invoices_.gross[slot];
            invoices_ = DayTotals();
        }
        const uint32_t goodsChanges = plan.index % 7 == 2 ? 3 : 0;

        Sha1Digest digest;
        digest_ = &digest;
        Head(DocDailyReport, time);
        const DeviceTime clock(time);
        if (longLayout) {
            Print(Row(clock.FormatDate(), wxString::Format("nr wydr. %06u", run_.printNumber)));
            Print(BoldCentered("RAPORT FISKALNY"));
            Print(BoldCentered("DOBOWY"));
            // Columns 15 to 30 stay blank: the periodic report stamps the report's time there.
            Print(Row("RAPORT DOBOWY", wxString::Format("nr %04d", plan.reportNumber)));
        } else {
            Print(BoldCentered("RAPORT FISKALNY DOBOWY"));
            Print(Row("NR RAPORTU", wxString::Format("%04d", plan.reportNumber)));
            Print(Row(clock.FormatDate(), clock.FormatTime()));
        }
        if (ramReset_ > 0) {
            const DeviceTime reset(ramResetTime_);
            Print("ZEROWANIE RAM");
            Print(wxString::Format("   %d   %s %s", ramReset_, reset.FormatDate(), reset.FormatTime()));
        }
        Print(SeparatorLine(kWidth));
        if (longLayout) {
            PrintRateTableLong();
            Print(SeparatorLine(kWidth));
        } else {
            PrintRateTableShort();
            Print(SeparatorLine(kWidth));
        }
        int64_t tax = 0, gross = 0;
        PrintSums(receipts_, "", longLayout, tax, gross);
        if (invoices_.documents > 0) PrintSums(invoices_, "FV", longLayout, tax, gross);
        Print(Row(Utf8("ŁĄCZNA KWOTA PTU"), Money(tax)));
        Print(BoldRow(Utf8("ŁĄCZNA NALEŻNOŚĆ"), Money(gross)));
        Print(Row(longLayout ? "WALUTA EWIDENCYJNA" : "EWIDENCJA", run_.currency));
        Print(Row(Utf8("ILOŚĆ PARAGONÓW"), wxString::Format("%d", receipts_.documents)));
        Print(Row(Utf8("ILOŚĆ PARAGONÓW ANULOWANYCH"), wxString::Format("%d", receipts_.cancelledDocuments)));
        Print(Row(Utf8("KWOTA PARAGONÓW ANULOWANYCH"), Money(receipts_.cancelled)));
        if (invoiceBlock) Print(Row(Utf8("ILOŚĆ FAKTUR"), wxString::Format("%d", invoices_.documents)));
        if (ticketWords) {
            Print(Row(Utf8("ILOŚĆ BILETÓW"), wxString::Format("%d", tickets_)));
            Print(Row(Utf8("ILOŚĆ BILETÓW MIĘDZYNARODOWYCH"), "0"));
        }
        if (goodsChanges > 0) Print(Row("ZMIANY W BAZIE TOWAROWEJ", wxString::Format("%u", goodsChanges)));
        for (int slot = 0; slot < kVatSlotCount; ++slot) run_.runningGross[slot] += receipts_.gross[slot] + invoices_.gross[slot];
        if (longLayout) {
            Print(SeparatorLine(kWidth));
            Print(Centered(Utf8("TOTALIZERY NARASTAJĄCE")));
            int64_t running = 0;
            for (int slot = 0; slot < kVatSlotCount; ++slot) {
                if (rates_[slot] == 0xFFFF) continue;
                Print(Row(wxString::Format("TOTALIZER %c", SlotLetter(slot)), Money(run_.runningGross[slot])));
                running += run_.runningGross[slot];
            }
            Print(Row(Utf8("ŁĄCZNA NALEŻNOŚĆ"), Money(running)));
            Print(SeparatorLine(kWidth));
            if (valuations) {
                Print(Row(Utf8("ILOŚĆ WYCEN"), "0"));
                Print(SeparatorLine(kWidth));
            }
            if (plan.firstOfMedium) {
                Print(Utf8("ROZPOCZĘTO PROWADZENIE NOŚNIKA"));
                Print(Row(Utf8("NR NOŚNIKA"), wxString::Format("%d", options_.mediumNumber)));
                Print(SeparatorLine(kWidth));
            }
            if (plan.closesMedium) {
                Print(Centered(Utf8("ZAMKNIĘCIE NOŚNIKA")));
                Print(SeparatorLine(kWidth));
            }
            Print(Footer(time));
            Print(BoldCentered("PL " + run_.printoutNumber));
            digest_ = nullptr;
            day_.Line(DigestText(digest.Finish()));
        } else {
            Print(Row(Utf8("ILOŚĆ POZYCJI"), wxString::Format("%d", itemsSold_)));
            Print(SeparatorLine(kWidth));
            Print(Footer(time));
            digest_ = nullptr;
            day_.Line("SHA-1:").Line(DigestText(digest.Finish()));
            day_.Line(BoldCentered("PL " + run_.printoutNumber));
        }

        documentRecord report;
        report.AllocTotals();
        report.NU = static_cast<uint32_t>(plan.reportNumber);
        report.TI = time;
        report.CU = run_.currency;
        report.VA = rates_;
        *report.BI = receipts_.Block();
        *report.FV = invoices_.Block();
        report.CH = goodsChanges;
        report.TT = static_cast<uint32_t>(tickets_);
        day_.ReportTotals(report);
        day_.Time(time + 60);
    }

    // 40 hexadecimal digits, as the register prints its digest.
    static wxString DigestText(const Sha1Digest::Value& value) {
        wxString text;
        for (uint8_t byte : value) text += wxString::Format("%02X", byte);
        return text;
    }

    const ShopMediumOptions& options_;
    std::mt19937_64& random_;
    ShopRun& run_;
    DayFileWriter day_;
    VatRateTable rates_{};
    int64_t logoOffset_ = -1;
    DayTotals receipts_, invoices_;
    int itemsSold_ = 0;         // sale lines of the day
    int tickets_ = 0;           // tickets sold on the day's receipts
    int32_t ramReset_ = 0;      // the day's RAM reset, 0 without one
    uint32_t ramResetTime_ = 0;
    Sha1Digest* digest_ = nullptr;  // collects the daily report's printout while it is written
};

}  // namespace

ShopMediumSummary WriteShopMedium(const wxString& root, const ShopMediumOptions& options, MediumSigningKeys& keys) {
    if (options.days < 0 || options.receiptsPerDay < 0 || options.invoicesPerDay < 0 || options.mediumNumber < 1)
        throw std::invalid_argument("shop medium: negative counts or a medium number below 1");
    if (options.receiptsPerDay > 65535 || options.invoicesPerDay > 65535)
        throw std::invalid_argument("shop medium: at most 65535 receipts and invoices a day");
    std::mt19937_64 random(options.seed);
    TestMediumWriter writer(root, options.uniqueNumber, keys);
    writer.WriteIdentity(options.deviceKind, options.identityFileName);

    ShopMediumSummary summary;
    summary.firstReport = options.firstReport;
    summary.lastReport = options.firstReport + options.days - 1;
    const uint32_t firstDay = DeviceSeconds(options.startYear, options.startMonth, options.startDay);
    ShopRun run;
    run.nextRamReset = options.firstRamReset;
    run.currency = wxString::FromUTF8(options.currency);
    run.printoutNumber = FormatUniqueNumber(wxString::FromUTF8(options.uniqueNumber), options.deviceKind.value_or(-1));
    const int changeDay = options.days > 1 ? options.days / 2 : -1;
    for (int d = 0; d < options.days; ++d) {
        DayPlan plan;
        plan.index = d;
        plan.start = firstDay + static_cast<uint32_t>(d) * 86400;
        plan.reportNumber = options.firstReport + d;
        plan.rates = d >= changeDay && changeDay >= 0 ? kChangedRates : kRates;
        plan.ratesChange = d == changeDay;
        plan.ramReset = std::find(options.ramResetDays.begin(), options.ramResetDays.end(), d) != options.ramResetDays.end();
        plan.currencyChange = d == options.currencyChangeDay;
        plan.firstOfMedium = d == 0;
        plan.closesMedium = options.closed && d == options.days - 1;
        ShopDay day(options, random, run);
        const std::string bytes = day.Build(plan, summary.documents);
        std::string name = std::string(wxString::Format("%04d.day", plan.reportNumber).utf8_str());
        if (options.monthFolders) {
            name = std::string(DeviceTime(plan.start).FormatDate().Left(7).utf8_str()) + "/" + name;  // "YYYY-MM/"
        }
        writer.WriteDayFile(name, bytes);
        summary.dayFileBytes += static_cast<int64_t>(bytes.size());
    }

    const uint32_t lastDay = firstDay + static_cast<uint32_t>(std::max(0, options.days - 1)) * 86400;
    TestVolumeRecord current{options.mediumNumber, static_cast<uint8_t>(options.closed ? 1 : 0), summary.firstReport,
                             firstDay + 21 * 3600, summary.lastReport, lastDay + 21 * 3600};
    writer.WriteCurrent(current);
    if (options.mediumNumber > 1) {
        std::vector<TestVolumeRecord> history;
        for (int32_t m = 1; m < options.mediumNumber; ++m) {
            // Earlier media of about a year each, before this one.
            const int32_t reports = 300;
            const int32_t firstReport = options.firstReport - (options.mediumNumber - m) * reports;
            const uint32_t start = firstDay - static_cast<uint32_t>(options.mediumNumber - m) * 300 * 86400;
            history.push_back({m, 1, firstReport, start, firstReport + reports - 1, start + (reports - 1) * 86400});
        }
        writer.WriteHistory(history, options.mediumNumber);
    }
    if (options.closed) writer.WriteEndSignature();
    return summary;
}
