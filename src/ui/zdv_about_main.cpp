// ZDVAboutMain: fills the about box when it opens; the key digests come from the medium keys setting.
#include "ui/zdv_about_main.h"

#include <wx/intl.h>

#include "medium/sha1_digest.h"
#include "ui/build_date.h"
#include "ui/builtin_images.h"
#include "ui/varnex_zdv_app.h"

namespace {

constexpr int kBuildNumber = 1859;

// Hashes the key's modulus with SHA-1 and writes every second byte of the digest as two upper-case
// hex digits, so a 20-byte digest gives 20 characters.
wxString KeyDigest(const MediumPublicKey& key) {
    Sha1Digest sha1;
    sha1.Update(key.modulus.data(), key.modulus.size());
    const Sha1Digest::Value digest = sha1.Finish();
    wxString text;
    for (size_t i = 0; i < digest.size(); i += 2) text += wxString::Format("%02X", digest[i]);
    return text;
}

wxString RunningAppVersion() {
    const VarnexZDVApp* app = RunningZDVApp();
    return app != nullptr ? app->m_version : wxString();
}

wxString RunningAppBrand() {
    const VarnexZDVApp* app = RunningZDVApp();
    return app != nullptr ? app->m_brand : wxString();
}

}  // namespace

wxString AboutKeyDigests(const std::vector<MediumPublicKey>& keys) {
    wxString text = wxString::FromUTF8("Skrót Klucza: ");
    // Always two lines, one per key slot: with one key the text is its digest, then "\n", then
    // "brak"; keys past the second are not shown.
    for (size_t i = 0; i < 2; ++i) {
        if (i > 0) text += "\n";
        text += i < keys.size() ? KeyDigest(keys[i]) : wxString("brak");
    }
    return text;
}

wxString AboutVersionLine(const wxString& version, const wxString& buildDate) {
    // With no version the line is built from fixed numbers: "%d.%d%d" with 2, 2, 2 gives "Wersja:
    // 2.22 (Build 1859, ", and the build date and ")" follow.
    const wxString start = version.empty() ? wxString::Format("Wersja: %d.%d%d (Build %d, ", 2, 2, 2, kBuildNumber)
                                           : "Wersja: " + version + wxString::Format(" (Build %d, ", kBuildNumber);
    return start + buildDate + ")";
}

// When the running application is not a VarnexZDVApp (tests), version and brand are empty, so the
// fixed version line and the designed caption are shown.
ZDVAboutMain::ZDVAboutMain(wxWindow* parent) : ZDVAboutMain(parent, RunningAppVersion(), RunningAppBrand()) {}

ZDVAboutMain::ZDVAboutMain(wxWindow* parent, const wxString& version, const wxString& brand)
    : AboutMain(parent, kIdAboutMain, wxGetTranslation("O programie"), wxDefaultPosition, wxSize(446, 278),
                wxCAPTION | wxSTAY_ON_TOP),
      m_version(version),
      m_brand(brand) {}

void ZDVAboutMain::OnInitDialog(wxInitDialogEvent&) {
    const auto keys = MediumKeys::Current();
    m_information->SetValue(wxString::FromUTF8("Program do odczytu i analizy nośników kopii elektronicznej\n") +
                            AboutKeyDigests(keys != nullptr ? *keys : std::vector<MediumPublicKey>()));
    m_description->SetLabel(AboutVersionLine(m_version, GetBuildDate()));
    // An empty brand leaves the caption the dialog was designed with.
    if (!m_brand.empty()) m_caption->SetLabel(m_brand + " ARCHIWUM");

    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // When the resource is missing or its PNG does not decode, the logo control keeps its designed
    // bitmap.
    if (LoadRcdataResource("logo", &data, &size)) {
        const wxBitmap logo = BitmapFromPngData(data, size);
        if (logo.IsOk()) m_logo->SetBitmap(logo);
    }
    // The logo and the new texts change the controls' best sizes.
    Layout();
}

void ZDVAboutMain::OnCloseButton(wxCommandEvent&) {
    Close();
}
