// The text and PDF writers of the reports and the PDF document class they share. Files are written
// as they are made, through a temporary file that replaces the target once complete.

#include "reports/report_files.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <mbedtls/md.h>

#include "reports/lines_source.h"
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
// first page with the cursor at the top of the first column; beforeFirstPage chooses counting or
// drawing. Null when the font cannot be loaded or beforeFirstPage fails.
std::unique_ptr<MyPdfDocument> StartReportPdf(const wxString& title, bool wide, const wxString& fontDescription,
                                              const std::function<bool(MyPdfDocument&)>& beforeFirstPage) {
    auto pdf = std::make_unique<MyPdfDocument>(title, wide ? 2 : 3);
    pdf->SetTitle(title);
    if (!pdf->AddFont(kFontFamily, wxString(), fontDescription)) {
        return nullptr;
    }
    pdf->SetAutoPageBreak(true, kBottomMargin);
    pdf->AliasNbPages("{nb}");
    pdf->SetFont(kFontFamily, wxString(), kFontSizePt);
    pdf->SetTopMargin(title.empty() ? 10 : 20);
    if (!beforeFirstPage(*pdf)) {
        return nullptr;
    }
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
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "@0x%08X", static_cast<unsigned>(line.key.first));
    const wxString name = wxString::FromAscii(prefix) + MD5Hex(line.key.text);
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
    const int columnChars = static_cast<int>((m_columnWidth - 1 - 2 * GetCellMargin()) / GetStringWidth(wxS("0")));
    const auto drawPiece = [&](const wxString& piece) {
        SetX(ColumnLeft());
        Cell(0, h, piece);
        Ln();
    };
    // Most lines fit: no pieces to make.
    if (text.length() <= static_cast<std::size_t>(std::max(columnChars, 1))) {
        drawPiece(text);
        return;
    }
    for (const wxString& piece : WrapLine(text, columnChars)) {
        drawPiece(piece);
    }
}

wxString MD5Hex(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char digest[16];
    mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_MD5), reinterpret_cast<const unsigned char*>(bytes.data()),
               bytes.length(), digest);
    // A picture line asks for its name in both passes of a report: no formatting per byte.
    static const char kDigits[] = "0123456789ABCDEF";
    char hex[2 * sizeof digest];
    for (std::size_t i = 0; i < sizeof digest; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return wxString::FromAscii(hex, sizeof hex);
}

namespace {

// Collects text file content and hands it to the file a megabyte at a time.
class TextFileWriter {
public:
    explicit TextFileWriter(const wxString& fileName) : m_file(fileName) {}

    bool IsOpen() const { return m_file.IsOpen(); }
    bool Add(const wxString& line) {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        m_content.append(utf8.data(), utf8.length());
        m_content += "\r\n";
        return m_content.size() < kChunk || Flush();
    }
    bool Commit() { return Flush() && m_file.Commit(); }

private:
    static constexpr std::size_t kChunk = 1 << 20;

    bool Flush() {
        const bool written = m_file.Write(m_content.data(), m_content.size());
        m_content.clear();
        return written;
    }

    ReplacementFile m_file;
    std::string m_content;
};

}  // namespace

bool SaveLinesAsText(const ReportLines& lines, const wxString& fileName, const KeepGoingCheck& keepGoing,
                     const ReportProgressNote& progress) {
    TextFileWriter file(fileName);
    if (!file.IsOpen()) {
        return false;
    }
    const bool all =
        lines.ForEachLine([&](const wxString& line) { return ShouldGoOn(keepGoing) && file.Add(line); }, progress);
    return all && file.Commit();
}

bool SaveLinesAsText(const wxArrayString& lines, const wxString& fileName, const KeepGoingCheck& keepGoing) {
    return SaveLinesAsText(KeptLines(std::shared_ptr<const wxArrayString>(std::shared_ptr<void>(), &lines)), fileName,
                           keepGoing);
}

