#pragma once
// Report files: a report's lines or print model written as a text file (UTF-8, CR LF) or as a PDF
// file (A4, a monospaced 7 pt font in two or three columns that flow from column to column and page
// to page, an optional title in every page header, "Strona n z m" in every footer, pictures
// centred in their column). The functions are window-free: they return whether the file was
// written, and the caller tells the user. Every writer replaces the target only once the new file
// is complete, so a failure leaves an existing file as it was; the file is written as it is made,
// so memory holds a page, not the file. Each asks its keepGoing check per line (a PDF in both of
// its passes); when it answers false the writer stops and writes nothing (false), leaving an
// existing file as it was and no temporary file behind.

#include <wx/arrstr.h>
#include <wx/string.h>

#include "utils/keep_going.h"
#include "reports/lines_source.h"
#include "reports/pdf_document.h"
#include "reports/print_source.h"
#include "reports/report_progress.h"

// The font description of report PDFs, found in the current folder (installed beside the program).
inline const wxString kReportFontDescription = "luximr.xml";

// The PDF document of the report writers: text flows down a column; when a column is full the flow
// continues at the top of the next one, behind a vertical rule, and after the last column on a new
// page. Columns start 10 mm from the left page edge, columnWidth apart.
class MyPdfDocument : public PdfDocument {
public:
    // columnCount 2 or 3; the column width is 189 / columnCount, divided as integers (94 mm for two).
    MyPdfDocument(const wxString& title, int columnCount);

    // The title right-aligned 10 mm above the top margin; nothing for an empty title.
    void Header() override;
    // "Strona n z {nb}" near the bottom right corner.
    void Footer() override;
    // Moves the flow to the next column (false: no new page) or, from the last column, back to the
    // first column of a new page (true).
    bool AcceptPageBreak() override;

    double ColumnLeft() const { return 10 + m_currentColumn * m_columnWidth; }
    double ColumnWidth() const { return m_columnWidth; }

    // One report line h high at the left edge of the flow's column; a line wider than the column
    // goes on in further lines (WrapLine), so that no character reaches the next column's rule or
    // the page edge.
    void ColumnLine(double h, const wxString& text);

private:
    int m_currentColumn = 0;  // 0-based column the flow is in
    int m_columnCount;
    double m_columnWidth;  // millimetres
    wxString m_title;
};

// The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
wxString MD5Hex(const wxString& text);

// Writes the lines as they are (escape pairs included), each ended by CR LF, in UTF-8, as they are
// made; progress hears of each row.
bool SaveLinesAsText(const ReportLines& lines, const wxString& fileName, const KeepGoingCheck& keepGoing = {},
                     const ReportProgressNote& progress = {});
bool SaveLinesAsText(const wxArrayString& lines, const wxString& fileName, const KeepGoingCheck& keepGoing = {});
// Writes the displayed text of the model's text and picture lines (a picture gives the text that
// stands for it); break lines give nothing.
// Reads the source once, block by block.
bool SaveModelAsText(const ROPrintSource& source, const wxString& fileName, const KeepGoingCheck& keepGoing = {});

// Writes the lines 2.8 mm apart as the printout shows them (escape pairs applied or dropped), in
// two columns when wide or when a line is wider than 40 characters or marked wide (ESC "!"), else
// three. False when the font description cannot be loaded or the file cannot be written.
// The lines are made once to look for a wide one (unless wide), then once per pass of the PDF:
// memory holds a block of them, never all. progress hears of the rows looked at, the page count and
// the pages written.
bool SaveLinesAsPdf(const ReportLines& lines, const wxString& fileName, const wxString& title, bool wide,
                    const wxString& fontDescription = kReportFontDescription, const KeepGoingCheck& keepGoing = {},
                    const ReportProgressNote& progress = {});
bool SaveLinesAsPdf(const wxArrayString& lines, const wxString& fileName, const wxString& title,
                    bool wide, const wxString& fontDescription = kReportFontDescription,
                    const KeepGoingCheck& keepGoing = {}, const ReportProgressNote& progress = {});
// Writes the model in two columns when it is wide, else three. A picture is scaled to its pixel
// width / 640 of the usable column width (0.9 of the column in blocks printed 56 characters wide,
// else 0.65), small barcode pictures (flag set) enlarged, never wider than the usable width,
// centred in it, and embedded once however often it appears. A picture line without a stored
// picture prints its text. False as for SaveLinesAsPdf. Reads the source twice, block by block:
// once counting the pages, once drawing each page into the file as it ends; progress hears of
// both.
bool SaveModelAsPdf(const ROPrintSource& source, const wxString& fileName, const wxString& title,
                    const wxString& fontDescription = kReportFontDescription,
                    const KeepGoingCheck& keepGoing = {}, const ReportProgressNote& progress = {});
