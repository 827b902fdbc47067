#pragma once
// A report of plain lines (the listings, the periodic report) and its reading as a print source by
// the PDF writer and the printout, a few thousand lines per block. The lines are made as they are
// read: a few kept lines first (a heading, or a whole short report), then the rows of the caller's
// data, each giving its lines on demand, so that a listing of millions of sale lines is never held
// as text. The lines hold no picture, so the blocks need not follow breaks; a block's position is
// the index of its first kept line or row, kept lines counted first.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <wx/arrstr.h>

#include "utils/keep_going.h"
#include "reports/print_source.h"
#include "reports/report_progress.h"

struct ReportLines {
    std::shared_ptr<const wxArrayString> kept = std::make_shared<const wxArrayString>();  // never null
    std::size_t rowCount = 0;
    // Appends the lines of row `row` (below rowCount); reads whatever data the caller keeps alive for
    // as long as the lines are read.
    std::function<void(std::size_t row, wxArrayString& lines)> addRowLines;

    // Hands every line to take in order, the kept ones first; false as soon as take answers false.
    // progress hears of each row before its lines are made (ReportProgress::Step::Rows).
    bool ForEachLine(const std::function<bool(const wxString& line)>& take,
                     const ReportProgressNote& progress = {}) const;
};

// The lines of a report made whole beforehand; no rows.
ReportLines KeptLines(std::shared_ptr<const wxArrayString> lines);

// True when a line asks for the wide layout (ESC "!" or more than 40 characters shown); none when
// keepGoing, asked before each line, said stop. progress as for ForEachLine.
std::optional<bool> AnyLineWide(const ReportLines& lines, const KeepGoingCheck& keepGoing = {},
                                const ReportProgressNote& progress = {});

// Adds every line to sink in order, asking keepGoing before each; false when it said stop.
// progress as for ForEachLine.
bool AddReportLines(const ReportLines& lines, ROPrintSink& sink, const KeepGoingCheck& keepGoing = {},
                    const ReportProgressNote& progress = {});

class ROLinesSource : public ROPrintSource {
public:
    // Reads lines; wide as the report's wide flag.
    ROLinesSource(ReportLines lines, bool wide);

    bool IsWide() const override { return m_wide; }
    bool ReadBlocks(std::int64_t from,
                    const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const override;

private:
    ReportLines m_lines;
    bool m_wide;
};
