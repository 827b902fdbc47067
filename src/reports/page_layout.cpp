// Page layout of a print model into columns and pages of placed items (text, rules, pictures,
// footer and header), computed from text measurements alone.
#include "reports/page_layout.h"

#include <algorithm>
#include <limits>

#include "utils/report_lines.h"

namespace {

const wxString kSampleLine40 = wxS("AyWzAyWzAyAyWzAyWzAyAyWzAyWzAyAyWzAyWzAy");
const wxString kSampleLine56 = wxS("AyWzAyWzAyAyWzAyWzAyAyWzAyWzAyAyWzAyWzAyWAyWAyWAyWAyWAyW");
const wxString kLineHeightSample = wxS("AyWz");

constexpr int kLargestFontSize = 7;
constexpr int kSmallestMeasuredFontSize = 3;
// Pictures without the keep-size flag fill the reference line width at this pixel width.
constexpr double kFullWidthPixels = 640.0;

// Flows the lines of a report through the columns and pages, block by block; one object per pass.
// It counts every page it opens and keeps the items of the pages from keepFirst to keepLast
// (keepFirst > keepLast: none, the flow only counts).
class ColumnFlow {
public:
    ColumnFlow(const ROLayoutMetrics& metrics, int keepFirst, int keepLast)
        : m_metrics(metrics), m_keepFirst(keepFirst), m_keepLast(keepLast),
          m_ruleOffset((2 * (metrics.area.width / metrics.columns)) / 100) {}

    // Goes on as if the pages before `page` were laid out: the next line opens it.
    void ResumeBefore(int page) {
        m_page = page - 1;
        m_pageEnded = true;
    }
    // Notes where each page starts.
    void RecordStarts(std::vector<ROPageStart>* starts) { m_starts = starts; }

    // Lays out the lines of the block at position from line fromLine (and of that line from row
    // fromRow). False once the last kept page is complete: later lines change nothing kept.
    bool Block(const ROPrintModel& block, std::int64_t position, std::size_t fromLine = 0, std::size_t fromRow = 0) {
        m_position = position;
        const std::vector<ROPrintLine>& lines = block.Lines();
        for (std::size_t index = fromLine; index < lines.size(); ++index) {
            if (Complete()) return false;
            m_line = index;
            m_row = 0;
            const ROPrintLine& line = lines[index];
            if (line.IsPicture()) {
                const wxImage* image = block.FindImage(line);
                if (image == nullptr) {
                    continue;  // nothing to show: the line takes no room
                }
                PlacePicture(block, index, line, *image);
                EndColumnWhenFull();
            } else if (line.IsText() && line.displayText.length() > static_cast<size_t>(m_metrics.columnChars)) {
                // Every character stays in the column: the line goes on in rows below.
                const wxArrayString pieces = WrapLine(line.displayText, m_metrics.columnChars);
                for (std::size_t row = index == fromLine ? fromRow : 0; row < pieces.size(); ++row) {
                    m_row = row;
                    AddRow(line, pieces[row]);
                }
            } else {
                AddRow(line, wxString());  // a break line leaves one empty row
            }
        }
        return !Complete();
    }

    int PagesOpened() const { return m_page; }
    std::vector<ROLaidOutPage>& KeptPages() { return m_kept; }

private:
    // The last kept page has ended (never when no page is kept: the flow only counts).
    bool Complete() const { return m_keepFirst <= m_keepLast && m_pageEnded && m_page >= m_keepLast; }
    int ColumnX() const { return m_column * m_metrics.area.width / m_metrics.columns; }
    // The items of the page being laid out; null when they are not kept.
    std::vector<ROPlacedItem>* Items() {
        return m_page >= m_keepFirst && m_page <= m_keepLast ? &m_kept.back().items : nullptr;
    }

    void EndColumnWhenFull() {
        if (m_y > m_metrics.area.height - 10) {
            NextColumn();
        }
    }

    // One row of text: the displayed text of the line, or piece of it when not empty.
    void AddRow(const ROPrintLine& line, const wxString& piece) {
        OpenPage();
        std::vector<ROPlacedItem>* items = Items();
        if (items != nullptr && line.IsText() && !line.displayText.empty()) {
            ROPlacedItem item;
            item.kind = ROPlacedItem::Kind::Text;
            item.x = ColumnX();
            item.y = m_y;
            item.text = piece.empty() ? line.displayText : piece;
            items->push_back(std::move(item));
        }
        m_y += m_metrics.lineHeight;
        EndColumnWhenFull();
    }

