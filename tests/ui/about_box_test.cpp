// Tests of the about box: the key digests (bytes 0, 2, ..., 18 of the SHA-1 of each modulus), "brak"
// for a key that is not configured, the version line with the build date, the brand caption, the
// logo; and the build date's conversion from the compiler's form.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/image.h>
#include <wx/regex.h>
#include <wx/statbmp.h>

#include "medium/medium_keys.h"
#include "support/medium_signing_keys.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"
#include "ui/build_date.h"
#include "ui/dialog_checks.h"
#include "ui/embedded_data.h"
#include "ui/zdv_about_main.h"

namespace {

// Fills each byte i of the key's modulus with byteAt(i); a plain function pointer is enough
// because the callers pass lambdas that capture nothing.
MediumPublicKey KeyWithModulus(uint8_t (*byteAt)(size_t)) {
    MediumPublicKey key;
    for (size_t i = 0; i < key.modulus.size(); ++i) key.modulus[i] = byteAt(i);
    return key;
}

// Expected digests from Python's hashlib: sha1(bytes(64)) is C8D7D0EF0EEDFA82D2EA1AA592845B9A6D4B02B7,
// sha1(bytes(range(64))) is C6138D514FFA2135BFCE0ED0B8FAC65669917EC7; every other byte of each.
TEST(AboutBoxTest, KeyDigestsAreTheEvenBytesOfEachModulusSha1) {
    // The explicit uint8_t return type is needed: a lambda returning the literal 0 would return
    // int and would not convert to the uint8_t(*)(size_t) parameter.
    const MediumPublicKey zeros = KeyWithModulus([](size_t) -> uint8_t { return 0; });
    const MediumPublicKey counting = KeyWithModulus([](size_t i) { return static_cast<uint8_t>(i); });
    // Order matters: the first key's digest goes on the first line and the second key's on the
    // next, and a missing key shows "brak" in its place, so an empty list shows it on both lines.
    const struct {
        std::vector<MediumPublicKey> keys;
        const char* expected;
    } cases[] = {
        {{zeros, counting}, "Skrót Klucza: C8D00EFAD21A925B6D02\nC68D4F21BF0EB8C6697E"},
        {{counting, zeros}, "Skrót Klucza: C68D4F21BF0EB8C6697E\nC8D00EFAD21A925B6D02"},
        {{zeros}, "Skrót Klucza: C8D00EFAD21A925B6D02\nbrak"},
        {{}, "Skrót Klucza: brak\nbrak"},
    };
    for (const auto& c : cases) EXPECT_EQ(AboutKeyDigests(c.keys), Utf8(c.expected));
}

TEST(AboutBoxTest, VersionLine) {
    // The given version is shown unchanged, followed by the fixed build number and the date passed
    // in.
    EXPECT_EQ(AboutVersionLine("3.1", "2026-12-14"), "Wersja: 3.1 (Build 1859, 2026-12-14)");
    // An empty version falls back to 2.22.
    EXPECT_EQ(AboutVersionLine("", "2026-12-14"), "Wersja: 2.22 (Build 1859, 2026-12-14)");
}

// Each part is read on its own: an unknown month, an unreadable day or a missing field leaves only
// that part as zeros, and the rest is still converted.
TEST(BuildDateTest, CompilerDateBecomesAnIsoDate) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Dec 14 2026", "2026-12-14"},
        {"Jan  4 2027", "2027-01-04"},        // the compiler pads the day with a blank
        {"  Feb   29   2028 ", "2028-02-29"},  // runs of blanks count as one
        {"may 5 2025", "2025-05-05"},          // any case
        {"STY 1 2024", "2024-01-01"},          // Polish abbreviations
        {"Maj 3 2023", "2023-05-03"},
        {"paź 31 2024", "2024-10-31"},
        {"GRU 24 2022", "2022-12-24"},
        {"Mar 9 2020", "2020-03-09"},          // the same in both languages
        {"Foo 14 2026", "2026-00-14"},         // unknown month
        {"Dec x 2026", "2026-12-00"},          // unreadable day
        {"Dec", "0000-12-00"},                 // missing day and year
        {"", "0000-00-00"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildDateFromText(Utf8(c.text)), c.expected) << c.text;
}

