// The text and PDF writers of the reports and the PDF document class they share. Text files are
// built in memory (a report is at most a few megabytes) and written in one go.

#include "reports/report_files.h"

#include <algorithm>
#include <memory>
#include <string>

#include <mbedtls/md.h>

#include "reports/print_model.h"
#include "reports/replace_file.h"
#include "utils/report_lines.h"

namespace {

constexpr double kColumnsLeft = 10;     // mm from the left page edge to the first column
constexpr double kBottomMargin = 13;    // mm between the page-break line and the bottom edge
constexpr double kLineHeight = 2.8;     // mm per report line
constexpr double kFontSizePt = 7;
const wxString kFontFamily = "LuxiMono";

// The shared set-up of both PDF writers: font, page breaks, page count alias, top margin and the
// first page with the cursor at the top of the first column. Null when the font cannot be loaded.
std::unique_ptr<MyPdfDocument> StartReportPdf(const wxString& title, bool wide,
                                              const wxString& fontDescription) {
    auto pdf = std::make_unique<MyPdfDocument>(title, wide ? 2 : 3);
    pdf->SetTitle(title);
    if (!pdf->AddFont(kFontFamily, wxString(), fontDescription)) {
        return nullptr;
    }
    pdf->SetAutoPageBreak(true, kBottomMargin);
    pdf->AliasNbPages("{nb}");
    pdf->SetFont(kFontFamily, wxString(), kFontSizePt);
    pdf->SetTopMargin(title.empty() ? 10 : 20);
    pdf->AddPage();
    pdf->SetY(pdf->GetTopMargin());
    pdf->SetX(kColumnsLeft);
    return pdf;
}

// Width of a picture in millimetres: pixel width / 640 of the usable width, small barcodes
// enlarged in steps, never wider than the usable width.
double PictureWidth(int pixelWidth, double usable, bool enlarge) {
    double w = pixelWidth / 640.0 * usable;
    if (enlarge) {
        if (w <= 0.1 * usable) {
            w *= 3;
        } else if (w <= 0.2 * usable) {
            w *= 2.5;
        } else if (w <= 0.3 * usable) {
            w *= 1.75;
        } else if (w <= 0.4 * usable) {
            w *= 1.25;
        }
    }
    return std::min(w, usable);
}

void PlacePicture(MyPdfDocument& pdf, const ROPrintModel& model, std::size_t index, const wxImage& image) {
    const ROPrintLine& line = model.Lines()[index];
    const double usable = pdf.ColumnWidth() * (model.BlockHasWidePrint(index) ? 0.9 : 0.65);
    const double w = PictureWidth(image.GetWidth(), usable, line.flag != 0);
    const double h = image.GetHeight() * w / image.GetWidth();
    // An empty cell of the picture's height moves the flow to another column or page first when
    // the picture does not fit.
    pdf.SetX(pdf.ColumnLeft());
    pdf.Cell(0, h);
    pdf.Ln();
    pdf.SetX(pdf.ColumnLeft() + (usable - w) / 2);
    const wxString name = wxString::Format("@0x%08X", static_cast<unsigned>(line.key.first)) + MD5Hex(line.key.text);
    pdf.Image(name, image, pdf.GetX(), pdf.GetY() - h, w, h);
    pdf.Ln(1);
}

}  // namespace

MyPdfDocument::MyPdfDocument(const wxString& title, int columnCount)
    : m_columnCount(columnCount), m_columnWidth(static_cast<double>(189 / columnCount)), m_title(title) {}

void MyPdfDocument::Header() {
    if (m_title.empty()) {
        return;
    }
    SetY(GetTopMargin() - 10);
    SetX(GetLeftMargin());
    Cell(GetPageWidth() - GetLeftMargin() - GetRightMargin() - 10, 3, m_title, PdfLineBreak::Right,
         PdfAlign::Right);
    SetY(GetTopMargin());
}