    // A page is started only when a line is laid out on it, so a report that ends exactly at
    // the end of a page has no blank page after it.
    void OpenPage() {
        if (m_page == 0 || m_pageEnded) {
            ++m_page;
            m_pageEnded = false;
            if (m_starts != nullptr) {
                m_starts->push_back(
                    ROPageStart{m_position, static_cast<std::uint32_t>(m_line), static_cast<std::uint32_t>(m_row)});
            }
            if (m_page >= m_keepFirst && m_page <= m_keepLast) m_kept.emplace_back();
        }
    }

    void NextColumn() {
        ++m_column;
        m_y = 0;
        if (m_column < m_metrics.columns) {
            if (std::vector<ROPlacedItem>* items = Items()) {
                ROPlacedItem rule;
                rule.kind = ROPlacedItem::Kind::Rule;
                rule.x = ColumnX() - m_ruleOffset;
                rule.y = 0;
                rule.height = m_metrics.area.height;
                items->push_back(std::move(rule));
            }
        } else {
            m_column = 0;
            m_pageEnded = true;
        }
    }

    void PlacePicture(const ROPrintModel& block, std::size_t index, const ROPrintLine& line, const wxImage& image) {
        const double reference = block.BlockHasWidePrint(index) ? m_metrics.wideWidth : m_metrics.narrowWidth;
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
        const double columnBottom = m_metrics.area.height - 8;
        while (m_y + height + m_metrics.lineHeight > columnBottom) {
            if (m_y == 0) {
                // Taller than an empty column: shrink it to the column rather than retry forever.
                const double fitted = std::max(1.0, columnBottom - m_metrics.lineHeight);
                width = width * fitted / height;
                height = fitted;
                break;
            }
            NextColumn();
            OpenPage();
        }

        if (std::vector<ROPlacedItem>* items = Items()) {
            const double offset = (reference - width) * 0.5;
            ROPlacedItem item;
            item.kind = ROPlacedItem::Kind::Picture;
            item.x = static_cast<int>(ColumnX() + offset);
            item.y = m_y + m_metrics.lineHeight / 2;
            item.width = std::max(1, static_cast<int>(width));
            item.height = std::max(1, static_cast<int>(height));
            item.picture = image;
            items->push_back(std::move(item));
        }
        m_y = static_cast<int>(m_y + height + m_metrics.lineHeight);
    }

    const ROLayoutMetrics& m_metrics;
    const int m_keepFirst;
    const int m_keepLast;
    const int m_ruleOffset;  // rules stand this far left of a column's text

