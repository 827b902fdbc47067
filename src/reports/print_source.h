#pragma once
// How a report's print lines travel without being held all at once. A report builder adds its lines
// to a ROPrintSink: a print model in memory (the print preview, small reports, the tests) or a spool
// on disk (report files of any size). The writers and the printout read a ROPrintSource block by
// block, a block being the lines up to the next break between documents, which is all a picture's
// size depends on, or a few thousand lines of a block without pictures (a listing has no breaks);
// the printout goes back to the block a page starts in by its position.

#include <cstdint>
#include <functional>

#include <wx/string.h>

class ROPrintModel;
class wxImage;

// Where a report builder puts its lines; the operations mean what ROPrintModel's do.
class ROPrintSink {
public:
    virtual ~ROPrintSink() = default;

    virtual void AddText(const wxString& line) = 0;
    virtual void AddBreak() = 0;
    virtual void AddImage(const wxImage& image, const wxString& keyText, int keyFirst, int keySecond,
                          const wxString& text, int flag) = 0;
    virtual void AddImageRef(const wxString& keyText, int keyFirst, int keySecond, const wxString& text,
                             int flag) = 0;
    virtual bool HasImage(const wxString& keyText, int keyFirst, int keySecond) const = 0;
    // True once a line asked for the wide (56-column) layout.
    virtual bool IsWide() const = 0;
};

// What the writers read: a finished report, block by block.
class ROPrintSource {
public:
    virtual ~ROPrintSource() = default;

    // The report needs the wide (56-column) layout.
    virtual bool IsWide() const = 0;
    // Hands the report to take in order, from the block at position `from` (0: the first; else a
    // position that take was handed) to the last, in print models of at most a few thousand lines
    // unless they hold pictures, each ending with a break line, the report's last line or where
    // the bound cut it, and holding the pictures its lines show, each with its position;
    // stops as soon as take answers false. False when stopped so or when the lines cannot be read
    // back.
    virtual bool ReadBlocks(
        std::int64_t from, const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const = 0;

    // Every block from the first, without positions.
    bool ForEachBlock(const std::function<bool(const ROPrintModel& block)>& take) const {
        return ReadBlocks(0, [&take](const ROPrintModel& block, std::int64_t) { return take(block); });
    }
};
