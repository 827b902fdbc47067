// Page layout of a print model into columns and pages of placed items (text, rules, pictures,
// footer and header), computed from text measurements alone.
#include "reports/page_layout.h"

#include <algorithm>

#include "utils/report_lines.h"

namespace {

const wxString kSampleLine40 = wxS("AyWzAyWzAyAyWzAyWzAyAyWzAyWzAyAyWzAyWzAy");
const wxString kSampleLine56 = wxS("AyWzAyWzAyAyWzAyWzAyAyWzAyWzAyAyWzAyWzAyWAyWAyWAyWAyWAyW");
const wxString kLineHeightSample = wxS("AyWz");

constexpr int kLargestFontSize = 7;
constexpr int kSmallestMeasuredFontSize = 3;
// Pictures without the keep-size flag fill the reference line width at this pixel width.
constexpr double kFullWidthPixels = 640.0;

// Flows the lines of a model through the columns and pages; one object per layout.
class ColumnFlow {
public:
    ColumnFlow(const ROPrintModel& model, const ROPageArea& area, int columns, int lineHeight,
               int narrowWidth, int wideWidth, int columnChars)
        : m_model(model), m_area(area), m_columns(columns), m_lineHeight(lineHeight),
          m_narrowWidth(narrowWidth), m_wideWidth(wideWidth), m_columnChars(columnChars),
          m_ruleOffset((2 * (area.width / columns)) / 100) {}

    std::vector<ROLaidOutPage> Run() {
        const std::vector<ROPrintLine>& lines = m_model.Lines();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const ROPrintLine& line = lines[index];
            if (line.IsPicture()) {
                const wxImage* image = m_model.FindImage(line);
                if (image == nullptr) {
                    continue;  // nothing to show: the line takes no room
                }
                PlacePicture(index, line, *image);
                EndColumnWhenFull();
            } else if (line.IsText() && line.displayText.length() > static_cast<size_t>(m_columnChars)) {
                // Every character stays in the column: the line goes on in rows below.
                for (const wxString& piece : WrapLine(line.displayText, m_columnChars)) {
                    AddRow(index, piece);
                }
            } else {
                AddRow(index, wxString());  // a break line leaves one empty row
            }
        }
        if (m_pages.empty()) {
            m_pages.emplace_back();
        }
        return std::move(m_pages);
    }

    bool AnyLineLaidOut() const { return m_anyLine; }

private:
    int ColumnX() const { return m_column * m_area.width / m_columns; }

    void EndColumnWhenFull() {
        if (m_y > m_area.height - 10) {
            NextColumn();
        }
    }

    // One row of text: the displayed text of model line index, or piece of it when not empty.
    void AddRow(std::size_t index, const wxString& piece) {
        OpenPage();
        if (m_model.Lines()[index].IsText() && !m_model.Lines()[index].displayText.empty()) {
            ROPlacedItem item;
            item.kind = ROPlacedItem::Kind::Text;
            item.x = ColumnX();
            item.y = m_y;
            item.line = index;
            item.text = piece;
            m_pages.back().items.push_back(std::move(item));
        }
        m_y += m_lineHeight;
        EndColumnWhenFull();
    }

    // A page is started only when a line is laid out on it, so a report that ends exactly at
    // the end of a page has no blank page after it.
    void OpenPage() {
        if (m_pages.empty() || m_pageEnded) {
            m_pages.emplace_back();
            m_pageEnded = false;
        }
        m_anyLine = true;
    }

    void NextColumn() {
        ++m_column;
        m_y = 0;
        if (m_column < m_columns) {
            ROPlacedItem rule;
            rule.kind = ROPlacedItem::Kind::Rule;
            rule.x = ColumnX() - m_ruleOffset;
            rule.y = 0;
            rule.height = m_area.height;
            m_pages.back().items.push_back(std::move(rule));
        } else {
            m_column = 0;
            m_pageEnded = true;
        }
    }

