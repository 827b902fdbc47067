// Generation of a shop's medium (see shop_medium.h). A day file is built in memory by
// DayFileWriter and handed to TestMediumWriter, which writes and signs it in one pass: a year of a
// busy shop (365 x 1000 receipts, about 1 GB of records) is dominated by formatting the printed lines.

#include "support/shop_medium.h"

#include <array>
#include <random>
#include <stdexcept>
#include <vector>

#include "medium/device_time.h"
#include "support/day_file_writer.h"
#include "support/medium_signing_keys.h"
#include "support/medium_writer.h"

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

// left and right in one line of kWidth characters (at least one blank between them).
wxString Row(const wxString& left, const wxString& right) {
    const int gap = std::max<int>(1, kWidth - static_cast<int>(left.length() + right.length()));
    return left + wxString(' ', gap) + right;
}

wxString Centered(const wxString& text) {
    return wxString(' ', std::max<int>(0, (kWidth - static_cast<int>(text.length())) / 2)) + text;
}

wxString Bold(const wxString& text) { return wxString("\x1BW") + text; }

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

class ShopDay {
public:
    ShopDay(const ShopMediumOptions& options, std::mt19937_64& random, uint32_t& printNumber)
        : options_(options), random_(random), printNumber_(printNumber), day_(options.deviceKind.value_or(-1)) {}

    std::string Build(int dayIndex, int32_t reportNumber, uint32_t dayStart, const VatRateTable& rates,
                      bool ratesChange, int64_t& documents) {
        rates_ = rates;
        if (options_.logo) WriteLogo(dayStart + 7 * 3600);
        if (ratesChange) WriteRateChange(dayStart + 7 * 3600 + 60);
        const int receipts = options_.receiptsPerDay;
        const int invoices = options_.invoicesPerDay;
        const uint32_t step = receipts + invoices > 0 ? 12 * 3600 / (receipts + invoices) : 0;
        uint32_t time = dayStart + 8 * 3600;
        int invoiceIndex = 0;
        for (int r = 0; r < receipts; ++r, time += step) {
            WriteReceipt(time, r + 1, dayIndex);
            while (invoiceIndex < invoices && (invoiceIndex + 1) * receipts <= (r + 1) * invoices) {
                time += step;
                WriteInvoice(time, ++invoiceIndex, dayIndex);
            }
        }
        while (invoiceIndex < invoices) WriteInvoice(time += step, ++invoiceIndex, dayIndex);
        WriteDailyReport(dayStart + 21 * 3600, reportNumber);
        documents += receipts + invoices + 1 + (options_.logo ? 1 : 0) + (ratesChange ? 1 : 0);
        return day_.Bytes();
    }

private:
    int Random(int below) { return static_cast<int>(random_() % static_cast<uint64_t>(below)); }

    void Head(int type, uint32_t time) {
        day_.Header(type, time, ++printNumber_);
        if (logoOffset_ >= 0) day_.Logo("LOGO", static_cast<uint32_t>(logoOffset_));
        day_.Line(Centered(Utf8("SKLEP SPOŻYWCZY \"POD LIPAMI\"")))
            .Line(Centered(Utf8("ul. Lipowa 12, 00-950 Warszawa")))
            .Line(Centered("NIP 525-000-12-34"));
    }

    void Footer(uint32_t time) {
        const uint32_t minutes = time / 60 % (24 * 60);
        day_.Line(Row(wxString::Format("%06u #KASA 1   KASJER ANNA", printNumber_),
                      wxString::Format("%02u:%02u", minutes / 60, minutes % 60)));
    }

    void WriteLogo(uint32_t time) {
        day_.Header(DocAdministrative, time, ++printNumber_).Line(Centered("LOGO GRAFICZNE"));
        const auto rows = LogoRows();
        logoOffset_ = day_.Offset();
        day_.Picture("LOGO", 96, static_cast<int>(rows.size()), PackPictureRows(rows)).Time(time);
    }

