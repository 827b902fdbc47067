// ZDVMainFrame: the "Sprzedaż" page. The searches, the sort and the listings are window-free
// (reports/goods_listings.h); these members read the search controls, call them and show the rows.
// A goods search gives at most a few thousand goods rows, filled with redraw frozen; the positions
// list may hold hundreds of thousands of sale lines after the size question, so it is virtual and
// shows the state's sale lines as they are drawn.
#include "ui/zdv_main_frame.h"

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "reports/goods_listings.h"
#include "reports/list_filter_checks.h"
#include "reports/print_spool.h"
#include "reports/report_output.h"
#include "ui/list_columns.h"
#include "ui/report_output_ui.h"
#include "ui/user_dialogs.h"
#include "ui/zdv_preview_pozycja.h"

namespace {

// Columns of the goods list: "Towar", "Stawka", "Ilość pozycji".
constexpr int kGoodsNameColumn = 0;
constexpr int kGoodsCountColumn = 2;

}  // namespace

void ZDVMainFrame::SetupGoodsLists() {
    AddListColumns(m_goodsList, {{"Towar", 350, wxLIST_FORMAT_LEFT},
                                 {"Stawka", 50, wxLIST_FORMAT_CENTRE},
                                 {"Ilość pozycji", 100, wxLIST_FORMAT_RIGHT}});
    AddListColumns(m_positionsList, {{"Data", 125, wxLIST_FORMAT_LEFT},
                                     {"Par.", 55, wxLIST_FORMAT_LEFT},
                                     {"VAT", 40, wxLIST_FORMAT_CENTRE},
                                     {"Linia", 200, wxLIST_FORMAT_LEFT},
                                     {"Nośnik", 45, wxLIST_FORMAT_LEFT},
                                     {"Towar", 200, wxLIST_FORMAT_LEFT},
                                     {"Linia-NF", 0, wxLIST_FORMAT_LEFT}});
    // A sale line is printed 40 characters wide: shown whole, it gives quantity, price and value.
    WidenColumnFor(m_positionsList, PositionLine, wxArrayString(1, wxString('0', 40)));
    WidenColumnForDigits(m_positionsList, PositionDate, ListDateText(wxDateTime(1, wxDateTime::Jan, 2000)));
    SetNameColumn(m_goodsList, kGoodsNameColumn);
    SetNameColumn(m_positionsList, PositionGoods);
    SelectAllOnCtrlA(m_goodsList);
    SelectAllOnCtrlA(m_positionsList);
    const auto& items = m_goodsState.items;
    m_positionsList->SetRowSource(
        [&items](long row, long column) {
            const bool known = row >= 0 && static_cast<size_t>(row) < items.size();
            return known ? PositionColumnText(items[row], static_cast<int>(column)) : wxString();
        },
        [&items](long row) { return row >= 0 && static_cast<size_t>(row) < items.size() && items[row].cancelled; },
        kCancelledRowColour);
}

void ZDVMainFrame::UpdateGoodsSearchControls() {
    const bool byDates = m_goodsUseDates->GetValue();
    m_goodsFirstDate->Enable(byDates);
    m_goodsLastDate->Enable(byDates);
    m_goodsRate->Enable(m_goodsSearchKind->GetSelection() == 0);
}

void ZDVMainFrame::FillGoodsList() {
    wxWindowUpdateLocker frozen(m_goodsList);
    m_goodsList->DeleteAllItems();
    for (size_t i = 0; i < m_goodsState.goods.size(); ++i) {
        const std::array<wxString, 3> texts = GoodsRowTexts(m_goodsState.goods[i]);
        const long row = m_goodsList->InsertItem(static_cast<long>(i), texts[0]);
        m_goodsList->SetItem(row, 1, texts[1]);
        m_goodsList->SetItem(row, 2, texts[2]);
        m_goodsList->SetItemData(row, static_cast<long>(i));
    }
    WidenColumnForDigits(m_goodsList, kGoodsCountColumn,
                         WidestNumberText(m_goodsState.goods, [](const ZDVStoragePairDesc& row) { return row.ilosc; }));
}

