// The print model: report lines, breaks and pictures stored once by key, with the conversion of
// printer escape pairs into the displayed text of a line.
#include "reports/print_model.h"

#include <tuple>

#include "reports/picture_bounds.h"
#include "utils/escape_pairs.h"
#include "utils/report_lines.h"

namespace {

// Longest displayed text that still fits the narrow (40-column) layout.
constexpr size_t kNarrowLineWidth = 40;

wxString EscapePair(wxChar second) {
    wxString pair(kEscape);
    pair += second;
    return pair;
}

}  // namespace

bool operator<(const ROPrintImageKey& a, const ROPrintImageKey& b) {
    return std::tie(a.text, a.second, a.first) < std::tie(b.text, b.second, b.first);
}

bool operator==(const ROPrintImageKey& a, const ROPrintImageKey& b) {
    return a.text == b.text && a.first == b.first && a.second == b.second;
}

wxString PrintLineDisplayText(const wxString& line, bool& bold) {
    bold = false;
    if (line.find(kEscape) == wxString::npos) {
        return line;  // most lines: nothing to convert
    }
    wxString displayed = line;
    // The bold pairs mark where the double-width part starts; the last of the three found wins.
    int boldPosition = 0;
    for (const wxChar boldCode : {wxChar('W'), wxChar('B'), wxChar('E')}) {
        const wxString pair = EscapePair(boldCode);
        const int found = displayed.Find(pair);
        if (found != wxNOT_FOUND) {
            boldPosition = VisibleLength(displayed, found) + 1;
            displayed.Replace(pair, wxEmptyString);
        }
    }
    displayed = StripEscapes(displayed, true);
    bold = boldPosition > 0;
    if (bold) {
        displayed = SpaceOut(displayed, boldPosition - 1);
    }
    return displayed;
}

bool PrintLineAsksForWideLayout(const wxString& line, const wxString& displayed) {
    return displayed.length() > kNarrowLineWidth || line.Contains(kWideMark);
}

void ROPrintModel::AddText(const wxString& line) {
    bool bold = false;
    ROPrintLine& printLine = m_lines.emplace_back();
    printLine.rawText = line;
    printLine.displayText = PrintLineDisplayText(line, bold);
    if (!m_wide && PrintLineAsksForWideLayout(line, printLine.displayText)) {
        m_wide = true;
    }
}

bool ROPrintModel::AddLines(const wxArrayString& lines, const KeepGoingCheck& keepGoing) {
    for (const wxString& line : lines) {
        if (!ShouldGoOn(keepGoing)) {
            return false;
        }
        AddText(line);
    }
    return true;
}

void ROPrintModel::AddBreak() {
    ROPrintLine printLine;
    printLine.kind = ROPrintLine::kBreak;
    m_lines.push_back(std::move(printLine));
}

void ROPrintModel::AddImage(const wxImage& image, const wxString& keyText, int keyFirst,
                            int keySecond, const wxString& text, int flag) {
    // A private copy: the caller may go on drawing into its image, and model copies share ours. A
    // picture beyond the bounds is kept empty: its line prints its text.
    const bool drawable = image.IsOk() && PictureFits(image.GetWidth(), image.GetHeight());
    m_images[ROPrintImageKey{keyText, keyFirst, keySecond}] = drawable ? image.Copy() : wxImage();
    AddPictureLine(keyText, keyFirst, keySecond, text, flag);
}

void ROPrintModel::AddImageRef(const wxString& keyText, int keyFirst, int keySecond,
                               const wxString& text, int flag) {
    AddPictureLine(keyText, keyFirst, keySecond, text, flag);
}

void ROPrintModel::Clear() {
    m_wide = false;
    m_lines.clear();
    m_images.clear();
}

bool ROPrintModel::HasImage(const wxString& keyText, int keyFirst, int keySecond) const {
    return m_images.count(ROPrintImageKey{keyText, keyFirst, keySecond}) != 0;
}

const wxImage* ROPrintModel::FindImage(const ROPrintLine& line) const {
    if (!line.IsPicture()) {
        return nullptr;
    }
    const auto found = m_images.find(line.key);
    if (found == m_images.end() || !found->second.IsOk() ||
        !PictureFits(found->second.GetWidth(), found->second.GetHeight())) {
        return nullptr;
    }
    return &found->second;
}

bool ROPrintModel::BlockHasWidePrint(std::size_t index) const {
    if (index >= m_lines.size()) {
        return false;
    }
    const auto holdsWidePair = [&](const ROPrintLine& line) {
        return line.kind == ROPrintLine::kText && line.rawText.Contains(kWideMark);
    };
    for (std::size_t i = index + 1; i-- > 0 && !m_lines[i].IsBreak();) {
        if (holdsWidePair(m_lines[i])) {
            return true;
        }
    }
    for (std::size_t i = index + 1; i < m_lines.size() && !m_lines[i].IsBreak(); ++i) {
        if (holdsWidePair(m_lines[i])) {
            return true;
        }
    }
    return false;
}

void ROPrintModel::AddPictureLine(const wxString& keyText, int keyFirst, int keySecond,
                                  const wxString& text, int flag) {
    ROPrintLine printLine;
    printLine.flag = flag & 1;
    printLine.rawText = text;
    printLine.displayText = text;
    printLine.key = ROPrintImageKey{keyText, keyFirst, keySecond};
    m_lines.push_back(std::move(printLine));
}
