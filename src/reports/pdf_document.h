#pragma once
// A small PDF writer for the reports: A4 portrait pages in millimetres, a cursor that cells move,
// automatic page breaks that a subclass may turn into column changes (AcceptPageBreak),
// page headers and footers, lines and pictures, and a page-count alias. Pages are written as PDF
// page descriptions of our own, the text measured and shaped with pango. Either every page is
// recorded and drawn when the file is saved (SaveAsFile), or - for documents of any length - the same calls are made twice: once only counting the pages
// (CountPagesOnly), then drawing each page into the file as soon as it ends (StartFile, FinishFile),
// which gives the same file and keeps one page in memory. Text is embedded as a font subset with
// its Unicode map, so the text of the file can be searched and copied.
//
// Geometry follows the classic single-pass PDF writers: default margins of 28.35 pt on every side,
// a cell margin of a tenth of that, text baselines at half the cell height plus 0.3 font sizes.
// A report has from a few to some tens of thousands of pages; a picture is embedded once however
// often it is drawn.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

#include "utils/keep_going.h"

enum class PdfAlign { Left, Center, Right };

// Where Cell leaves the cursor.
enum class PdfLineBreak {
    Right,     // to the right of the cell, same line
    NextLine,  // to the start of the next line (left margin)
    Below      // below the cell, same x
};

class PdfDocument {
public:
    PdfDocument();
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Called by AddPage and when the document is saved: Header at the start of every page, Footer
    // at the end of every page. Both may draw; no automatic page break happens inside them.
    virtual void Header() {}
    virtual void Footer() {}
    // Called when a cell would pass the page-break line. True starts a new page (the cursor keeps
    // its x); false draws the cell where this function left the cursor. The default answers
    // whether automatic page breaks are on.
    virtual bool AcceptPageBreak();

    // Registers a font family from a font description file (XML: a root element "pdf-font" with a
    // child "face" naming an installed font family). Fails, leaving the document without that
    // family, when the file cannot be read, names no face, or the named face is not installed.
    bool AddFont(const wxString& family, const wxString& style, const wxString& descriptionFile);
    // Selects a family added before (case-insensitive) at a size in points; false for an unknown one.
    // Text drawn before any font is selected is not drawn.
    bool SetFont(const wxString& family, const wxString& style, double sizePt);

    // Automatic page break when a cell would reach below page height - margin.
    void SetAutoPageBreak(bool autoBreak, double margin);
    // Every occurrence of alias in drawn text becomes the total page count when the file is saved.
    void AliasNbPages(const wxString& alias = "{nb}");
    // Metadata title of the file.
    void SetTitle(const wxString& title);

    // Ends the current page (Footer) and starts a new one (cursor at the top-left margins, Header).
    void AddPage();
    int PageNo() const;

    void SetTopMargin(double margin) { m_topMargin = margin; }
    double GetLeftMargin() const { return m_leftMargin; }
    double GetTopMargin() const { return m_topMargin; }
    double GetRightMargin() const { return m_rightMargin; }
    double GetPageWidth() const { return m_pageWidth; }
    double GetPageHeight() const { return m_pageHeight; }
    // The blank a cell keeps between its edges and its text.
    double GetCellMargin() const { return m_cellMargin; }

    // Negative values count from the right or bottom page edge. SetY also returns x to the left
    // margin.
    void SetX(double x);
    void SetY(double y);
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }

    // Width of a text in the current font, in millimetres.
    double GetStringWidth(const wxString& text) const;

    // A cell of width w (0: up to the right margin) and height h holding text on one line. When it
    // would pass the page-break line, AcceptPageBreak decides first. Afterwards the cursor moves
    // as lineBreak says.
    void Cell(double w, double h, const wxString& text = wxString(),
              PdfLineBreak lineBreak = PdfLineBreak::Right, PdfAlign align = PdfAlign::Left);
    // Returns x to the left margin and moves down by h, or by the last cell height when h < 0.
    void Ln(double h = -1);
    // A straight line 0.2 mm wide.
    void Line(double x1, double y1, double x2, double y2);
    // Draws a picture into the box x, y, w, h (w, h > 0). A name stands for one picture: its pixels
    // are taken the first time the name is used on a page (when pages are drawn as they end, on
    // each page again), and every call with that name draws the same embedded picture. False, with
    // nothing drawn, for an empty picture, a box without area or no page.
    bool Image(const wxString& name, const wxImage& image, double x, double y, double w, double h);

    // Ends the last page (Footer; a document without pages gets one empty page), draws every page
    // and writes the file through a temporary file that replaces name only when it is complete.
    // False when drawing or writing fails; an existing file of that name then stays as it was.
    // keepGoing is asked before every page is drawn; when it answers false nothing is written
    // (false). The document is closed afterwards: nothing more can be added.
    bool SaveAsFile(const wxString& name, const KeepGoingCheck& keepGoing = {});

    // Before the first page: from now on nothing is recorded or drawn, and PageNo only counts the
    // pages that the calls give.
    void CountPagesOnly();
    // Before the first page: every page is drawn into a temporary file beside name as soon as the
    // next one starts, the alias replaced by pageCount (counted before with the same calls). False
    // when the temporary file cannot be created.
    bool StartFile(const wxString& name, int pageCount);
    // Ends the last page and makes the file of StartFile replace its name. False when any page
    // could not be drawn or written, or pageCount was wrong; the old file then stays as it was and
    // no temporary file is left. The document is closed afterwards. A document started with
    // StartFile and destroyed without FinishFile leaves no file either.
    bool FinishFile();

private:
    struct Font;
    struct Picture;
    struct Operation;
    struct Page;
    class TextMetrics;
    class Renderer;

    void EndPage();
    // Records a new page, or only counts it.
    void OpenPage();
    void DrawText(double x, double baseline, const wxString& text);
    double CharWidth(wchar_t c) const;  // millimetres, current font
    std::unique_ptr<Renderer> StartRenderer(const wxString& name, int pageCount) const;

    double m_pageWidth;
    double m_pageHeight;
    double m_leftMargin;
    double m_topMargin;
    double m_rightMargin;
    double m_cellMargin;
    double m_pageBreakTrigger;
    bool m_autoPageBreak = true;
    double m_x;
    double m_y;
    double m_lastHeight = 0;  // height of the last cell, for Ln()
    bool m_inHeaderOrFooter = false;
    bool m_closed = false;
    wxString m_nbAlias;
    wxString m_title;

    std::unique_ptr<TextMetrics> m_metrics;
    std::vector<Font> m_fonts;
    int m_currentFont = -1;  // index into m_fonts; -1 before SetFont
    double m_fontSizePt = 0;
    std::map<wxString, std::shared_ptr<Picture>> m_pictures;  // by name
    int m_pageNo = 0;           // pages started so far
    bool m_countOnly = false;   // CountPagesOnly: nothing is recorded
    std::vector<Page> m_pages;  // recorded and not yet drawn; while drawing into a file, the current one
    std::unique_ptr<Renderer> m_renderer;  // StartFile until FinishFile
    int m_expectedPages = 0;               // the page count StartFile was given
};
