// Output modes and the file output shared by every report.
#include "reports/report_output.h"

#include <wx/defs.h>
#include <wx/arrstr.h>
#include <wx/filename.h>

#include "reports/print_model.h"
#include "reports/report_files.h"
#include "reports/report_host.h"

const wxString kPdfFirstReportFilter = "Pliki PDF (*.pdf)|*.pdf|Pliki tekstowe (*.txt)|*.txt";
const wxString kTextFirstReportFilter = "Pliki tekstowe (*.txt)|*.txt|Pliki PDF (*.pdf)|*.pdf";

namespace {

// Tells the user the outcome of a write. The writers replace a file only once the new one is
// complete, so a failure or a stop over an existing file leaves it untouched.
bool ReportSaved(bool written, const wxString& fileName, bool existed, ReportHost& host) {
    if (written) {
        host.ShowMessage(wxString::FromUTF8("Plik zapisany: ") + fileName + ".", "Informacja",
                         wxOK | wxICON_INFORMATION);
    } else if (!host.KeepGoing()) {
        ReportFileStopped(fileName, existed, host);
    } else if (wxFileName::Exists(fileName)) {
        host.ShowMessage(wxString::FromUTF8("Nie można zapisać pliku - brak dostępu"), wxString::FromUTF8("Błąd"),
                         wxOK | wxICON_ERROR);
    } else {
        host.ShowMessage(wxString::FromUTF8("Nie można zapisać pliku - nie można utworzyć pliku"),
                         wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
    }
    return written;
}

}  // namespace

void ReportFileStopped(const wxString& fileName, bool existed, ReportHost& host) {
    host.ShowMessage(wxString::FromUTF8("Zapis raportu przerwany przez użytkownika: plik ") + fileName +
                         wxString::FromUTF8(existed ? " pozostał bez zmian." : " nie został zapisany."),
                     "Informacja", wxOK | wxICON_INFORMATION);
}

int ReportOutputModeForDialogResult(int dialogResult) {
    switch (dialogResult) {
        case 1000:
            return ReportOutputFile;
        case 1001:
            return ReportOutputPrint;
        case 1002:
            return ReportOutputPreview;
        default:
            return ReportOutputCancelled;
    }
}

bool IsPdfFileName(const wxString& fileName) {
    return wxFileName(fileName).GetExt().Upper() == "PDF";
}

wxString WithFilterExtension(const wxString& fileName, const wxString& wildcard, int filterIndex) {
    if (wxFileName(fileName).HasExt()) return fileName;
    // The wildcard alternates descriptions and patterns; a pattern "*.pdf" gives ".pdf".
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    const size_t pattern = 2 * static_cast<size_t>(filterIndex) + 1;
    if (filterIndex < 0 || pattern >= parts.size() || !parts[pattern].StartsWith("*.")) return fileName;
    const wxString extension = parts[pattern].Mid(2).BeforeFirst(';');
    if (extension.empty() || extension.find_first_of("*?") != wxString::npos) return fileName;
    return fileName + "." + extension;
}

bool SaveReportFile(const ROPrintSource& source, const wxString& fileName, const wxString& title, ReportHost& host,
                    const wxString& fontDescription) {
    const bool existed = wxFileName::Exists(fileName);
    const KeepGoingCheck keepGoing = KeepGoingOf(host);
    const bool written = IsPdfFileName(fileName)
                             ? SaveModelAsPdf(source, fileName, title, fontDescription, keepGoing, ProgressOf(host))
                             : SaveModelAsText(source, fileName, keepGoing);
    return ReportSaved(written, fileName, existed, host);
}

bool SaveReportFile(const ReportLines& lines, const wxString& fileName, const wxString& title, bool wide,
                    ReportHost& host, const wxString& fontDescription) {
    const bool existed = wxFileName::Exists(fileName);
    const KeepGoingCheck keepGoing = KeepGoingOf(host);
    const bool written = IsPdfFileName(fileName)
                             ? SaveLinesAsPdf(lines, fileName, title, wide, fontDescription, keepGoing,
                                              ProgressOf(host))
                             : SaveLinesAsText(lines, fileName, keepGoing, ProgressOf(host));
    return ReportSaved(written, fileName, existed, host);
}

bool SaveLinesReportFile(const std::function<std::optional<LinesReport>(ReportHost& host)>& build,
                         const wxString& fileName, ReportHost& host, const wxString& fontDescription) {
    const bool existed = wxFileName::Exists(fileName);
    const std::optional<LinesReport> report = build(host);
    if (!report) {
        if (!host.KeepGoing()) ReportFileStopped(fileName, existed, host);
        return false;
    }
    return SaveReportFile(report->lines, fileName, report->title, report->wide, host, fontDescription);
}
