// Build date: the embedded text in the compiler's __DATE__ form, turned into an ISO date.
#include "ui/build_date.h"

#include <wx/tokenzr.h>

#include "ui/embedded_data.h"

namespace {

int MonthNumber(const wxString& token) {
    static const wchar_t* const kEnglish[12] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                                L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};
    static const wchar_t* const kPolish[12] = {L"STY", L"LUT", L"MAR", L"KWI", L"MAJ", L"CZE",
                                               L"LIP", L"SIE", L"WRZ", L"PAŹ", L"LIS", L"GRU"};
    const wxString upper = token.Upper();
    for (int i = 0; i < 12; ++i) {
        if (upper == kEnglish[i] || upper == kPolish[i]) return i + 1;
    }
    return 0;
}

long Number(const wxString& token) {
    long value = 0;
    return token.ToLong(&value) ? value : 0;
}

}  // namespace

wxString BuildDateFromText(const wxString& text) {
    wxStringTokenizer tokens(text, " ");
    const wxString month = tokens.GetNextToken();
    const wxString day = tokens.GetNextToken();
    const wxString year = tokens.GetNextToken();
    return wxString::Format("%04ld-%02d-%02ld", Number(year), MonthNumber(month), Number(day));
}

wxString GetBuildDate() {
    return BuildDateFromText(wxString::FromAscii(kBuildDateText));
}
