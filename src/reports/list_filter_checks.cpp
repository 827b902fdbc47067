// The date-order check, the large-list question and the query-error message of the list filters.
#include "reports/list_filter_checks.h"

#include <wx/defs.h>

#include "reports/report_host.h"

bool CheckDateOrder(const wxDateTime& first, const wxDateTime& last, ReportHost& host) {
    if (first.IsValid() && last.IsValid() && first.IsLaterThan(last)) {
        host.ShowMessage(wxString::FromUTF8("Błędna kolejność daty początkowej i końcowej"),
                         wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

wxString LargeListQuestion(std::int64_t count) {
    return wxString::FromUTF8("UWAGA: Całkowita ilość pozycji do pokazania przekracza 100000. Czy na pewno wykonać "
                              "tę operację (może trwać bardzo długo)! Jeśli chcesz tylko wykonać raport użyj "
                              "klawisza Raportuj bez wcześniejszego podglądu. Ilość pozycji: ") +
           wxString::Format("%lld", static_cast<long long>(count));
}

void ShowQueryError(ReportHost& host, int result) {
    host.ShowMessage(wxString::Format(wxString::FromUTF8("Błąd pobierania danych - kod: %d. "), result),
                     wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
}