void MyPdfDocument::Footer() {
    SetY(GetPageHeight() - 12);
    SetX(GetPageWidth() - 50);
    Cell(40, 3, wxString::Format("Strona %d z {nb}", PageNo()));
}

bool MyPdfDocument::AcceptPageBreak() {
    if (m_currentColumn < m_columnCount - 1) {
        ++m_currentColumn;
        SetY(GetTopMargin());
        SetX(ColumnLeft());
        Line(ColumnLeft() - 1, GetTopMargin(), ColumnLeft() - 1, GetPageHeight() - kBottomMargin);
        return false;
    }
    m_currentColumn = 0;
    SetY(GetTopMargin());
    SetX(kColumnsLeft);
    return true;
}

void MyPdfDocument::ColumnLine(double h, const wxString& text) {
    // The text ends a cell margin before the rule 1 mm left of the next column; the font is
    // monospaced.
    const int columnChars = static_cast<int>((m_columnWidth - 1 - 2 * GetCellMargin()) / GetStringWidth("0"));
    for (const wxString& piece : WrapLine(text, columnChars)) {
        SetX(ColumnLeft());
        Cell(0, h, piece);
        Ln();
    }
}

wxString MD5Hex(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char digest[16];
    mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_MD5), reinterpret_cast<const unsigned char*>(bytes.data()),
               bytes.length(), digest);
    wxString hex;
    for (const unsigned char byte : digest) {
        hex += wxString::Format("%02X", byte);
    }
    return hex;
}

bool SaveLinesAsText(const wxArrayString& lines, const wxString& fileName, const KeepGoingCheck& keepGoing) {
    std::string content;
    for (const wxString& line : lines) {
        if (!ShouldGoOn(keepGoing)) {
            return false;
        }
        const wxScopedCharBuffer utf8 = line.utf8_str();
        content.append(utf8.data(), utf8.length());
        content += "\r\n";
    }
    return ReplaceFileContents(fileName, content, keepGoing);
}

bool SaveModelAsText(const ROPrintModel& model, const wxString& fileName, const KeepGoingCheck& keepGoing) {
    wxArrayString lines;
    for (const ROPrintLine& line : model.Lines()) {
        if (line.kind == ROPrintLine::kText) {
            lines.Add(line.displayText);
        }
    }
    return SaveLinesAsText(lines, fileName, keepGoing);
}

namespace {

bool WriteModelPdf(const ROPrintModel& model, const wxString& fileName, const wxString& title, bool wide,
                   const wxString& fontDescription, const KeepGoingCheck& keepGoing) {
    std::unique_ptr<MyPdfDocument> pdf = StartReportPdf(title, wide, fontDescription);
    if (!pdf) {
        return false;
    }
    const std::vector<ROPrintLine>& lines = model.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!ShouldGoOn(keepGoing)) {
            return false;
        }
        const ROPrintLine& line = lines[i];
        if (line.IsBreak()) {
            continue;
        }
        if (const wxImage* image = model.FindImage(line)) {
            PlacePicture(*pdf, model, i, *image);
            continue;
        }
        pdf->ColumnLine(kLineHeight, line.displayText);
    }
    return pdf->SaveAsFile(fileName, keepGoing);
}

}  // namespace

bool SaveLinesAsPdf(const wxArrayString& lines, const wxString& fileName, const wxString& title, bool wide,
                    const wxString& fontDescription, const KeepGoingCheck& keepGoing) {
    ROPrintModel model;
    if (!model.AddLines(lines, keepGoing)) {
        return false;
    }
    return WriteModelPdf(model, fileName, title, wide || model.IsWide(), fontDescription, keepGoing);
}

bool SaveModelAsPdf(const ROPrintModel& model, const wxString& fileName, const wxString& title,
                    const wxString& fontDescription, const KeepGoingCheck& keepGoing) {
    return WriteModelPdf(model, fileName, title, model.IsWide(), fontDescription, keepGoing);
}