bool ZDVMainFrame::UpdateGoodsList() {
    wxBusyCursor busy;  // a year's rows take a moment; questions on the way show the normal cursor
    GoodsSearchInput input;
    if (IsCashregSelected()) input.uniqnum = GetSelectedVolume().uniqnum;
    input.firstDate = m_goodsFirstDate->GetValue();
    input.lastDate = m_goodsLastDate->GetValue();
    input.byDates = m_goodsUseDates->GetValue();
    input.withCancelled = m_goodsWithCancelled->GetValue();
    input.searchKind = m_goodsSearchKind->GetSelection();
    input.nameFilter = m_goodsFilter->GetValue();
    input.rateIndex = m_goodsRate->GetSelection();
    const wxDateTime firstShown = input.firstDate, lastShown = input.lastDate;
    const bool searched = ::UpdateGoodsList(input, m_goodsState, *this);
    // The range check may have moved the dates to the media even when the search then stopped.
    if (input.firstDate.IsValid() && input.firstDate != firstShown) m_goodsFirstDate->SetValue(input.firstDate);
    if (input.lastDate.IsValid() && input.lastDate != lastShown) m_goodsLastDate->SetValue(input.lastDate);
    if (!searched) return false;
    FillGoodsList();
    m_positionsList->ShowRows(0);
    return true;
}

void ZDVMainFrame::SortGoodsList(int column) { ::SortGoodsList(m_goodsState, column); }

void ZDVMainFrame::UpdatePositionsList(const wxArrayInt& goodsRows) {
    // A year's sale lines take seconds: they are read beside the window, which shows no row of
    // them meanwhile, with their count and "Przerwij"; a stop leaves the list empty.
    m_positionsList->ShowRows(0);
    bool listed = false;
    RunReport([&](ReportHost& host) { listed = ::UpdatePositionsList(goodsRows, m_goodsState, host); });
    if (!listed) {
        m_goodsState.items.clear();
        return;
    }
    FitPositionsColumns();
    m_positionsList->ShowRows(static_cast<long>(m_goodsState.items.size()));
}

void ZDVMainFrame::FitPositionsColumns() {
    const std::vector<ZDVStorageItemDesc>& items = m_goodsState.items;
    bool invoices = false;
    for (const ZDVStorageItemDesc& item : items) invoices = invoices || item.isfv != 0;
    const wxString number = WidestNumberText(items, [](const ZDVStorageItemDesc& item) { return item.parnumber; });
    WidenColumnForDigits(m_positionsList, PositionNumber, invoices ? "F " + number : number);
    WidenColumnForDigits(m_positionsList, PositionMedium,
                         WidestNumberText(items, [](const ZDVStorageItemDesc& item) { return item.volumeid; }));
    // Every piece of a sale line reads whole: its value with the VAT letter and a discount after it.
    // The sale lines of a goods name repeat a few printed texts: each is measured once.
    std::unordered_set<std::wstring_view> printed;
    wxArrayString texts;
    for (const ZDVStorageItemDesc& item : items) {
        if (printed.emplace(item.parline.wc_str(), item.parline.length()).second)
            texts.Add(PositionColumnText(item, PositionLine));
    }
    WidenColumnFor(m_positionsList, PositionLine, texts);
}

void ZDVMainFrame::GetSelectedGoods(wxArrayInt& indexes) const { SelectedRows(*m_goodsList, indexes); }

void ZDVMainFrame::GetSelectedPositions(wxArrayInt& indexes) const { SelectedRows(*m_positionsList, indexes); }

void ZDVMainFrame::OnGoodsSearchKind(wxCommandEvent&) { UpdateGoodsSearchControls(); }

void ZDVMainFrame::OnGoodsUseDates(wxCommandEvent&) { UpdateGoodsSearchControls(); }

