#pragma once
// reportTextBuilder: collects the lines of a fixed-width text report laid out like the cash
// register's own printouts (40 characters, or 56 for wide printouts): centred titles, label and
// value pairs, rules of "- " pairs that never double, and the joining of two builders.

#include <wx/arrstr.h>
#include <wx/string.h>

class reportTextBuilder {
public:
    reportTextBuilder() = default;

    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }

    // Adds text preceded by (width - length) / 2 blanks; a text as wide as the line or wider
    // is added unchanged.
    void AddCentred(const wxString& text);

    // Label at the left, value ending at the right edge; when both do not fit one line, the
    // label on one line and the value right-aligned on the next.
    void AddLabelValue(const wxString& label, const wxString& value);

    // Adds text unchanged. The flag is kept for callers that mark lines; it changes nothing.
    void AddLine(const wxString& text, bool marked = false);

    // Adds the separator line unless the last line already is one; force, or no lines yet,
    // always adds it.
    void AddSeparator(bool force = false);

    // Puts other's lines in front of this builder's lines; where other ends and this builder
    // starts with the separator line, only one of the two remains.
    void Append(const reportTextBuilder& other, bool marked = false);

    // Appends every line to lines, in order.
    void CopyLines(wxArrayString& lines) const;

    const wxArrayString& GetLines() const { return m_lines; }

private:
    wxArrayString m_lines;
    int m_width = 40;  // characters per line
};