TEST(BuildDateTest, TheBuildEmbedsTheCompilerForm) {
    // The embedded text must keep the shape "Mmm dd yyyy", with the tens digit of the day blank
    // below 10, and GetBuildDate must give a plausible ISO date in this century, with month 01–12
    // and day 01–31.
    EXPECT_TRUE(wxRegEx("^[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$").Matches(kBuildDateText)) << kBuildDateText;
    const wxString date = GetBuildDate();
    EXPECT_TRUE(wxRegEx("^20[0-9]{2}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$").Matches(date)) << date;
}

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reading PNG images needs wxPNGHandler registered; looking it up first keeps later tests
        // in the same process from adding a second one.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    }

    void UseKeys(size_t count) {
        // Generates `count` key pairs, writes their public halves into the test folder and makes
        // that file current; Use must report that it loaded all of them.
        const MediumSigningKeys keys = MediumSigningKeys::Generate(11, count);
        ASSERT_EQ(MediumKeys::Use(keys.WritePublicKeysFile(wxString(m_folder.Path().string()))), count);
    }

    struct Shown {
        wxString caption;
        wxString description;
        wxString information;
        wxSize logo;
        int result = 0;
    };
    // The callback runs while the dialog is modal. It reads the labels, the information text and
    // the logo size, takes a screenshot and then clicks Close, which ends the modal loop with the
    // result returned here.
    static Shown Open(const wxString& version, const wxString& brand, const std::string& screenshot) {
        DialogPtr<ZDVAboutMain> about(new ZDVAboutMain(nullptr, version, brand));
        Shown shown;
        shown.result = RunModal(*about, [&] {
            for (wxWindow* child : about->GetChildren()) {
                auto* text = dynamic_cast<wxStaticText*>(child);
                if (text == nullptr) continue;
                // The version and caption labels are picked out from the dialog's direct children
                // by their text.
                if (text->GetLabel().StartsWith("Wersja: ")) shown.description = text->GetLabel();
                if (text->GetLabel().EndsWith(" ARCHIWUM")) shown.caption = text->GetLabel();
            }
            shown.information = FindById<wxTextCtrl>(about.get(), kIdAboutInformation)->GetValue();
            const wxBitmap logo = FindById<wxStaticBitmap>(about.get(), kIdAboutLogo)->GetBitmap();
            // A bitmap that failed to load gives an empty size, so the logo check fails instead of
            // reading an invalid bitmap.
            shown.logo = logo.IsOk() ? logo.GetSize() : wxSize();
            EXPECT_TRUE(SaveScreenshot(screenshot));
            Click(FindById<wxButton>(about.get(), kIdAboutClose));
        });
        return shown;
    }

    TemporaryCurrentFolder m_folder{false};
};

TEST_F(AboutDialogTest, ShowsVersionBrandKeyDigestsAndLogo) {
    UseKeys(2);
    const Shown shown = Open("3.1", "ACME", "about-two-keys");
    EXPECT_EQ(shown.result, wxID_CANCEL) << "Zamknij closes the box";
    EXPECT_EQ(shown.caption, "ACME ARCHIWUM");
    EXPECT_EQ(shown.description, "Wersja: 3.1 (Build 1859, " + GetBuildDate() + ")");
    EXPECT_EQ(shown.information, Utf8("Program do odczytu i analizy nośników kopii elektronicznej\n") +
                                     AboutKeyDigests(*MediumKeys::Current()));
    EXPECT_TRUE(wxRegEx(Utf8("\nSkrót Klucza: [0-9A-F]{20}\n[0-9A-F]{20}$")).Matches(shown.information))
        << shown.information;
    EXPECT_EQ(shown.logo, wxSize(200, 64));
}

TEST_F(AboutDialogTest, MissingKeyShowsBrakAndEmptyVersionShows222) {
    UseKeys(1);
    const Shown shown = Open("", "", "about-one-key");
    EXPECT_EQ(shown.caption, "VARNEX ARCHIWUM") << "an empty brand leaves the form's caption";
    EXPECT_EQ(shown.description, "Wersja: 2.22 (Build 1859, " + GetBuildDate() + ")");
    EXPECT_TRUE(wxRegEx(Utf8("\nSkrót Klucza: [0-9A-F]{20}\nbrak$")).Matches(shown.information)) << shown.information;
}

TEST_F(AboutDialogTest, NoKeysFileShowsBrakTwice) {
    // Points the keys at a file that was never written, so no key is configured.
    MediumKeys::Use(wxString(m_folder.Path().string()) + "/medium-keys.pem");
    const Shown shown = Open("3.1", "VARNEX", "about-no-keys");
    EXPECT_TRUE(shown.information.EndsWith(Utf8("\nSkrót Klucza: brak\nbrak"))) << shown.information;
}

}  // namespace
