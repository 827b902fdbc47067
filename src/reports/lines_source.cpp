// Plain report lines read block by block as print models.
#include "reports/lines_source.h"

#include <algorithm>

#include "reports/print_model.h"

namespace {

constexpr std::size_t kBlockLines = 4096;

}  // namespace

ROLinesSource::ROLinesSource(std::shared_ptr<const wxArrayString> lines, bool wide)
    : m_lines(std::move(lines)), m_wide(wide) {}

std::optional<bool> ROLinesSource::AnyLineWide(const wxArrayString& lines, const KeepGoingCheck& keepGoing) {
    for (const wxString& line : lines) {
        if (!ShouldGoOn(keepGoing)) return std::nullopt;
        bool bold = false;
        if (PrintLineAsksForWideLayout(line, PrintLineDisplayText(line, bold))) return true;
    }
    return false;
}

bool ROLinesSource::ReadBlocks(
    std::int64_t from, const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const {
    const wxArrayString& lines = *m_lines;
    if (from < 0 || static_cast<std::size_t>(from) > lines.size()) return false;
    for (auto first = static_cast<std::size_t>(from); first < lines.size(); first += kBlockLines) {
        ROPrintModel block;
        for (std::size_t i = first; i < std::min(lines.size(), first + kBlockLines); ++i) block.AddText(lines[i]);
        if (!take(block, static_cast<std::int64_t>(first))) return false;
    }
    return true;
}
