// ZDVShowDocument: the document view's dialog around a web view that shows DocumentPageHtml.
#include "ui/zdv_show_document.h"

#include <algorithm>
#include <cstdlib>

#include <wx/intl.h>
#include <wx/webview.h>

#include "reports/document_page.h"
#include "ui/dialog_results.h"
#include "ui/window_placement.h"
#include "utils/medium_identity.h"

namespace {

// A receipt of usual length shows whole at the view's first size: its printed lines at the page's
// line height (the "small" font, 13 pixels, at 130 %) and the page's margins above and below.
constexpr int kReceiptLines = 40;
constexpr double kPageLinePixels = 13 * 1.3;
constexpr int kPageMargins = 2 * 8;

// The page is a static column of text and pictures. WebKit's accelerated compositing leaves the
// view blank on displays without working GL (remote X, virtual displays), so the view draws without
// it unless the user's environment says otherwise. WebKit reads these when its first view is made.
void DrawWithoutCompositing() {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
}

}  // namespace

ZDVShowDocument::ZDVShowDocument(wxWindow* parent)
    : ShowDocument(parent, kIdShowDocumentDialog, wxGetTranslation(wxString::FromUTF8("Podgląd dokumentu")),
                   wxDefaultPosition, wxSize(570, 462), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    DrawWithoutCompositing();
    m_webView = wxWebView::New(this, wxID_ANY, "about:blank", wxDefaultPosition, wxDefaultSize,
                               wxWebViewBackendDefault, 0, "wxWebView");
    m_documentSizer->Add(m_webView, 1, wxEXPAND);
    Layout();
    FitReceiptHeight();
}

void ZDVShowDocument::FitReceiptHeight() {
    const int around = GetSize().y - m_webView->GetSize().y;
    const int wanted = around + static_cast<int>(kReceiptLines * kPageLinePixels + 0.5) + kPageMargins;
    const wxRect area = WorkAreaAt(GetParent() != nullptr ? wxGetTopLevelParent(GetParent())->GetRect() : GetRect());
    SetSize(GetSize().x, std::min(wanted, area.height));
    Layout();
    Centre(wxBOTH);
}

void ZDVShowDocument::LoadDocument(const ZDVStorageDocDesc& row, const wxString& uniqueNumber,
                                   const wxString& kindName, const wxString& mediaFolder, int deviceKind) {
    m_row = row;
    m_uniqueField->SetValue(FormatUniqueNumber(uniqueNumber, deviceKind));
    m_kindField->SetValue(kindName);
    // A cached date that did not parse stays invalid; it shows as an empty field.
    m_dateField->SetValue(row.date.IsValid() ? row.date.Format("%Y-%m-%d %H:%M") : wxString());
    m_mediumField->SetValue(wxString::Format("%d", row.volumeid));
    FitFieldsToText();
    m_uniqueNumber = uniqueNumber;
    RenderDocumentHtml(row, uniqueNumber, mediaFolder, deviceKind);
}

void ZDVShowDocument::FitFieldsToText() {
    // Before the dialog is on screen the toolkit does not yet count all of a field's padding: a small
    // allowance keeps the text whole without laying the dialog out again once it shows.
    constexpr int kPaddingAllowance = 16;
    for (wxTextCtrl* field : {m_mediumField, m_uniqueField}) {
        const int needed = field->GetSizeFromTextSize(field->GetTextExtent(field->GetValue())).x + kPaddingAllowance;
        if (needed > field->GetMinSize().x) field->SetMinSize(wxSize(needed, -1));
    }
    Layout();
}

void ZDVShowDocument::RenderDocumentHtml(const ZDVStorageDocDesc& row, const wxString& uniqueNumber,
                                         const wxString& mediaFolder, int deviceKind) {
    m_pageHtml = DocumentPageHtml(row, mediaFolder, uniqueNumber, deviceKind);
    m_webView->SetPage(m_pageHtml, "about:blank");
}

void ZDVShowDocument::RestoreSize(int width, int height) {
    // The inside of the view: the window manager's frame comes around it, and the toolkit may guess
    // that frame a few pixels wrong before the view is shown, so a view reopened at its outer size
    // would grow by as much each time. A size left on a larger display is cut to this work area.
    const wxRect area = WorkAreaAt(GetParent() != nullptr ? wxGetTopLevelParent(GetParent())->GetRect() : GetRect());
    const wxSize frame = GetSize() - GetClientSize();
    SetClientSize(std::min(width, area.width - frame.x), std::min(height, area.height - frame.y));
    CentreOnParent(wxBOTH);
}

void ZDVShowDocument::OnInitDialog(wxInitDialogEvent& /*event*/) {
    // Consumed: the fields are filled by LoadDocument, not by validators.
}

void ZDVShowDocument::OnCloseButton(wxCommandEvent& /*event*/) {
    EndModal(kDialogAccept);
}
