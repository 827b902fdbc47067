// make-report --goods and --positions: the two listings of the "Sprzedaż" page. The goods search
// runs as the page runs it; --goods lists every goods row found, --positions every sale line of
// those goods, all of them selected.
#include <cctype>

#include "reports/goods_listings.h"
#include "reports/list_states.h"
#include "reports/report_output.h"
#include "report_command.h"

namespace {

// One class serves both --goods and --positions, so both take the same search options.
class GoodsCommand : public ReportCommand {
public:
    // When positions is true the sale lines are listed; otherwise the goods rows are.
    explicit GoodsCommand(bool positions) : m_positions(positions) {}

    bool TakeOption(const std::string& option, Arguments& args) override {
        if (option == "--search-kind") {
            m_input.searchKind = args.Number(option);
            if (m_input.searchKind != 0 && m_input.searchKind != 1) UsageError("--search-kind wants 0 or 1");
        } else if (option == "--rate") {
            const std::string rate = args.Value(option);
            // Exactly one letter in either case: "c" becomes 'C' and index 2. Longer text gives 0
            // and fails. The cast keeps toupper defined for bytes above 127.
            const int letter = rate.size() == 1 ? std::toupper(static_cast<unsigned char>(rate[0])) : 0;
            if (letter < 'A' || letter > 'G') UsageError("--rate wants a letter A to G");
            m_input.rateIndex = letter - 'A';
        } else if (option == "--name") {
            m_input.nameFilter = args.Text(option);
        } else if (option == "--with-cancelled") {
            m_input.withCancelled = true;
        } else if (option == "--from-date") {
            m_input.firstDate = args.Date(option);
        } else if (option == "--to-date") {
            m_input.lastDate = args.Date(option);
        } else {
            return false;
        }
        return true;
    }

    bool Run(const MakeReportOptions& options, ReportHost& host) override {
        m_input.uniqnum = options.uniqnum;
        // As for documents: either date turns the date filter on, and then both are required.
        m_input.byDates = m_input.firstDate.IsValid() || m_input.lastDate.IsValid();
        if (m_input.byDates && !(m_input.firstDate.IsValid() && m_input.lastDate.IsValid())) {
            UsageError("--from-date and --to-date go together");
        }
        // The search fills the goods list first; the positions are taken from it.
        if (!UpdateGoodsList(m_input, m_state, host)) return false;
        const wxArrayInt goodsRows = AllRows(m_state.goods.size());
        // The sale lines are gathered for every goods row, as if all goods were selected.
        if (m_positions) UpdatePositionsList(goodsRows, m_state, host);
        // The row count comes from the list the chosen listing is built from.
        const size_t rowCount = m_positions ? m_state.items.size() : m_state.goods.size();
        ListingSelection selection;
        if (!ChooseListingRows(rowCount, AllRows(rowCount), selection, host)) return false;
        const auto listing = m_positions ? BuildPositionsListing(m_state, selection, host)
                                         : BuildGoodsListing(m_state, selection, host);
        // When no listing is built, the command ends false without writing a file.
        return listing && SaveReportFile(listing->lines, options.out, listing->title, false, host);
    }

private:
    bool m_positions;
    GoodsSearchInput m_input;
    GoodsListState m_state;
};

// The shared search-option help, appended to the --goods entry.
const char kSearchOptions[] =
    "    --search-kind K   0 sales in one VAT rate (default), 1 the VAT rates of goods by name\n"
    "    --rate R          VAT rate letter A to G for search kind 0 (A)\n"
    "    --name PATTERN    goods name pattern, \"%\" and \"_\" wildcards; required for kind 1\n"
    "    --with-cancelled  lines of cancelled documents too\n"
    "    --from-date YYYY-MM-DD --to-date YYYY-MM-DD  date range, checked against the media\n";

const bool kGoodsRegistered = RegisterReportCommand(
    {"--goods",
     std::string("  --goods           the goods listing (\"Raportuj\" of the goods list of \"Sprzedaż\"):\n") +
         kSearchOptions,
     [] { return std::make_unique<GoodsCommand>(false); }});

// The help refers to --goods because the same class takes the same options.
const bool kPositionsRegistered = RegisterReportCommand(
    {"--positions",
     std::string("  --positions       the positions listing of every sale line of the goods found; options\n"
                 "                    as --goods\n"),
     [] { return std::make_unique<GoodsCommand>(true); }});

}  // namespace