    void WriteRateChange(uint32_t time) {
        Head(DocAdministrative, time);
        day_.Line(Bold("ZMIANA STAWEK PTU"));
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (rates_[slot] == 0xFFFF) continue;
            day_.Line(Row(wxString::Format("PTU %c", SlotLetter(slot)), RateText(rates_[slot])));
        }
        day_.VatRates(rates_);
        Footer(time);
        day_.Time(time);
    }

    // Goods lines of a receipt or invoice; adds the sold amounts to gross (per slot).
    void WriteGoods(std::array<int64_t, kVatSlotCount>& gross) {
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
        day_.Line(Row("SUMA PTU", Money(vat))).Line(Bold(Row("SUMA PLN", Money(total))));
        return total;
    }

    void WriteReceipt(uint32_t time, int receiptNumber, int dayIndex) {
        Head(DocReceipt, time);
        day_.Line(Bold(Centered("PARAGON FISKALNY")));
        std::array<int64_t, kVatSlotCount> gross{};
        WriteGoods(gross);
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
            Footer(time);
            day_.Time(time + 30);
        }
        ++receipts_.documents;
        day_.Number(static_cast<uint32_t>(receiptNumber));
        if (receiptNumber % 10 == 0) {
            static const int kKinds[] = {2, 5, 1, 4, 3};
            BarcodeSpec code;
            code.kind = kKinds[(receiptNumber / 10) % 5];
            code.data = std::string(wxString::Format("PAR/%d/%04d/%06u", dayIndex + 1, receiptNumber, printNumber_).utf8_str());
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
        WriteGoods(gross);
        WriteSums(gross);
        day_.Line(Utf8("FORMA PŁATNOŚCI: PRZELEW 14 DNI"));
        for (int slot = 0; slot < kVatSlotCount; ++slot) invoices_.gross[slot] += gross[slot];
        ++invoices_.documents;
        Footer(time);
        day_.Time(time + 60).Number(static_cast<uint32_t>(invoiceNumber));
        BarcodeSpec code;
        code.kind = 5;
        code.data = std::string(wxString::Format("FV%d%04d", dayIndex + 1, invoiceNumber).utf8_str());
        day_.Barcode("KOD FAKTURY", code);
    }

    void WriteDailyReport(uint32_t time, int32_t reportNumber) {
        Head(DocDailyReport, time);
        day_.Line(Bold(Centered("RAPORT FISKALNY DOBOWY")))
            .Line(Row("NR RAPORTU", wxString::Format("%04d", reportNumber)));
        int64_t total = 0;
        documentRecord report;
        report.AllocTotals();
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            if (rates_[slot] == 0xFFFF) continue;
            const int64_t gross = receipts_.gross[slot] + invoices_.gross[slot];
            const int64_t vat = VatOf(gross, rates_[slot]);
            const wxChar letter = SlotLetter(slot);
            day_.Line(Row(wxString::Format("PTU %c", letter), RateText(rates_[slot])))
                .Line(Row(Utf8("SPRZEDAŻ OPOD. PTU ") + letter, Money(gross)))
                .Line(Row(wxString::Format("KWOTA PTU %c", letter), Money(vat)));
            report.PX->TO[slot] = Amount(vat);
            total += gross;
        }
        day_.Line(Bold(Row(Utf8("ŁĄCZNA NALEŻNOŚĆ"), Money(total))))
            .Line(Row(Utf8("PARAGONY FISKALNE"), wxString::Format("%d", receipts_.documents)))
            .Line(Row(Utf8("PARAGONY ANULOWANE"), wxString::Format("%d", receipts_.cancelledDocuments)))
            .Line(Row(Utf8("WARTOŚĆ ANULOWANYCH"), Money(receipts_.cancelled)))
            .Line(Row(Utf8("FAKTURY VAT"), wxString::Format("%d", invoices_.documents)));
        report.NU = static_cast<uint32_t>(reportNumber);
        report.TI = time;
        report.CU = "PLN";
        report.VA = rates_;
        *report.BI = receipts_.Block();
        *report.FV = invoices_.Block();
        report.CH = printNumber_;
        report.QU = static_cast<uint32_t>(invoices_.documents);
        report.PA = Amount(total);
        report.RC = static_cast<uint32_t>(receipts_.cancelledDocuments);
        report.TW = static_cast<uint32_t>(receipts_.documents);
        report.TT = static_cast<uint32_t>(invoices_.documents);
        day_.ReportTotals(report);
        Footer(time);
        day_.Time(time + 60);
    }

    const ShopMediumOptions& options_;
    std::mt19937_64& random_;
    uint32_t& printNumber_;  // running print number, across day files
    DayFileWriter day_;
    VatRateTable rates_{};
    int64_t logoOffset_ = -1;
    DayTotals receipts_, invoices_;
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
    uint32_t printNumber = 0;
    const int changeDay = options.days > 1 ? options.days / 2 : -1;
    for (int d = 0; d < options.days; ++d) {
        const uint32_t dayStart = firstDay + static_cast<uint32_t>(d) * 86400;
        const int32_t report = options.firstReport + d;
        ShopDay day(options, random, printNumber);
        const std::string bytes = day.Build(d, report, dayStart, d >= changeDay && changeDay >= 0 ? kChangedRates : kRates,
                                            d == changeDay, summary.documents);
        std::string name = std::string(wxString::Format("%04d.day", report).utf8_str());
        if (options.monthFolders) {
            name = std::string(DeviceTime(dayStart).FormatDate().Left(7).utf8_str()) + "/" + name;  // "YYYY-MM/"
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
