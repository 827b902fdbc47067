// The goods search, the positions search and the goods and positions listings (see
// goods_listings.h). A goods search returns at most a few thousand goods rows; the sale lines of
// the chosen goods may run to millions, so the listings make their lines from the state as they
// are written rather than holding them.
#include "reports/goods_listings.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include <wx/defs.h>
#include <wx/tokenzr.h>

#include "medium/storage.h"
#include "reports/list_filter_checks.h"
#include "reports/range_in_volumes.h"
#include "reports/report_header.h"
#include "reports/report_host.h"
#include "utils/escape_pairs.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

// Forty dashes, the same width that Centre40 and JustifyPair lay the listing out to.
const wxString kRule(40, '-');

void ShowInformation(ReportHost& host, const char* message) {
    host.ShowMessage(wxString::FromUTF8(message), "Informacja", wxOK | wxICON_INFORMATION);
}

// The filter of a name search without its blanks and wildcards: empty when it names no letter.
wxString NameFilterCore(wxString filter) {
    // Worked example: "  %ab_ " gives "ab", so the search may go on, while " % _ " ends up empty
    // and the name search is refused.
    filter.Trim(true).Trim(false);
    filter.Replace("%", "");
    filter.Replace("_", "");
    return filter.Trim(true).Trim(false);
}

// The printed pieces of a sale line (empty ones skipped), each without its control characters,
// joined by " | ".
wxString PositionLineText(const wxString& printed) {
    // Worked example: "A\n\nB\n" gives the pieces "A" and "B" and the text "A | B"; the separator
    // goes in only once something has been written.
    wxString line;
    wxStringTokenizer tokens(printed, "\n");
    while (tokens.HasMoreTokens()) {
        if (!line.empty()) line << " | ";
        line << StripControlChars(tokens.GetNextToken());
    }
    return line;
}

// The heading lines sit behind a shared pointer to a const array, which becomes the table's kept
// lines.
std::shared_ptr<const wxArrayString> TableHeading(std::initializer_list<wxString> lines) {
    auto heading = std::make_shared<wxArrayString>();
    for (const wxString& line : lines) heading->Add(line);
    return heading;
}

// A negative index is rejected before the cast, so the cast to size_t can never wrap.
bool IsIndexOf(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// The heading, the media header, the warning and the rule of a listing, then its table; nothing when
// the host asked to stop.
std::optional<GoodsListing> BuildListing(const GoodsListState& state, const ListingSelection& selection,
                                         bool positions, bool complete, ReportLines table, ReportHost& host) {
    // The stop request is checked before the device kind or the media header is read.
    if (!host.KeepGoing()) return std::nullopt;
    const int deviceKind = GetDeviceKind(state.uniqnum);
    // Kept lines go in this order: heading, media header, warning, rule, then the table's own
    // heading lines. The combined array then replaces table.kept, while addRowLines still makes
    // the rows.
    auto kept = std::make_shared<wxArrayString>(ListingHeading(state, positions, selection.chosenByUser, deviceKind));
    AddMediaHeader(state.uniqnum, *kept, host);
    AddIncompleteDataWarning(complete, *kept);
    kept->Add(kRule);
    AppendLines(*kept, *table.kept);
    table.kept = std::move(kept);
    return GoodsListing{std::move(table), ListingTitle(state, deviceKind)};
}

}  // namespace

