#pragma once
// WriteShopMedium: a whole, signed medium of a shop with realistic content, for tools/make-medium,
// benchmarks and the demo installation. Each day file holds a logo picture, the day's receipts
// (goods lines, discounts "RABAT", cancelled receipts, barcodes), VAT invoices and the daily report
// with its totals record and printout; one day in the middle changes the VAT rates. Content is
// reproducible: the same options give the same files. Errors throw std::runtime_error.

#include <cstdint>
#include <optional>
#include <string>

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
};

// What was written, for callers that check or report it.
struct ShopMediumSummary {
    int64_t dayFileBytes = 0;
    int64_t documents = 0;
    int32_t firstReport = 0, lastReport = 0;
};

ShopMediumSummary WriteShopMedium(const wxString& root, const ShopMediumOptions& options, MediumSigningKeys& keys);
