#pragma once
// The "Sprzedaż" page's logic without its window: the goods search (goods names with their VAT-rate
// slot and number of sale lines), the sort of the goods rows, the sale lines of the chosen goods,
// the texts of both lists' rows, and the lines of the two listings, "ZESTAWIENIE TOWARÓW W
// STAWKACH" of goods rows and its "LISTA POZYCJI" of sale lines. Everything reads and writes the
// GoodsListState the page owns; messages and questions go through the ReportHost. The cache
// queries bind every value, so a typed pattern is matched as the pattern it is.
//
// A query that fails does not pass for a complete result: the rows that arrived are kept and
// listed, and the state records that they are incomplete, so both listings then carry the
// "DANE NIEKOMPLETNE" warning.

#include <array>
#include <cstdint>
#include <optional>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include "reports/lines_source.h"
#include "reports/list_states.h"

class ReportHost;

// The search controls of the page as the goods search reads them.
struct GoodsSearchInput {
    wxString uniqnum;          // cash register selected in the media tree; empty when none
    wxDateTime firstDate;      // "Data początkowa"; the search writes back the checked range,
    wxDateTime lastDate;       // "Data końcowa"     which the page shows in its pickers
    bool byDates = false;      // "Użyj zakresu dat"
    bool withCancelled = false;  // "Uwzględnij dokumenty anulowane"
    int searchKind = 0;        // "Rodzaj wyszukiwania": 0 by VAT rate, 1 by goods name
    wxString nameFilter;       // "Filtr towaru" as typed; "%" and "_" are wildcards
    int rateIndex = 0;         // "Stawka VAT": 0..6 for A..G
};

// The goods search. False when a check stopped it (no cash register, dates out of order, the range
// check declined, a name search with an empty filter); the state then keeps its rows, although the
// range check may have moved input's dates. True after the query, also a failed one (after the
// message "Błąd pobierania danych - kod: %d. "; valid 0 and complete false): the goods rows hold
// what arrived, sorted by name, and the sale lines are emptied.
bool UpdateGoodsList(GoodsSearchInput& input, GoodsListState& state, ReportHost& host);

// Sorts the goods rows ascending by column 0 the name (code unit by code unit), 1 the VAT-rate slot
// or 2 the number of sale lines; other columns leave them as they are. Equal keys keep no order.
void SortGoodsList(GoodsListState& state, int column);

// The number of sale lines of the chosen goods rows, added without overflow. Indexes outside the
// goods rows count nothing.
std::int64_t CountSaleLines(const GoodsListState& state, const wxArrayInt& goodsRows);

// Replaces the sale lines by those of the chosen goods rows (indexes into the goods rows; others are
// skipped), each row's lines in order of date and receipt number, with the filter of the last goods
// search. A query that fails is reported ("Błąd pobierania danych - kod: %d. ") and the search goes
// on with the next row; the sale lines are then marked incomplete. host hears of the lines read
// (ReportProgress::Step::Rows) before each goods row and every few thousand lines, and is asked
// then whether to go on: when it says stop, no sale lines are left and the answer is false.
bool UpdatePositionsList(const wxArrayInt& goodsRows, GoodsListState& state, ReportHost& host);

// The "Data" text of the lists: "YYYY-MM-DD HH:MM"; empty for an invalid date.
wxString ListDateText(const wxDateTime& date);

// The texts of a goods row: "Towar", "Stawka", "Ilość pozycji".
std::array<wxString, 3> GoodsRowTexts(const ZDVStoragePairDesc& row);

// The columns of the sales-positions list.
enum PositionColumn { PositionDate, PositionNumber, PositionRate, PositionLine, PositionMedium, PositionGoods,
                      PositionRawLine, PositionColumnCount };

// The text of one column of a sale line: the date, "F " before the number of an invoice's line, the
// letter, the printed pieces without control characters joined by " | ", the medium, the goods name,
// or the printed text unchanged; empty for a column outside PositionColumn.
wxString PositionColumnText(const ZDVStorageItemDesc& row, int column);

// What a listing covers: indexes into the goods rows or the sale lines, and whether the user chose
// them (false: every row, after the question).
struct ListingSelection {
    wxArrayInt rows;
    bool chosenByUser = true;
};

// Steps 1 and 2 of both listings on a list of rowCount rows: nothing to print ("Brak pozycji do
// wydrukowania"), or no row selected and the question "Czy wydrukować wszystkie pozycje?", whose Yes
// takes every row. False when the listing is to stop; otherwise selection holds the rows.
bool ChooseListingRows(size_t rowCount, const wxArrayInt& selected, ListingSelection& selection, ReportHost& host);

// The lines above a listing's media header: the titles, the filter of the last goods search, the
// unique number in the display form of deviceKind, the cancelled and selection marks.
wxArrayString ListingHeading(const GoodsListState& state, bool positions, bool chosenByUser, int deviceKind);

// The title of both listings (the PDF page header and the print preview's header).
wxString ListingTitle(const GoodsListState& state, int deviceKind);

// The goods table: its two heading lines and one or two lines per chosen goods row, made as they
// are read (state and goodsRows must outlive the lines).
ReportLines GoodsListingTable(const GoodsListState& state, const wxArrayInt& goodsRows);

// The positions table: its three heading lines and per chosen sale line one line of date, medium,
// number, letter and marks ("f" invoice, "a" cancelled), then its printed pieces unchanged; made
// as the goods table.
ReportLines PositionsListingTable(const GoodsListState& state, const wxArrayInt& saleLines);

// A listing ready for its output. Its lines read the state and the selection it was built from,
// which must outlive them: a year's sale lines are never held as text.
struct GoodsListing {
    ReportLines lines;
    wxString title;  // "Raport sprzedaży w stawce VAT: ..." or "Raport stawek VAT ..."
};

// The goods listing "ZESTAWIENIE TOWARÓW W STAWKACH" of the chosen goods rows: the heading, the
// media header (left out, after its message, when the register cannot list the media) and, when the
// goods rows are incomplete, the "DANE NIEKOMPLETNE" warning, a rule and the goods table. Nothing
// when the host asked to stop (KeepGoing; silently). The writers ask KeepGoing for every line.
std::optional<GoodsListing> BuildGoodsListing(const GoodsListState& state, const ListingSelection& selection,
                                              ReportHost& host);

// The positions listing "LISTA POZYCJI" of the chosen sale lines, built as the goods listing; the
// warning also stands when a sale-line query of the positions search failed.
std::optional<GoodsListing> BuildPositionsListing(const GoodsListState& state, const ListingSelection& selection,
                                                  ReportHost& host);
