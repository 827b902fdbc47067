// Fixed-width report line helpers (centring, justification, separators, spacing out).
#include "utils/report_lines.h"

#include "utils/line_matches.h"

wxChar VatRateLetter(int slot) { return static_cast<wxChar>('A' + slot); }

wxArrayString& AppendLines(wxArrayString& target, const wxArrayString& source) {
    for (const wxString& line : source) {
        target.Add(line);
    }
    return target;
}

wxString JoinLines(const wxArrayString& lines) {
    wxString joined;
    for (const wxString& line : lines) {
        joined << line << '\n';
    }
    return joined;
}

wxString Centre40(const wxString& text) { return CentreText(text, 40); }

wxString CentreText(const wxString& text, int width) {
    const int length = static_cast<int>(text.length());
    if (length >= width) {
        return text;
    }
    return wxString(' ', (width - length) / 2) + text;
}

wxString JustifyPair(const wxString& label, const wxString& value, int width) {
    const int labelLength = static_cast<int>(label.length());
    const int valueLength = static_cast<int>(value.length());
    if (labelLength + valueLength + 1 < width) {
        return label + wxString(' ', width - labelLength - valueLength) + value;
    }
    if (!value.empty()) {
        return label + " " + value;
    }
    return label;
}

wxString SeparatorLine(int width) {
    wxString line;
    for (int i = 0; i < width / 2; ++i) {
        line << "- ";
    }
    return line;
}

void AddSeparatorLine(wxArrayString& lines, int width) { lines.Add(SeparatorLine(width)); }

int CountNonSeparatorLines(const wxArrayString& lines) {
    int count = 0;
    for (const wxString& line : lines) {
        if (!LineMatches("^- - - - - -.*", line)) {
            ++count;
        }
    }
    return count;
}

wxString SpaceOut(const wxString& text, int n) {
    if (n < 0) {
        n = 0;
    }
    if (text.length() <= static_cast<size_t>(n)) {
        return text;
    }
    wxString spaced = text.Left(n);
    for (size_t i = n; i < text.length(); ++i) {
        spaced << text[i] << ' ';
    }
    return spaced;
}

wxArrayString WrapLine(const wxString& text, int width) {
    const size_t columns = width < 1 ? 1 : static_cast<size_t>(width);
    wxArrayString pieces;
    size_t start = 0;
    while (text.length() - start > columns) {
        // A blank right after a full piece is a cut too; one at the piece's start is not.
        size_t cut = start + columns;
        while (cut > start && text[cut] != ' ') --cut;
        if (cut == start) {
            pieces.Add(text.substr(start, columns));
            start += columns;
        } else {
            pieces.Add(text.substr(start, cut - start));
            start = cut + 1;
        }
    }
    if (start < text.length() || pieces.empty()) pieces.Add(text.substr(start));
    return pieces;
}