void ZDVMainFrame::OnGoodsUpdate(wxCommandEvent&) {
    if (FollowRegisterChanges() != RegisterFollowed::SelectionGone) UpdateGoodsList();
}

void ZDVMainFrame::OnGoodsListColClick(wxListEvent& event) {
    if (event.GetColumn() == -1) return;
    SortGoodsList(event.GetColumn());
    FillGoodsList();
}

void ZDVMainFrame::OnPositionsUpdate(wxCommandEvent&) {
    // A change of the register empties the goods list: its rows may name data that is gone.
    if (!ListRowsCurrent([this] { UpdateGoodsList(); })) return;
    wxArrayInt goodsRows;
    GetSelectedGoods(goodsRows);
    if (goodsRows.empty()) {
        GetUserDialogs().Message(wxString::FromUTF8("Wybierz pozycje z zestawienia towarów w stawkach, dla których "
                                                     "chcesz obejrzeć pozycje sprzedaży!"),
                                 "Informacja", wxOK | wxICON_INFORMATION, this);
        return;
    }
    const std::int64_t count = CountSaleLines(m_goodsState, goodsRows);
    if (count > kLargeListRows && !ConfirmLargeList(count)) return;
    UpdatePositionsList(goodsRows);
}

void ZDVMainFrame::OnPositionsListItemActivated(wxListEvent& event) {
    const long row = event.GetIndex();
    if (row < 0 || row >= m_positionsList->GetItemCount()) return;
    ZDVPreviewPozycja preview(this);
    preview.ShowText(m_positionsList->GetItemText(row, PositionRawLine));
}

void ZDVMainFrame::OnGoodsReport(wxCommandEvent&) {
    if (!ListRowsCurrent([this] { UpdateGoodsList(); })) return;
    wxArrayInt selected;
    GetSelectedGoods(selected);
    OutputGoodsListing(selected, false);
}

void ZDVMainFrame::OnPositionsReport(wxCommandEvent&) {
    if (!ListRowsCurrent([this] { UpdateGoodsList(); })) return;
    wxArrayInt selected;
    GetSelectedPositions(selected);
    OutputGoodsListing(selected, true);
}

void ZDVMainFrame::OutputGoodsListing(const wxArrayInt& selected, bool positions) {
    ListingSelection selection;
    const size_t rowCount = positions ? m_goodsState.items.size() : m_goodsState.goods.size();
    if (!ChooseListingRows(rowCount, selected, selection, *this)) return;
    const int mode = AskReportOutput(false, nullptr);
    if (mode != ReportOutputFile && mode != ReportOutputPrint) return;
    const auto build = [&](ReportHost& host) -> std::optional<LinesReport> {
        std::optional<GoodsListing> listing = positions ? BuildPositionsListing(m_goodsState, selection, host)
                                                        : BuildGoodsListing(m_goodsState, selection, host);
        if (!listing) return std::nullopt;
        return LinesReport{std::move(listing->lines), listing->title, false};
    };
    if (mode == ReportOutputFile) {
        // The name first: the listing's lines are then made as they are written, in one run.
        const wxString fileName = ChooseReportFile(this, kTextFirstReportFilter);
        if (fileName.empty()) return;
        RunReport([&](ReportHost& host) { SaveLinesReportFile(build, fileName, host); });
        return;
    }
    // The preview outlives this call and the list state may change under it, so it reads a copy of
    // the lines spooled to disk, not the state.
    auto spool = std::make_shared<ROPrintSpool>();
    std::optional<LinesReport> listing;
    const bool spooled = RunReportStep([&](ReportHost& host) {
        listing = build(host);
        if (listing && !AddReportLines(listing->lines, *spool, KeepGoingOf(host), ProgressOf(host))) listing.reset();
    });
    if (!spooled || !listing) return;
    ShowPrintPreview(this, spool, listing->title, 0, *m_printData, m_pageSetup.get(), listing->lines.kept,
                     ReportCounting());
}
