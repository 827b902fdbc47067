// Plain report lines made as they are read, and read block by block as print models.
#include "reports/lines_source.h"

#include <utility>

#include "reports/print_model.h"

namespace {

constexpr std::size_t kBlockLines = 4096;

}  // namespace

bool ReportLines::ForEachLine(const std::function<bool(const wxString& line)>& take,
                              const ReportProgressNote& progress) const {
    for (const wxString& line : *kept) {
        if (!take(line)) return false;
    }
    wxArrayString rowLines;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (progress) {
            progress(ReportProgress{ReportProgress::Step::Rows, static_cast<std::int64_t>(row + 1),
                                    static_cast<std::int64_t>(rowCount)});
        }
        rowLines.clear();
        addRowLines(row, rowLines);
        for (const wxString& line : rowLines) {
            if (!take(line)) return false;
        }
    }
    return true;
}

ReportLines KeptLines(std::shared_ptr<const wxArrayString> lines) {
    ReportLines report;
    report.kept = std::move(lines);
    return report;
}

std::optional<bool> AnyLineWide(const ReportLines& lines, const KeepGoingCheck& keepGoing,
                                const ReportProgressNote& progress) {
    bool wide = false;
    const bool read = lines.ForEachLine(
        [&](const wxString& line) {
            if (!ShouldGoOn(keepGoing)) return false;
            bool bold = false;
            wide = PrintLineAsksForWideLayout(line, PrintLineDisplayText(line, bold));
            return !wide;
        },
        progress);
    if (!read && !wide) return std::nullopt;
    return wide;
}

bool AddReportLines(const ReportLines& lines, ROPrintSink& sink, const KeepGoingCheck& keepGoing,
                    const ReportProgressNote& progress) {
    return lines.ForEachLine(
        [&](const wxString& line) {
            if (!ShouldGoOn(keepGoing)) return false;
            sink.AddText(line);
            return true;
        },
        progress);
}

ROLinesSource::ROLinesSource(ReportLines lines, bool wide) : m_lines(std::move(lines)), m_wide(wide) {}

bool ROLinesSource::ReadBlocks(
    std::int64_t from, const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const {
    const wxArrayString& kept = *m_lines.kept;
    const std::size_t units = kept.size() + m_lines.rowCount;
    if (from < 0 || static_cast<std::size_t>(from) > units) return false;
    wxArrayString rowLines;
    auto unit = static_cast<std::size_t>(from);
    while (unit < units) {
        const std::size_t first = unit;
        ROPrintModel block;
        std::size_t added = 0;
        for (; unit < units && added < kBlockLines; ++unit) {
            if (unit < kept.size()) {
                block.AddText(kept[unit]);
                ++added;
                continue;
            }
            rowLines.clear();
            m_lines.addRowLines(unit - kept.size(), rowLines);
            for (const wxString& line : rowLines) block.AddText(line);
            added += rowLines.size();
        }
        if (!take(block, static_cast<std::int64_t>(first))) return false;
    }
    return true;
}