bool UpdateGoodsList(GoodsSearchInput& input, GoodsListState& state, ReportHost& host) {
    if (input.uniqnum.empty()) {
        ShowInformation(host, "Musisz wskazać kasę poprzez wybór nośnika z listy z lewej strony.");
        return false;
    }
    if (input.byDates && !CheckDateOrder(input.firstDate, input.lastDate, host)) return false;
    // state's dates carry the range into the check, which may move them and sets complete. input
    // gets the checked dates back only when the search goes on.
    state.firstDate = input.firstDate;
    state.lastDate = input.lastDate;
    // The goods search has no number range; these stand in for the check's number arguments, which
    // are off (false).
    int noFirstNumber = 0, noLastNumber = 0;
    const bool goOn = CheckRangeInVolumes(input.uniqnum, state.firstDate, state.lastDate, noFirstNumber, noLastNumber,
                                          input.byDates, false, state.complete, host);
    if (!goOn) return false;
    input.firstDate = state.firstDate;
    input.lastDate = state.lastDate;
    // Only the name search needs letters; a filter made only of blanks and wildcards is refused
    // here, after the range check.
    if (input.searchKind == 1 && NameFilterCore(input.nameFilter).empty()) {
        ShowInformation(host, "Musisz podać filtr nazwy towaru!");
        return false;
    }
    state.uniqnum = input.uniqnum;
    state.withCancelled = input.withCancelled;
    state.searchKind = input.searchKind;
    state.nameFilter = input.nameFilter;
    state.rateIndex = input.rateIndex;
    // The previous goods rows are dropped so that the query's rows replace them.
    state.goods.clear();
    state.byDates = input.byDates ? 1 : 0;
    const int result = ZDVStorage::GetPairList(state.uniqnum, input.firstDate, input.lastDate, state.nameFilter,
                                               state.rateIndex, state.searchKind, state.withCancelled, state.goods,
                                               input.byDates);
    // On failure the rows that arrived are still kept and sorted, but valid and complete mark them
    // as partial.
    if (result != ResultOk) {
        ShowQueryError(host, result);
        state.valid = 0;
        state.complete = false;
    } else {
        state.valid = 1;
    }
    // After a search the rows always start in name order, whatever column was sorted before.
    SortGoodsList(state, 0);
    // The sale lines belonged to the previous goods rows, so they go; itemsComplete starts over
    // because no query for them has failed.
    state.items.clear();
    state.itemsComplete = true;
    return true;
}

void SortGoodsList(GoodsListState& state, int column) {
    auto& goods = state.goods;
    switch (column) {
    case 0:
        std::sort(goods.begin(), goods.end(), [](const ZDVStoragePairDesc& a, const ZDVStoragePairDesc& b) {
            // wxString::compare orders by code unit, so case matters: "Zebra" sorts before
            // "apple".
            return a.towar.compare(b.towar) < 0;
        });
        break;
    case 1:
        std::sort(goods.begin(), goods.end(),
                  [](const ZDVStoragePairDesc& a, const ZDVStoragePairDesc& b) { return a.stawka < b.stawka; });
        break;
    case 2:
        std::sort(goods.begin(), goods.end(),
                  [](const ZDVStoragePairDesc& a, const ZDVStoragePairDesc& b) { return a.ilosc < b.ilosc; });
        break;
    default:
        break;
    }
}

std::int64_t CountSaleLines(const GoodsListState& state, const wxArrayInt& goodsRows) {
    std::int64_t sum = 0;
    // Worked example: counts 3 and 5 with an extra index of -1 give 8. The int64 sum cannot
    // overflow however many int counts are added.
    for (const int index : goodsRows) {
        if (IsIndexOf(index, state.goods.size())) sum += state.goods[index].ilosc;
    }
    return sum;
}

bool UpdatePositionsList(const wxArrayInt& goodsRows, GoodsListState& state, ReportHost& host) {
    // The vector is cleared before the shrink below, so the shrink can hand back all of its
    // memory.
    state.items.clear();
    // The goods rows' counts are the lines the search found: room for them all is taken at once
    // rather than regrown, and moved, as the lines of each goods arrive.
    state.items.shrink_to_fit();
    // Clamping at 0 keeps a negative sum from being cast to a huge size_t for reserve.
    const std::int64_t total = std::max<std::int64_t>(CountSaleLines(state, goodsRows), 0);
    state.items.reserve(static_cast<size_t>(total));
    state.itemsComplete = true;
    const bool byDates = state.byDates != 0;
    bool stopped = false;
    // The same check runs before each goods row and is handed to GetItemsList. It shows the lines
    // read so far and records a stop in stopped. With max(total, read), reading 1200 lines against
    // a counted 1000 shows 1200 of 1200.
    const KeepGoingCheck keepGoing = [&] {
        const auto read = static_cast<std::int64_t>(state.items.size());
        host.ShowProgress(ReportProgress{ReportProgress::Step::Rows, read, std::max(total, read)});
        stopped = !host.KeepGoing();
        return !stopped;
    };
    for (const int index : goodsRows) {
        if (!IsIndexOf(index, state.goods.size())) continue;
        if (!keepGoing()) break;
        const ZDVStoragePairDesc& goods = state.goods[index];
        const int result = ZDVStorage::GetItemsList(state.uniqnum, state.firstDate, state.lastDate, goods.towar,
                                                    goods.stawka, state.withCancelled, state.items, byDates, keepGoing);
        // A stop during a query breaks out before that query's result is reported.
        if (stopped) break;
        if (result != ResultOk) {
            ShowQueryError(host, result);
            state.itemsComplete = false;
        }
    }
    if (!stopped) return true;
    // On a stop, the lines of every goods row read so far are dropped and their memory is freed.
    state.items.clear();
    state.items.shrink_to_fit();
    return false;
}

