// Recording wxWidgets log messages for tests.
#include "support/log_capture.h"

LogCapture::LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}

LogCapture::~LogCapture() { wxLog::SetActiveTarget(m_previous); }

bool LogCapture::Has(wxLogLevel level, const wxString& prefix, const wxString& function) const {
    for (const Entry& entry : m_entries) {
        if (entry.level == level && entry.text.StartsWith(prefix) && entry.function == function) {
            return true;
        }
    }
    return false;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
    m_entries.push_back({level, msg, wxString(info.func)});
}
