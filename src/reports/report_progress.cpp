// The texts of report progress.
#include "reports/report_progress.h"

namespace {

wxString Grouped(std::int64_t number) {
    const wxString digits = wxString::Format("%lld", static_cast<long long>(number < 0 ? -number : number));
    wxString grouped;
    for (size_t i = 0; i < digits.length(); ++i) {
        if (i > 0 && (digits.length() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return number < 0 ? "-" + grouped : grouped;
}

}  // namespace

wxString ReportProgressText(const ReportProgress& progress) {
    switch (progress.step) {
        case ReportProgress::Step::Documents:
            return "Dokument " + Grouped(progress.done) + " z " + Grouped(progress.total);
        case ReportProgress::Step::Layout:
            return "Liczenie stron: " + Grouped(progress.done);
        case ReportProgress::Step::Pages:
            return "Strona " + Grouped(progress.done) + " z " + Grouped(progress.total);
        case ReportProgress::Step::Rows:
            return "Pozycja " + Grouped(progress.done) + " z " + Grouped(progress.total);
    }
    return wxString();
}
