#pragma once
// ZDVAboutMain: "O programie". Shows the brand, the version with its build number and build date, a
// digest of each configured medium key (or "brak" for a key that is not configured) and the built-in
// logo. Shown modally by the main window; "Zamknij" closes it.

#include <vector>

#include "medium/medium_keys.h"
#include "ui/about_main.h"

class ZDVAboutMain : public AboutMain {
public:
    // Version and brand of the running application (empty when another application runs).
    explicit ZDVAboutMain(wxWindow* parent);
    ZDVAboutMain(wxWindow* parent, const wxString& version, const wxString& brand);

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnCloseButton(wxCommandEvent& event) override;

private:
    wxString m_version;
    wxString m_brand;
};

// "Skrót Klucza: " followed by, for key 1 and then key 2, the bytes 0, 2, ..., 18 of the SHA-1 of the
// key's modulus as upper-case hexadecimal (twenty characters), the two separated by "\n"; "brak" in
// place of a key that `keys` does not hold.
wxString AboutKeyDigests(const std::vector<MediumPublicKey>& keys);

// "Wersja: <version> (Build 1859, <build date>)"; an empty version shows as 2.22.
wxString AboutVersionLine(const wxString& version, const wxString& buildDate);
