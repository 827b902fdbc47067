#pragma once
// The content of one report on its way to an output (printout, text file, PDF file): an ordered list
// of lines - printed text lines, pictures and breaks between documents - the pictures stored once
// under a key, and the wide flag that asks for the 56-column layout. Adding a text line converts the
// cash register's printer escape pairs: they are removed, and bold parts (ESC "W", "B", "E") are
// spread out with blanks so that the text looks like the printed double-width letters.
// A report holds from a few dozen to some hundred thousand lines and a handful of distinct pictures.

#include <cstddef>
#include <map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/image.h>
#include <wx/string.h>

#include "utils/keep_going.h"
#include "reports/print_source.h"

// Names one stored picture. The report that adds the picture chooses the key; the model only
// compares keys: by the text, then by the second number, then by the first number.
struct ROPrintImageKey {
    wxString text;   // empty: the line is no picture line
    int first = 0;
    int second = 0;
};

bool operator<(const ROPrintImageKey& a, const ROPrintImageKey& b);
bool operator==(const ROPrintImageKey& a, const ROPrintImageKey& b);

struct ROPrintLine {
    static constexpr int kText = 0;   // a text line or a picture line
    static constexpr int kBreak = 1;  // a break between two documents; no text

    int kind = kText;
    int flag = 0;          // picture lines: 1 keeps the picture at its own pixel size (barcodes)
    wxString rawText;      // text lines: the line as added, escape pairs included;
                           // picture lines: the text that stands for the picture
    wxString displayText;  // text lines: without escape pairs, bold parts spaced; pictures: = rawText
    ROPrintImageKey key;   // text and break lines: empty text, numbers 0

    // A picture line is a kind-0 line with a non-empty key text; readers tell them apart by that alone.
    bool IsPicture() const { return kind == kText && !key.text.empty(); }
    bool IsText() const { return kind == kText && key.text.empty(); }
    bool IsBreak() const { return kind == kBreak; }
};

// The displayed text of a printed line: every escape pair removed and, when the line holds ESC "W",
// ESC "B" or ESC "E" (the last of these three found wins), the text after the pair's first visible
// position spaced out; bold tells whether one of the three was there.
wxString PrintLineDisplayText(const wxString& line, bool& bold);
// True when a printed line needs the wide (56-column) layout: it holds ESC "!" or its displayed
// text is longer than 40 characters.
bool PrintLineAsksForWideLayout(const wxString& line, const wxString& displayed);

// Value type: copies are independent (the printout keeps its own copy). Stored pictures are never
// changed after they are added, so copies may share their pixel data safely. As a source the
// whole model is one block.
class ROPrintModel : public ROPrintSink, public ROPrintSource {
public:
    // Appends a text line. The displayed text loses every escape pair; when the line holds ESC "W",
    // ESC "B" or ESC "E" (the last of these three found wins) the text after the pair's first
    // visible position is spaced out. ESC "!" anywhere, or a displayed text over 40 characters,
    // sets the wide flag for good.
    void AddText(const wxString& line) override;
    // AddText for every line, in order, asking keepGoing before each; false when it said stop
    // (the lines before stay added).
    bool AddLines(const wxArrayString& lines, const KeepGoingCheck& keepGoing = {});
    // Appends a break line (kind 1, empty texts and key).
    void AddBreak() override;
    // Stores the picture under the key (replacing a picture stored under an equal key) and appends
    // a picture line with the given text; only the lowest bit of flag is kept. The caller passes a
    // non-empty key text: with an empty one the line reads as a text line.
    void AddImage(const wxImage& image, const wxString& keyText, int keyFirst, int keySecond,
                  const wxString& text, int flag) override;
    // Appends a picture line for a picture that an earlier AddImage stored (see HasImage).
    void AddImageRef(const wxString& keyText, int keyFirst, int keySecond, const wxString& text,
                     int flag) override;
    bool HasImage(const wxString& keyText, int keyFirst, int keySecond) const override;
    // Empties the model as if new; the room its lines took is kept for the next ones.
    void Clear();

    bool IsWide() const override { return m_wide; }
    bool ReadBlocks(std::int64_t from,
                    const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const override {
        return from != 0 || take(*this, 0);
    }
    const std::vector<ROPrintLine>& Lines() const { return m_lines; }
    const std::map<ROPrintImageKey, wxImage>& Images() const { return m_images; }

    // The picture of a picture line; null when the line is no picture line, when no picture is
    // stored under its key, or when the stored picture is empty or beyond the picture bounds
    // (picture_bounds.h): such a line prints its text.
    const wxImage* FindImage(const ROPrintLine& line) const;

    // True when a kind-0 line of the block around line index - back to the nearest break line or
    // the first line, forward to the nearest break line or the last line - holds ESC "!" in its raw
    // text: pictures of such a block are sized against the wide (56-column) line.
    bool BlockHasWidePrint(std::size_t index) const;

private:
    void AddPictureLine(const wxString& keyText, int keyFirst, int keySecond, const wxString& text,
                        int flag);

    bool m_wide = false;
    std::vector<ROPrintLine> m_lines;
    std::map<ROPrintImageKey, wxImage> m_images;
};