    std::vector<ROLaidOutPage> m_kept;  // pages m_keepFirst.. as far as opened
    std::vector<ROPageStart>* m_starts = nullptr;
    int m_page = 0;  // pages opened so far; the current one's number
    int m_column = 0;
    int m_y = 0;
    bool m_pageEnded = false;
    std::int64_t m_position = 0;  // of the block being laid out
    std::size_t m_line = 0;       // within it
    std::size_t m_row = 0;        // within that line
};

// Appends the footer and, with a header text, the header of page `page` of pageCount.
void AddFooterAndHeader(ROLaidOutPage& page, int number, int pageCount, const ROLayoutMetrics& metrics,
                        const wxString& header) {
    ROPlacedItem footer;
    footer.kind = ROPlacedItem::Kind::Footer;
    footer.x = (4 * metrics.area.width) / 5;
    footer.y = metrics.area.height + 2;
    footer.text = wxString::Format(wxS("Strona %d z %d"), number, pageCount);
    page.items.push_back(std::move(footer));
    if (!header.empty()) {
        ROPlacedItem headerItem;
        headerItem.kind = ROPlacedItem::Kind::Header;
        headerItem.x = metrics.area.width - metrics.headerWidth;
        headerItem.y = -2 * metrics.lineHeight;
        headerItem.text = header;
        page.items.push_back(std::move(headerItem));
    }
}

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

bool operator==(const ROLayoutMetrics& a, const ROLayoutMetrics& b) {
    return a.area.width == b.area.width && a.area.height == b.area.height && a.fontSize == b.fontSize &&
           a.lineHeight == b.lineHeight && a.columns == b.columns && a.narrowWidth == b.narrowWidth &&
           a.wideWidth == b.wideWidth && a.columnChars == b.columnChars && a.headerWidth == b.headerWidth;
}

ROLayoutMetrics MeasureLayout(const ROTextMeasure& measure, const ROPageArea& area, bool twoColumns,
                              const wxString& header) {
    ROLayoutMetrics metrics;
    metrics.area = area;
    metrics.columns = twoColumns ? 2 : 3;
    metrics.fontSize = ChooseReportFontSize(measure, area.width, metrics.columns);
    metrics.lineHeight = measure.TextExtent(kLineHeightSample, metrics.fontSize).y;
    metrics.narrowWidth = measure.TextExtent(kSampleLine40, metrics.fontSize).x;
    metrics.wideWidth = measure.TextExtent(kSampleLine56, metrics.fontSize).x;
    // The font is monospaced: a column holds its width over one character's width.
    const double charWidth = metrics.wideWidth / static_cast<double>(kSampleLine56.length());
    metrics.columnChars = charWidth > 0 ? static_cast<int>((area.width / metrics.columns - 3) / charWidth) : 1;
    metrics.headerWidth = header.empty() ? 0 : measure.TextExtent(header, kROFooterFontSize).x;
    return metrics;
}

std::optional<ROPageIndex> IndexPages(const ROPrintSource& source, const ROLayoutMetrics& metrics,
                                      const KeepGoingCheck& keepGoing, const ReportProgressNote& progress) {
    ROPageIndex index;
    index.metrics = metrics;
    ColumnFlow flow(index.metrics, 1, 0);  // no page kept
    flow.RecordStarts(&index.starts);
    const bool read = source.ReadBlocks(0, [&](const ROPrintModel& block, std::int64_t position) {
        if (!ShouldGoOn(keepGoing)) return false;
        flow.Block(block, position);
        if (progress) progress(ReportProgress{ReportProgress::Step::Layout, flow.PagesOpened(), 0});
        return true;
    });
    if (!read) return std::nullopt;
    index.starts.shrink_to_fit();
    return index;
}

std::optional<ROLaidOutPage> LayOutPage(const ROPrintSource& source, const ROPageIndex& index, int page,
                                        const wxString& header) {
    if (page < 1 || page > static_cast<int>(index.starts.size())) return ROLaidOutPage();
    const ROPageStart& start = index.starts[page - 1];
    ColumnFlow flow(index.metrics, page, page);
    flow.ResumeBefore(page);
    bool first = true;
    bool complete = false;
    const bool read = source.ReadBlocks(start.block, [&](const ROPrintModel& block, std::int64_t position) {
        complete = !(first ? flow.Block(block, position, start.line, start.row) : flow.Block(block, position));
        first = false;
        return !complete;
    });
    if (!read && !complete) return std::nullopt;
    ROLaidOutPage laidOut = flow.KeptPages().empty() ? ROLaidOutPage() : std::move(flow.KeptPages().front());
    AddFooterAndHeader(laidOut, page, index.PageCount(), index.metrics, header);
    return laidOut;
}

ROPageLayout LayoutPrintModel(const ROPrintModel& model, const wxString& header,
                              const ROPageArea& area, bool twoColumns, const ROTextMeasure& measure) {
    const ROLayoutMetrics metrics = MeasureLayout(measure, area, twoColumns, header);
    ROPageLayout layout;
    layout.columns = metrics.columns;
    layout.fontSize = metrics.fontSize;
    layout.lineHeight = metrics.lineHeight;
    ColumnFlow flow(metrics, 1, std::numeric_limits<int>::max());
    flow.Block(model, 0);
    layout.pages = std::move(flow.KeptPages());
    if (layout.pages.empty()) {
        layout.pages.emplace_back();  // an empty report: one page with nothing on it
        return layout;
    }
    const int pageCount = static_cast<int>(layout.pages.size());
    for (int page = 1; page <= pageCount; ++page) {
        AddFooterAndHeader(layout.pages[page - 1], page, pageCount, metrics, header);
    }
    return layout;
}
