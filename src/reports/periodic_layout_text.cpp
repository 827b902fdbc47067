// Texts shared by the two periodic-report layouts.
#include "reports/periodic_layout_text.h"

#include "medium/cache_rows.h"
#include "medium/record.h"
#include "medium/result_code.h"
#include "reports/periodic_totals.h"
#include "reports/report_host.h"
#include "utils/report_lines.h"

// Formats with 2 fraction digits into a buffer of kBcdFormat12Size, then converts the ASCII text.
wxString PeriodicAmountText(const BcdWideAmount& amount) {
    char text[kBcdFormat12Size];
    BcdFormat12(text, amount.data(), 2);
    return wxString::FromAscii(text);
}

// The cast matches "%lld" on platforms where std::int64_t is long rather than long long.
wxString PeriodicCountText(std::int64_t count) { return wxString::Format("%lld", static_cast<long long>(count)); }

BcdWideAmount PeriodicNet(const BcdWideAmount& gross, const BcdWideAmount& tax) {
    // Subtracts from a copy, so neither argument changes.
    BcdWideAmount net = gross;
    BcdSubtract12(net.data(), tax.data());
    return net;
}

wxString SlotLetters(std::uint32_t mask, const wxString& suffix) {
    wxString letters;
    // Bit n stands for slot n and only slots 0 to 6 are checked, so higher bits are ignored. For
    // example, bits 3 and 4 with "FV" give those two slots' letters, each followed by "FV", joined
    // by a comma.
    for (int slot = 0; slot < 7; ++slot) {
        if (!(mask & 1u << slot)) continue;
        if (!letters.empty()) letters += ",";
        letters += wxString(VatRateLetter(slot)) + suffix;
    }
    return letters;
}

wxString PeriodicTimeText(const wxDateTime& time) {
    return time.IsValid() ? time.Format("%H:%M") : wxString();
}

void ShowPeriodicDecodeError(ReportHost& host, bool dailyReport, int docnumber) {
    const char* format = dailyReport ? "Błąd dekodowania danych raportu dobowego nr %d."
                                     : "Błąd dekodowania danych dokumentu nr %d.";
    host.ShowMessage(wxString::Format(wxString::FromUTF8(format), docnumber), wxString::FromUTF8("Błąd"),
                     wxOK | wxICON_ERROR);
}

bool ReadSectionReport(const ZDVStorageDocDesc& row, bool longLayout, documentRecord& report, dailyTotals& daily,
                       ReportHost& host) {
    // The totals are filled only after the stored text decoded. Either failure shows the same
    // daily-report message.
    if (report.FromStoredText(row.recdata) == ResultOk && FillDailyTotals(daily, report, longLayout) == ResultOk) {
        return true;
    }
    ShowPeriodicDecodeError(host, true, row.docnumber);
    return false;
}
