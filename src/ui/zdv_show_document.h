#pragma once
// ZDVShowDocument: the modal dialog "Podgląd dokumentu" that shows one stored document as the cash
// register printed it: the document's kind, date, medium number and unique number above, the page
// of DocumentPageHtml in a web view below. The page and its pictures are loaded with SetPage (the
// pictures are data: URIs), so the dialog keeps no files and any number of views may be opened one
// after another. Created by the main window for one document, filled by LoadDocument, shown
// modally and destroyed.

#include <wx/string.h>

#include "medium/cache_rows.h"
#include "ui/show_document.h"

class wxWebView;

class ZDVShowDocument : public ShowDocument {
public:
    explicit ZDVShowDocument(wxWindow* parent);

    // Fills the four fields from the row (unique number in its display form for deviceKind, the
    // kind name as given) and shows the document's page; the day file is looked up in the medium
    // `mediaFolder`. A document that cannot be read shows an empty page.
    void LoadDocument(const ZDVStorageDocDesc& row, const wxString& uniqueNumber, const wxString& kindName,
                      const wxString& mediaFolder, int deviceKind);
    // Builds the page of the row's document and loads it into the web view.
    void RenderDocumentHtml(const ZDVStorageDocDesc& row, const wxString& uniqueNumber, const wxString& mediaFolder,
                            int deviceKind);
    // Gives the dialog that size inside its frame (its client size, as GetClientSize tells it),
    // within the work area, then centres it on its parent.
    void RestoreSize(int width, int height);

    wxWebView* WebView() const { return m_webView; }
    // The page last loaded (empty before RenderDocumentHtml).
    const wxString& PageHtml() const { return m_pageHtml; }

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnCloseButton(wxCommandEvent& event) override;

private:
    // Makes the view tall enough for a receipt of usual length, within the work area, and centres it.
    void FitReceiptHeight();
    // Widens the medium and unique-number fields, when needed, to show their texts whole (a unique
    // number in its 17-digit form is wider than the form's 150 pixels).
    void FitFieldsToText();

    ZDVStorageDocDesc m_row;
    wxString m_uniqueNumber;  // as stored, not the display form
    wxString m_pageHtml;
    wxWebView* m_webView;     // child window, owned by the dialog
};