    void PlacePicture(std::size_t index, const ROPrintLine& line, const wxImage& image) {
        const double reference = m_model.BlockHasWidePrint(index) ? m_wideWidth : m_narrowWidth;
        const double pixelWidth = image.GetWidth();
        const double pixelHeight = image.GetHeight();
        double width = 0;
        double height = 0;
        if (line.flag != 0) {
            // Barcodes keep one unit per module unless they are wider than the line.
            width = pixelWidth;
            height = pixelHeight;
            if (width > reference) {
                width = reference;
                height = pixelHeight * reference / pixelWidth;
            }
        } else {
            width = std::min(pixelWidth / kFullWidthPixels * reference, reference);
            height = pixelHeight * width / pixelWidth;
        }

        OpenPage();
        const double columnBottom = m_area.height - 8;
        while (m_y + height + m_lineHeight > columnBottom) {
            if (m_y == 0) {
                // Taller than an empty column: shrink it to the column rather than retry forever.
                const double fitted = std::max(1.0, columnBottom - m_lineHeight);
                width = width * fitted / height;
                height = fitted;
                break;
            }
            NextColumn();
            OpenPage();
        }

        const double offset = (reference - width) * 0.5;
        ROPlacedItem item;
        item.kind = ROPlacedItem::Kind::Picture;
        item.x = static_cast<int>(ColumnX() + offset);
        item.y = m_y + m_lineHeight / 2;
        item.width = std::max(1, static_cast<int>(width));
        item.height = std::max(1, static_cast<int>(height));
        item.line = index;
        m_pages.back().items.push_back(std::move(item));
        m_y = static_cast<int>(m_y + height + m_lineHeight);
    }

    const ROPrintModel& m_model;
    const ROPageArea m_area;
    const int m_columns;
    const int m_lineHeight;
    const int m_narrowWidth;  // w40
    const int m_wideWidth;    // w56
    const int m_columnChars;  // characters of a text row that fit a column
    const int m_ruleOffset;   // rules stand this far left of a column's text

    std::vector<ROLaidOutPage> m_pages;
    int m_column = 0;
    int m_y = 0;
    bool m_pageEnded = false;
    bool m_anyLine = false;
};

}  // namespace

int ChooseReportFontSize(const ROTextMeasure& measure, int width, int columns) {
    const wxString& sample = columns == 2 ? kSampleLine56 : kSampleLine40;
    for (int size = kLargestFontSize; size >= kSmallestMeasuredFontSize; --size) {
        if (width / columns - 3 >= measure.TextExtent(sample, size).x) {
            return size;
        }
    }
    return kSmallestMeasuredFontSize - 1;
}

ROPageLayout LayoutPrintModel(const ROPrintModel& model, const wxString& header,
                              const ROPageArea& area, bool twoColumns, const ROTextMeasure& measure) {
    ROPageLayout layout;
    layout.columns = twoColumns ? 2 : 3;
    layout.fontSize = ChooseReportFontSize(measure, area.width, layout.columns);
    layout.lineHeight = measure.TextExtent(kLineHeightSample, layout.fontSize).y;
    const int narrowWidth = measure.TextExtent(kSampleLine40, layout.fontSize).x;
    const int wideWidth = measure.TextExtent(kSampleLine56, layout.fontSize).x;

    // The font is monospaced: a column holds its width over one character's width.
    const double charWidth = wideWidth / static_cast<double>(kSampleLine56.length());
    const int columnChars = charWidth > 0 ? static_cast<int>((area.width / layout.columns - 3) / charWidth) : 1;
    ColumnFlow flow(model, area, layout.columns, layout.lineHeight, narrowWidth, wideWidth, columnChars);
    layout.pages = flow.Run();
    if (!flow.AnyLineLaidOut()) {
        return layout;  // an empty report: one page with nothing on it
    }

    const int pageCount = static_cast<int>(layout.pages.size());
    const int headerWidth = header.empty() ? 0 : measure.TextExtent(header, kROFooterFontSize).x;
    for (int page = 1; page <= pageCount; ++page) {
        std::vector<ROPlacedItem>& items = layout.pages[page - 1].items;
        ROPlacedItem footer;
        footer.kind = ROPlacedItem::Kind::Footer;
        footer.x = (4 * area.width) / 5;
        footer.y = area.height + 2;
        footer.text = wxString::Format(wxS("Strona %d z %d"), page, pageCount);
        items.push_back(std::move(footer));
        if (!header.empty()) {
            ROPlacedItem headerItem;
            headerItem.kind = ROPlacedItem::Kind::Header;
            headerItem.x = area.width - headerWidth;
            headerItem.y = -2 * layout.lineHeight;
            headerItem.text = header;
            items.push_back(std::move(headerItem));
        }
    }
    return layout;
}