wxString ListDateText(const wxDateTime& date) {
    return date.IsValid() ? date.Format("%Y-%m-%d %H:%M") : wxString();
}

std::array<wxString, 3> GoodsRowTexts(const ZDVStoragePairDesc& row) {
    return {row.towar, wxString(VatRateLetter(row.stawka)), wxString::Format("%d", row.ilosc)};
}

wxString PositionColumnText(const ZDVStorageItemDesc& row, int column) {
    switch (column) {
        case PositionDate:
            return ListDateText(row.date);
        case PositionNumber:
            // Worked example: an invoice line with number 12 shows "F 12"; a receipt line with
            // number 12 shows "12".
            return wxString::Format(row.isfv ? "F %d" : "%d", row.parnumber);
        case PositionRate:
            return wxString(VatRateLetter(row.stawka));
        case PositionLine:
            return PositionLineText(row.parline);
        case PositionMedium:
            return wxString::Format("%d", row.volumeid);
        case PositionGoods:
            return row.towar;
        case PositionRawLine:
            // Unlike PositionLine, this column returns the printed text with its newlines and
            // control characters.
            return row.parline;
        default:
            return wxString();
    }
}

bool ChooseListingRows(size_t rowCount, const wxArrayInt& selected, ListingSelection& selection, ReportHost& host) {
    // An empty list is refused before any question is asked.
    if (rowCount == 0) {
        ShowInformation(host, "Brak pozycji do wydrukowania");
        return false;
    }
    selection.rows.clear();
    // Any selection counts as chosen, even one with no valid index. For example, {-1} leaves rows
    // empty, and the call ends with the message below.
    selection.chosenByUser = !selected.empty();
    if (selection.chosenByUser) {
        for (const int index : selected) {
            if (IsIndexOf(index, rowCount)) selection.rows.Add(index);
        }
    } else {
        // A No answer stops the listing without any further message.
        if (!host.AskYesNo(wxString::FromUTF8("Czy wydrukować wszystkie pozycje?"))) return false;
        for (size_t i = 0; i < rowCount; ++i) selection.rows.Add(static_cast<int>(i));
    }
    if (selection.rows.empty()) {
        ShowInformation(host, "Brak pozycji do wydrukowania");
        return false;
    }
    return true;
}

wxArrayString ListingHeading(const GoodsListState& state, bool positions, bool chosenByUser, int deviceKind) {
    wxArrayString lines;
    lines.Add(Centre40(wxString::FromUTF8("ZESTAWIENIE TOWARÓW W STAWKACH")));
    if (positions) lines.Add(Centre40("LISTA POZYCJI"));
    // The name search lists every rate, so only the rate search names its letter.
    if (state.searchKind == 1) {
        lines.Add(Centre40(wxString::FromUTF8("Stawki VAT dla towarów")));
    } else {
        lines.Add(Centre40(wxString::FromUTF8("Sprzedaż w stawce VAT")));
        lines.Add(wxString::Format("Stawka VAT: %c", VatRateLetter(state.rateIndex)));
    }
    if (!state.nameFilter.empty()) lines.Add("Filtr: '" + state.nameFilter + "'");
    if (state.byDates) {
        lines.Add("Za okres: " + state.firstDate.Format("%Y-%m-%d") + " - " + state.lastDate.Format("%Y-%m-%d"));
    }
    lines.Add("Numer unikatowy: " + FormatUniqueNumber(state.uniqnum, deviceKind));
    if (state.withCancelled) lines.Add(Centre40("Z DOKUMENTAMI ANULOWANYMI"));
    if (chosenByUser) lines.Add(Centre40("WYBRANE POZYCJE"));
    return lines;
}

