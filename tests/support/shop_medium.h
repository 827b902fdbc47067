#pragma once
// WriteShopMedium: a whole, signed medium of a shop with realistic content, for tools/make-medium,
// benchmarks and the demo installation. Each day file holds a logo picture, the day's receipts
// (goods lines, discounts "RABAT", cancelled receipts, barcodes), VAT invoices and the daily report
// with its totals record and printout; one day in the middle changes the VAT rates. The daily
// report prints what its totals record holds, laid out as the device kind's register prints it:
// the long printout (kinds 12 to 26 and 28 to 45: rate table, sums, running totals, the unique
// number) or the short one (rate table, sums, "ILOŚĆ POZYCJI", "SHA-1"). RAM resets and a change
// of the accounting currency come by option. Content is reproducible: the same options give the
// same files. Errors throw std::runtime_error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

class MediumSigningKeys;

struct ShopMediumOptions {
    std::string uniqueNumber = "ABC12345678";
    int days = 30;                        // day files, one daily report each
    int receiptsPerDay = 50;
    int maxItemsPerReceipt = 5;           // each receipt has 1..this many goods lines
    int invoicesPerDay = 2;
    std::optional<int32_t> deviceKind = 12;  // none: identity file without a kind
    uint64_t seed = 1;
    int32_t mediumNumber = 1;             // media 1..mediumNumber-1 go into "history.dat"
    bool closed = false;                  // closed medium with "end.sig"
    int startYear = 2024, startMonth = 1, startDay = 1;  // date of the first day file
    int32_t firstReport = 1;              // daily-report number of the first day
    bool monthFolders = false;            // day files in "YYYY-MM/" subfolders
    bool logo = true;
    std::string identityFileName = "varnex.dat";
    std::vector<int> ramResetDays;        // 0-based days that start with a RAM reset
    int32_t firstRamReset = 1;            // number of the first of those RAM resets
    int currencyChangeDay = -1;           // 0-based day from which reports count in newCurrency
    std::string currency = "PLN";
    std::string newCurrency = "EUR";
};

// What was written, for callers that check or report it.
struct ShopMediumSummary {
    int64_t dayFileBytes = 0;
    int64_t documents = 0;
    int32_t firstReport = 0, lastReport = 0;
};

ShopMediumSummary WriteShopMedium(const wxString& root, const ShopMediumOptions& options, MediumSigningKeys& keys);
