// Fixed-width report lines built on the shared line helpers (centring, justification, rules).
#include "reports/report_text_builder.h"

#include "utils/report_lines.h"

void reportTextBuilder::AddCentred(const wxString& text) {
    m_lines.Add(CentreText(text, m_width));
}

void reportTextBuilder::AddLabelValue(const wxString& label, const wxString& value) {
    const wxString joined = JustifyPair(label, value, m_width);
    if (static_cast<int>(joined.length()) <= m_width) {
        m_lines.Add(joined);
        return;
    }
    m_lines.Add(JustifyPair(label, wxString(), m_width));
    m_lines.Add(JustifyPair(wxString(), value, m_width));
}

void reportTextBuilder::AddLine(const wxString& text, bool /*marked*/) {
    m_lines.Add(text);
}

void reportTextBuilder::AddSeparator(bool force) {
    const wxString separator = SeparatorLine(m_width);
    if (force || m_lines.IsEmpty() || m_lines.Last() != separator) {
        m_lines.Add(separator);
    }
}

void reportTextBuilder::Append(const reportTextBuilder& other, bool /*marked*/) {
    wxArrayString joined = other.m_lines;
    const wxString separator = SeparatorLine(m_width);
    if (!m_lines.IsEmpty() && !joined.IsEmpty() && joined.Last() == separator &&
        m_lines[0] == separator) {
        joined.RemoveAt(joined.size() - 1);
    }
    AppendLines(joined, m_lines);
    m_lines = std::move(joined);
}

void reportTextBuilder::CopyLines(wxArrayString& lines) const {
    AppendLines(lines, m_lines);
}
