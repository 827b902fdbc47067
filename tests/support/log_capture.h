#pragma once
// LogCapture: while it lives, wxWidgets log messages of the current thread are recorded here
// (level, text and the function given as location) instead of being printed.

#include <vector>

#include <wx/log.h>

class LogCapture : public wxLog {
public:
    struct Entry {
        wxLogLevel level;
        wxString text;
        wxString function;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    // True when some entry of level has text starting with prefix and location function.
    bool Has(wxLogLevel level, const wxString& prefix, const wxString& function) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    std::vector<Entry> m_entries;
};
