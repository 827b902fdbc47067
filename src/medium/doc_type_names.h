#pragma once
// ZDVDocTypeNames: the Polish names of the document types and of the report subtypes, in code
// order, and the look-ups between codes and names that the lists and filter choices use.

#include <map>

#include <wx/arrstr.h>
#include <wx/string.h>

class ZDVDocTypeNames {
public:
    ZDVDocTypeNames();

    // The names in code order (4 each).
    wxArrayString GetDocumentTypeNames() const;
    wxArrayString GetDocumentSubtypeNames() const;

    // The name of a code; empty for a code without a name.
    wxString GetTypeName(int code) const;
    wxString GetSubtypeName(int code) const;

    // The lowest code whose name equals name exactly (case and blanks count); -1 when none does.
    int GetIdByTypeName(const wxString& name) const;
    int GetIdBySubtypeName(const wxString& name) const;

private:
    std::map<int, wxString> m_typeNames;
    std::map<int, wxString> m_subtypeNames;
};