bool SaveModelAsText(const ROPrintSource& source, const wxString& fileName, const KeepGoingCheck& keepGoing) {
    TextFileWriter file(fileName);
    if (!file.IsOpen()) {
        return false;
    }
    const bool all = source.ForEachBlock([&](const ROPrintModel& block) {
        for (const ROPrintLine& line : block.Lines()) {
            if (!ShouldGoOn(keepGoing)) {
                return false;
            }
            if (line.kind == ROPrintLine::kText && !file.Add(line.displayText)) {
                return false;
            }
        }
        return true;
    });
    return all && file.Commit();
}

namespace {

// Lays the source's lines out in the document (counting or drawing its pages); false when stopped.
bool LayOutPdf(MyPdfDocument& pdf, const ROPrintSource& source, const KeepGoingCheck& keepGoing,
               const std::function<void(int page)>& pageReached) {
    int lastPage = 0;
    return source.ForEachBlock([&](const ROPrintModel& model) {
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
                PlacePicture(pdf, model, i, *image);
            } else {
                pdf.ColumnLine(kLineHeight, line.displayText);
            }
            if (pdf.PageNo() != lastPage) {
                lastPage = pdf.PageNo();
                pageReached(lastPage);
            }
        }
        return true;
    });
}

// The PDF of the source in two passes over it: the first counts the pages for "Strona n z m", the
// second draws each page into the file as it ends, so no more than a page is held.
bool WriteSourcePdf(const ROPrintSource& source, const wxString& fileName, const wxString& title, bool wide,
                    const wxString& fontDescription, const KeepGoingCheck& keepGoing,
                    const ReportProgressNote& progress) {
    const auto note = [&](ReportProgress::Step step, int page, int total) {
        if (progress) progress(ReportProgress{step, page, total});
    };
    std::unique_ptr<MyPdfDocument> counter =
        StartReportPdf(title, wide, fontDescription, [](MyPdfDocument& pdf) { pdf.CountPagesOnly(); return true; });
    if (!counter ||
        !LayOutPdf(*counter, source, keepGoing, [&](int page) { note(ReportProgress::Step::Layout, page, 0); })) {
        return false;
    }
    const int pageCount = counter->PageNo();
    counter.reset();
    std::unique_ptr<MyPdfDocument> pdf = StartReportPdf(
        title, wide, fontDescription, [&](MyPdfDocument& doc) { return doc.StartFile(fileName, pageCount); });
    return pdf &&
           LayOutPdf(*pdf, source, keepGoing,
                     [&](int page) { note(ReportProgress::Step::Pages, page, pageCount); }) &&
           pdf->FinishFile();
}

}  // namespace

bool SaveLinesAsPdf(const ReportLines& lines, const wxString& fileName, const wxString& title, bool wide,
                    const wxString& fontDescription, const KeepGoingCheck& keepGoing,
                    const ReportProgressNote& progress) {
    if (!wide) {
        const std::optional<bool> anyWide = AnyLineWide(lines, keepGoing, progress);
        if (!anyWide) return false;
        wide = *anyWide;
    }
    const ROLinesSource source(lines, wide);
    return WriteSourcePdf(source, fileName, title, wide, fontDescription, keepGoing, progress);
}

bool SaveLinesAsPdf(const wxArrayString& lines, const wxString& fileName, const wxString& title, bool wide,
                    const wxString& fontDescription, const KeepGoingCheck& keepGoing,
                    const ReportProgressNote& progress) {
    // The caller keeps the lines for as long as the writer reads them.
    return SaveLinesAsPdf(KeptLines(std::shared_ptr<const wxArrayString>(std::shared_ptr<void>(), &lines)), fileName,
                          title, wide, fontDescription, keepGoing, progress);
}

bool SaveModelAsPdf(const ROPrintSource& source, const wxString& fileName, const wxString& title,
                    const wxString& fontDescription, const KeepGoingCheck& keepGoing,
                    const ReportProgressNote& progress) {
    return WriteSourcePdf(source, fileName, title, source.IsWide(), fontDescription, keepGoing, progress);
}
