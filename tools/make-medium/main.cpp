// make-medium: writes a signed test medium of a shop (see tests/support/shop_medium.h) and,
// on request, the "medium-keys.pem" that verifies it. Keys come from a seed (the same seed always
// gives the same keys) or from a PEM file of private keys.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include <wx/init.h>

#include "medium/storage.h"
#include "support/medium_signing_keys.h"
#include "support/shop_medium.h"
#include "utils/program_locale.h"

namespace {

// Printed verbatim for --help; the options it lists are the branches of main's loop.
const char kHelp[] =
    "usage: make-medium --out DIR [options]\n"
    "Writes a signed electronic-copy medium of a shop into DIR (created when missing).\n"
    "\n"
    "  --out DIR            medium folder to write (required unless only --keys-dir is given)\n"
    "  --days N             day files, one daily report each (default 30)\n"
    "  --receipts N         receipts per day (default 50)\n"
    "  --items N            at most N goods lines per receipt or invoice (default 5)\n"
    "  --invoices N         VAT invoices per day (default 2)\n"
    "  --kind K             device kind in the identity file, selects the report-totals layout (default 12)\n"
    "  --no-kind            identity file without a device kind\n"
    "  --seed S             seed of the content (default 1)\n"
    "  --unique TEXT        unique number of the cash register, 1-12 digits, letters or '.' (default ABC12345678)\n"
    "  --medium N           medium number; media 1..N-1 go into history.dat (default 1)\n"
    "  --closed             closed medium with end.sig\n"
    "  --start YYYY-MM-DD   date of the first day file (default 2024-01-01)\n"
    "  --first-report N     number of the first daily report (default 1)\n"
    "  --month-folders      day files in YYYY-MM/ subfolders\n"
    "  --no-logo            no logo picture\n"
    "  --start-dat          name the identity file start.dat instead of varnex.dat\n"
    "  --ram-reset DAY      day DAY (1 = the first day) starts with a RAM reset; may be repeated\n"
    "  --first-ram-reset N  number of the first RAM reset (default 1)\n"
    "  --currency CODE      accounting currency of the first day (default PLN)\n"
    "  --currency-change DAY  day DAY starts with a change of the accounting currency\n"
    "  --new-currency CODE  the currency after that change (default EUR)\n"
    "  --key-seed S         seed of the two signing keys (default 1)\n"
    "  --private-keys FILE  sign with the one or two PEM private keys in FILE instead\n"
    "  --save-private-keys FILE  write the signing keys as PEM private keys to FILE\n"
    "  --keys-dir DIR       write medium-keys.pem (the public keys) into DIR\n"
    "  --help               this text\n"
    "\n"
    "A year of a busy shop: make-medium --out demo --days 365 --receipts 1000\n";

// Every bad argument ends the program here, with the message on standard error and exit status 2.
// Because it never returns, callers can go on as if the value were valid.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "make-medium: %s (see --help)\n", message.c_str());
    std::exit(2);
}

