#pragma once
// ROLinesSource: a report of plain lines (the listings, the periodic report) read as a print source
// by the PDF writer and the printout, a few thousand lines per block, so that no model of the whole
// report is made. The lines hold no picture, so the blocks need not follow breaks; a block's
// position is the index of its first line.

#include <memory>
#include <optional>

#include <wx/arrstr.h>

#include "utils/keep_going.h"
#include "reports/print_source.h"

class ROLinesSource : public ROPrintSource {
public:
    // Reads lines, which it keeps alive; wide as the report's wide flag.
    ROLinesSource(std::shared_ptr<const wxArrayString> lines, bool wide);

    // True when a line asks for the wide layout (ESC "!" or more than 40 characters shown); none
    // when keepGoing, asked before each line, said stop.
    static std::optional<bool> AnyLineWide(const wxArrayString& lines, const KeepGoingCheck& keepGoing = {});

    bool IsWide() const override { return m_wide; }
    bool ReadBlocks(std::int64_t from,
                    const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const override;

private:
    std::shared_ptr<const wxArrayString> m_lines;  // never null
    bool m_wide;
};
