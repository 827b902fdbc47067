// Paths, connections and failure logging shared by the register and the cache operations.
#include "medium/storage_database.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

wxString CacheFolderFile(const wxString& fileName) {
    return wxString("cache") + wxFileName::GetPathSeparator() + fileName;
}

wxString RegisterFilePath() { return CacheFolderFile("registry.sq3"); }

wxString CacheFilePath(const wxString& uniqnum, const wxString& extension) {
    return CacheFolderFile(uniqnum + extension);
}

void OpenStorageDatabase(wxSQLite3Database& db, const wxString& path) {
    db.Open(path, wxString());
    db.SetBusyTimeout(kStorageBusyTimeoutMs);
}

void LogStorageWarning(const char* function, const wxString& prefix, const wxString& detail) {
    wxLogger(wxLOG_Warning, "storage", 0, function, wxLOG_COMPONENT).Log("%s", prefix + detail);
}