// Accepts only a whole decimal text within low to high; the option name is used only in the
// message. For example "12x" stops at 'x', so *end is not '\0' and it fails, and "" fails even
// though strtoll gives 0.
long long Number(const std::string& option, const std::string& text, long long low, long long high) {
    char* end = nullptr;
    // strtoll sets errno only on overflow, so an earlier value has to be cleared or a good number
    // could be rejected.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high)
        Fail(option + " wants a number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// The totals record holds three letters of currency.
std::string CurrencyCode(const std::string& option, const std::string& text) {
    // Only exactly three of A to Z pass, so "pln" and "EURO" are rejected.
    const bool valid = text.size() == 3 && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (!valid) Fail(option + " wants three capital letters");
    return text;
}

// Reads the whole file as bytes, with no newline translation, for the PEM parser. A file that
// cannot be opened ends the program with status 2.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramLocale();
    wxInitializer initializer;
    // A failed wxWidgets start gives status 1, not the usage status 2.
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "make-medium: wxWidgets failed to initialise\n");
        return 1;
    }
    // A field that no option sets keeps the value ShopMediumOptions starts with.
    ShopMediumOptions options;
    std::string out, keysDir, privateKeys, savePrivateKeys;
    // Used only when no --private-keys file is given.
    uint64_t keySeed = 1;
    // Options are read left to right, so a repeated option overwrites the earlier one, and of
    // --kind and --no-kind the last one wins. The exception is --ram-reset, which adds a day each
    // time.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. With no argument left, the program fails.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(option + " wants a value");
            return argv[++i];
        };
        if (option == "--help" || option == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (option == "--out") {
            out = value();
        } else if (option == "--days") {
            options.days = static_cast<int>(Number(option, value(), 0, 9999));
        } else if (option == "--receipts") {
            options.receiptsPerDay = static_cast<int>(Number(option, value(), 0, 65535));
        } else if (option == "--items") {
            options.maxItemsPerReceipt = static_cast<int>(Number(option, value(), 1, 100));
        } else if (option == "--invoices") {
            options.invoicesPerDay = static_cast<int>(Number(option, value(), 0, 65535));
        } else if (option == "--kind") {
            // -1 is accepted along with 0 to 255. --no-kind empties the optional, so the identity
            // file is written without a device kind.
            options.deviceKind = static_cast<int32_t>(Number(option, value(), -1, 255));
        } else if (option == "--no-kind") {
            options.deviceKind.reset();
        } else if (option == "--seed") {
            // Number parses a signed long long, so the limit is INT64_MAX and the cast to uint64_t
            // keeps the value unchanged.
            options.seed = static_cast<uint64_t>(Number(option, value(), 0, INT64_MAX));
        } else if (option == "--unique") {
            options.uniqueNumber = value();
            // This is the same storage rule that delete-medium and make-report apply to a unique
            // number.
            if (!ZDVStorage::IsValidUniqueNumber(wxString::FromUTF8(options.uniqueNumber))) {
                Fail("--unique wants 1 to 12 digits, ASCII letters or '.', at least one a digit or letter");
            }
        } else if (option == "--medium") {
            options.mediumNumber = static_cast<int32_t>(Number(option, value(), 1, 999));
        } else if (option == "--closed") {
            options.closed = true;
        } else if (option == "--start") {
            const std::string date = value();
            // All three fields must be read. Days stop at 28 because such a day exists in every
            // month of any year.
            if (std::sscanf(date.c_str(), "%4d-%2d-%2d", &options.startYear, &options.startMonth, &options.startDay) != 3 ||
                options.startYear < 2000 || options.startYear > 2100 || options.startMonth < 1 || options.startMonth > 12 ||
                options.startDay < 1 || options.startDay > 28)
                Fail("--start wants YYYY-MM-DD from 2000 to 2100, day 1 to 28");
        } else if (option == "--first-report") {
            options.firstReport = static_cast<int32_t>(Number(option, value(), 1, 9999));
        } else if (option == "--month-folders") {
            options.monthFolders = true;
        } else if (option == "--no-logo") {
            options.logo = false;
        } else if (option == "--start-dat") {
            options.identityFileName = "start.dat";
        } else if (option == "--ram-reset") {
            // Days are counted from 1 on the command line but stored from 0: --ram-reset 1 stores
            // 0, the first day file.
            options.ramResetDays.push_back(static_cast<int>(Number(option, value(), 1, 9999)) - 1);
        } else if (option == "--first-ram-reset") {
            options.firstRamReset = static_cast<int32_t>(Number(option, value(), 1, 65535));
        } else if (option == "--currency") {
            options.currency = CurrencyCode(option, value());
        } else if (option == "--currency-change") {
            // Stored from 0 like the RAM-reset days. There is only one change, so a repeated
            // option keeps the last day given.
            options.currencyChangeDay = static_cast<int>(Number(option, value(), 1, 9999)) - 1;
        } else if (option == "--new-currency") {
            options.newCurrency = CurrencyCode(option, value());
        } else if (option == "--key-seed") {
            keySeed = static_cast<uint64_t>(Number(option, value(), 0, INT64_MAX));
        } else if (option == "--private-keys") {
            privateKeys = value();
        } else if (option == "--save-private-keys") {
            savePrivateKeys = value();
        } else if (option == "--keys-dir") {
            keysDir = value();
        } else {
            Fail("unknown option " + option);
        }
    }
    // Any one of the three outputs is enough: the medium, the public keys file or the saved
    // private keys.
    if (out.empty() && keysDir.empty() && savePrivateKeys.empty()) Fail("--out is required");

    // Failures in key handling and medium writing arrive as exceptions and give status 1, while
    // Fail inside this block still exits with 2.
    try {
        // The whole PEM text goes to FromPem. Generate gives the same keys for the same seed, so
        // separate runs with one --key-seed write a medium and a keys file that match.
        MediumSigningKeys keys = privateKeys.empty() ? MediumSigningKeys::Generate(keySeed)
                                                     : MediumSigningKeys::FromPem(ReadFile(privateKeys));
        if (!keysDir.empty()) {
            // WritePublicKeysFile returns the path it wrote, which is printed in UTF-8.
            const wxString path = keys.WritePublicKeysFile(wxString::FromUTF8(keysDir));
            std::printf("make-medium: wrote %s\n", static_cast<const char*>(path.utf8_str()));
        }
        if (!savePrivateKeys.empty()) {
            // An existing file is replaced. A write failure shows up at the flush and ends the
            // program with status 2.
            std::ofstream file(savePrivateKeys, std::ios::binary | std::ios::trunc);
            file << keys.PrivatePem();
            if (!file.flush()) Fail("cannot write " + savePrivateKeys);
        }
        if (!out.empty()) {
            // The time covers only the medium writing, not key generation or key files.
            const auto started = std::chrono::steady_clock::now();
            const ShopMediumSummary summary = WriteShopMedium(wxString::FromUTF8(out), options, keys);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // Day-file bytes are divided by 1e6, so 2,500,000 bytes print as 2.5 MB.
            std::printf("make-medium: wrote %s: %s, medium %d, reports %d..%d, %lld documents, %.1f MB of day files in %.1f s\n",
                        out.c_str(), options.uniqueNumber.c_str(), options.mediumNumber, summary.firstReport,
                        summary.lastReport, static_cast<long long>(summary.documents),
                        static_cast<double>(summary.dayFileBytes) / 1e6, seconds);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-medium: %s\n", error.what());
        return 1;
    }
    return 0;
}
