#pragma once
// The printout of a report held in a print model, for the wxWidgets printing framework (printer
// and print preview). It maps the page to the margins of the application's page setup, lays the
// model out with page_layout and draws the requested page. Every page draw lays the report out
// again from its first line; pictures are scaled only for the page that is drawn.

#include <memory>
#include <optional>

#include <wx/cmndata.h>
#include <wx/prntbase.h>

#include "reports/page_layout.h"
#include "reports/print_model.h"

class ROPrintout : public wxPrintout {
public:
    static constexpr int kTwoColumns = 1;  // flags bit 0: wide report in two columns

    // Shares the model, which nobody changes any more: the preview's two printouts (preview and
    // printing) read one model, so a report of thousands of pages is not copied twice; it must not
    // be null. pageSetup is not owned and may be null (default margins); it must outlive the
    // printout.
    ROPrintout(const wxString& header, const wxPageSetupDialogData* pageSetup,
               std::shared_ptr<const ROPrintModel> model, int flags);

    // Sets two columns for a wide model, lays the model out and keeps its pages (needs the device
    // context).
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    // False without a device context; otherwise maps the device context to the page margins and
    // draws the page from the kept pages (laid out now when printing was not prepared; nothing for
    // a page out of range).
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    int GetPageCount() const { return m_pageCount; }
    int GetFontSize() const { return m_fontSize; }  // chosen by the last layout; 0 before it
    int GetFlags() const { return m_flags; }

    // Maps the device context to the page margins of the page setup and lays the whole model out
    // on the usable area; nothing without a device context.
    std::optional<ROPageLayout> LayoutPages();

private:
    // Maps the device context to the page margins of the page setup; the usable area in logical
    // units. Needs the device context.
    ROPageArea MapToPageMargins();
    void DrawPage(wxDC& dc, const ROPageLayout& layout, const ROLaidOutPage& page) const;

    std::shared_ptr<const ROPrintModel> m_model;  // never null
    std::optional<ROPageLayout> m_layout;  // from OnPreparePrinting (or the first page drawn)
    const wxPageSetupDialogData* m_pageSetup;
    int m_pageCount = 1;
    int m_fontSize = 0;
    wxString m_header;  // drawn right-aligned above the text of every page; empty: none
    int m_flags;
};