wxString ListingTitle(const GoodsListState& state, int deviceKind) {
    const wxString number = FormatUniqueNumber(state.uniqnum, deviceKind);
    if (state.searchKind == 1) {
        return wxString::FromUTF8("Raport stawek VAT dla towarów. Nr.Unik. ") + number;
    }
    return wxString::Format(wxString::FromUTF8("Raport sprzedaży w stawce VAT: '%c'. Nr.Unik. "),
                            VatRateLetter(state.rateIndex)) + number;
}

ReportLines GoodsListingTable(const GoodsListState& state, const wxArrayInt& goodsRows) {
    ReportLines table;
    table.kept = TableHeading({"Nazwa towaru             VAT     Pozycji", kRule});
    table.rowCount = goodsRows.size();
    // The lambda captures state and goodsRows by reference and runs only when the lines are
    // written, which is why both must outlive the table.
    table.addRowLines = [&state, &goodsRows](std::size_t row, wxArrayString& lines) {
        const int index = goodsRows[row];
        if (!IsIndexOf(index, state.goods.size())) return;
        const ZDVStoragePairDesc& goods = state.goods[index];
        // The value takes 14 characters: the letter, a space, and the count right-aligned in 12.
        const wxString value = wxString::Format("%c %12d", VatRateLetter(goods.stawka), goods.ilosc);
        // A name of up to 25 characters shares the line with the value. A 30-character name gets a
        // line of its own, with the value alone beneath it.
        if (goods.towar.length() <= 25) {
            lines.Add(JustifyPair(goods.towar, value, 40));
        } else {
            lines.Add(goods.towar);
            lines.Add(JustifyPair(wxString(), value, 40));
        }
    };
    return table;
}

ReportLines PositionsListingTable(const GoodsListState& state, const wxArrayInt& saleLines) {
    ReportLines table;
    table.kept = TableHeading({wxString::FromUTF8("Data               Nośnik Nr.Par.PTU F,A"),
                               "Linia paragonu                          ", kRule});
    table.rowCount = saleLines.size();
    table.addRowLines = [&state, &saleLines](std::size_t row, wxArrayString& lines) {
        const int index = saleLines[row];
        if (!IsIndexOf(index, state.items.size())) return;
        const ZDVStorageItemDesc& item = state.items[index];
        // The fields line up under the heading: date, medium, receipt number, rate letter, then
        // "f" for an invoice and "a" for a cancelled line.
        lines.Add(wxString::Format("%s %5d %7d %c  %c %c", ListDateText(item.date), item.volumeid, item.parnumber,
                                   VatRateLetter(item.stawka), item.isfv ? 'f' : ' ', item.cancelled ? 'a' : ' '));
        // The printed pieces follow on lines of their own, with their control characters left in.
        AppendLines(lines, wxStringTokenize(item.parline, "\n"));
    };
    return table;
}

std::optional<GoodsListing> BuildGoodsListing(const GoodsListState& state, const ListingSelection& selection,
                                              ReportHost& host) {
    // The goods listing warns only when the goods search itself was incomplete.
    return BuildListing(state, selection, false, state.complete, GoodsListingTable(state, selection.rows), host);
}

std::optional<GoodsListing> BuildPositionsListing(const GoodsListState& state, const ListingSelection& selection,
                                                  ReportHost& host) {
    // The positions listing also warns when any sale-line query failed.
    return BuildListing(state, selection, true, state.complete && state.itemsComplete,
                        PositionsListingTable(state, selection.rows), host);
}
