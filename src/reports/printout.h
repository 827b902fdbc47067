#pragma once
// The printout of a report, for the wxWidgets printing framework (printer and print preview). It
// maps the page to the margins of the application's page setup, measures the layout on the device
// context, counts the pages once (noting where each starts) and lays out and draws only the page
// that is asked for, reading the report from its source: a print preview of tens of thousands of
// pages holds the page index and one page, never the whole report laid out. Pictures are scaled
// only for the page that is drawn.

#include <functional>
#include <memory>
#include <optional>

#include <wx/cmndata.h>
#include <wx/prntbase.h>

#include "reports/page_layout.h"
#include "reports/print_source.h"
#include "reports/report_host.h"

class ROPrintout : public wxPrintout {
public:
    static constexpr int kTwoColumns = 1;  // flags bit 0: wide report in two columns

    // Shares the source, which nobody changes any more: the preview's two printouts (preview and
    // printing) read one source; it must not be null. pageSetup is not owned and may be null
    // (default margins); it must outlive the printout.
    ROPrintout(const wxString& header, const wxPageSetupDialogData* pageSetup,
               std::shared_ptr<const ROPrintSource> source, int flags);

    // How the page count is run: the preview's runs beside the window with its progress and
    // "Przerwij" (ReportWorkRunner). Without one the pages are counted in place.
    void SetPageCounting(ReportWorkRunner runner) { m_counting = std::move(runner); }
    // Pages another printout of the same source counted: used when this printout's measurements
    // give the same layout, so the printing printout does not count again.
    void OfferPages(std::shared_ptr<const ROPageIndex> pages) { m_offered = std::move(pages); }
    std::shared_ptr<const ROPageIndex> Pages() const { return m_pages; }
    // What the printout prints.
    const ROPrintSource& Source() const { return *m_source; }
    // True when the user stopped the page count: the printout has one blank page.
    bool CountStopped() const { return m_countStopped; }
    // True when the count could not read the source back: the printout has one blank page.
    bool SourceUnreadable() const { return m_sourceUnreadable; }

    // Sets two columns for a wide source, measures the layout and counts the pages (needs the
    // device context).
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    // False without a device context; otherwise maps the device context to the page margins and
    // draws the page from the counted pages (counted now when printing was not prepared; nothing
    // for a page out of range).
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    int GetPageCount() const { return m_pageCount; }
    int GetFontSize() const { return m_pages ? m_pages->metrics.fontSize : 0; }  // 0 before the count
    int GetFlags() const { return m_flags; }

    // Page `page` of the counted pages as it is drawn; none before the count, without a device
    // context or when the source cannot be read. Maps the device context to the page margins.
    std::optional<ROLaidOutPage> LayOutPage(int page);
    // The metrics of a layout on the current device context and page setup; none without a device
    // context.
    std::optional<ROLayoutMetrics> Measure();

private:
    // Counts the pages unless they are counted for the same metrics; false without a device context.
    bool CountPages();
    // Maps the device context to the page margins of the page setup; the usable area in logical
    // units. Needs the device context.
    ROPageArea MapToPageMargins();
    void DrawPage(wxDC& dc, const ROLaidOutPage& page) const;

    std::shared_ptr<const ROPrintSource> m_source;  // never null
    std::shared_ptr<const ROPageIndex> m_pages;     // from OnPreparePrinting (or the first page drawn)
    std::shared_ptr<const ROPageIndex> m_offered;
    ReportWorkRunner m_counting;
    const wxPageSetupDialogData* m_pageSetup;
    int m_pageCount = 1;
    bool m_countStopped = false;
    bool m_sourceUnreadable = false;
    wxString m_header;  // drawn right-aligned above the text of every page; empty: none
    int m_flags;
};
