// The name tables of document types and report subtypes. "Raport dobowy" names both document
// type 3 and report subtype 0; each look-up searches its own table.
#include "medium/doc_type_names.h"

#include "medium/cache_rows.h"

namespace {

wxArrayString NamesInKeyOrder(const std::map<int, wxString>& names) {
    wxArrayString result;
    for (const auto& entry : names) {
        result.Add(entry.second);
    }
    return result;
}

wxString NameOf(const std::map<int, wxString>& names, int code) {
    const auto found = names.find(code);
    return found == names.end() ? wxString() : found->second;
}

int CodeOf(const std::map<int, wxString>& names, const wxString& name) {
    for (const auto& entry : names) {
        if (entry.second == name) {
            return entry.first;
        }
    }
    return -1;
}

}  // namespace

ZDVDocTypeNames::ZDVDocTypeNames()
    : m_typeNames{{0, wxString::FromUTF8("Dok. administracyjny")},
                  {1, wxString::FromUTF8("Paragon fiskalny")},
                  {2, wxString::FromUTF8("Faktura VAT")},
                  {3, wxString::FromUTF8("Raport dobowy")}},
      m_subtypeNames{{ReportDaily, wxString::FromUTF8("Raport dobowy")},
                     {ReportVatRateChange, wxString::FromUTF8("Zmiana stawek")},
                     {ReportRamReset, wxString::FromUTF8("Zerowanie RAM")},
                     {ReportCurrencyChange, wxString::FromUTF8("Zmiana waluty ewidencyjnej")}} {}

wxArrayString ZDVDocTypeNames::GetDocumentTypeNames() const { return NamesInKeyOrder(m_typeNames); }

wxArrayString ZDVDocTypeNames::GetDocumentSubtypeNames() const { return NamesInKeyOrder(m_subtypeNames); }

wxString ZDVDocTypeNames::GetTypeName(int code) const { return NameOf(m_typeNames, code); }

wxString ZDVDocTypeNames::GetSubtypeName(int code) const { return NameOf(m_subtypeNames, code); }

int ZDVDocTypeNames::GetIdByTypeName(const wxString& name) const { return CodeOf(m_typeNames, name); }

int ZDVDocTypeNames::GetIdBySubtypeName(const wxString& name) const { return CodeOf(m_subtypeNames, name); }
