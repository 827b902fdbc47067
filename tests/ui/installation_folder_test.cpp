// The choice of the installation folder and the set-up of an installed program's folder, on folders
// made in a scratch folder: a package's shared files beside a program file, a user's folder, and
// folders with and without installation data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/utils.h>

#include "support/temporary_folder.h"
#include "ui/installation_folder.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a nested path like "demo/medium/varnex.dat" can be written
// in one call; the temporary stream closes at the end of the statement, so the text is on disk
// when the call returns.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Reads the whole file as one string; a file that cannot be opened gives an empty string.
std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts through UTF-8 so the expected paths are built the same way for every comparison with
// the wxString results.
wxString Wx(const fs::path& path) {
    return wxString::FromUTF8(path.string());
}

// A package unpacked below the scratch folder: usr/bin/ for the program, usr/share/varnex-archiwum/
// with its "installation/" files and its demo installation.
class InstallationFolderTest : public ::testing::Test {
protected:
    // Mirrors an unpacked package: "installation/" holds the files that preparing copies, and
    // "demo/" holds the three installation files and a medium. The usr/bin folder exists but holds
    // no program file; only its path is used.
    void SetUp() override {
        WriteFile(package / "installation/luximr.xml", "font");
        WriteFile(package / "installation/art/book.png", "book");
        WriteFile(package / "demo/caps.jz", "caps");
        WriteFile(package / "demo/caps.sign", "sign");
        WriteFile(package / "demo/medium-keys.pem", "keys");
        WriteFile(package / "demo/medium/varnex.dat", "medium");
        fs::create_directories(scratch.Path() / "usr/bin");
    }

    // Declared before package and user, so it is constructed first and their initialisers can use
    // its path.
    TemporaryCurrentFolder scratch{false};
    fs::path package = scratch.Path() / "usr/share/varnex-archiwum";
    fs::path user = scratch.Path() / "home/.local/share/varnex-archiwum";
};

// The data folder is derived from the program's path: a program in usr/bin maps to
// usr/share/varnex-archiwum, while one in a build folder gives an empty string. An empty folder
// never has a demo.
TEST_F(InstallationFolderTest, ThePackagesFilesAreFoundBesideAnInstalledProgramOnly) {
    EXPECT_EQ(PackageDataFolder(Wx(scratch.Path() / "usr/bin/varnex-archiwum")), Wx(package));
    fs::create_directories(scratch.Path() / "build");
    EXPECT_EQ(PackageDataFolder(Wx(scratch.Path() / "build/varnex_archiwum")), wxString());
    EXPECT_FALSE(PackageHasDemo(wxString()));
    EXPECT_TRUE(PackageHasDemo(Wx(package)));
    fs::remove_all(package / "demo");
    EXPECT_FALSE(PackageHasDemo(Wx(package)));
}

// HOME and XDG_DATA_HOME are saved first and restored at the end, so later tests see the
// environment unchanged.
TEST_F(InstallationFolderTest, TheUsersFolderIsInTheXdgDataHome) {
    wxString home, dataHome;
    const bool hadHome = wxGetEnv("HOME", &home);
    const bool hadDataHome = wxGetEnv("XDG_DATA_HOME", &dataHome);
    wxSetEnv("HOME", Wx(scratch.Path() / "home"));
    wxSetEnv("XDG_DATA_HOME", Wx(scratch.Path() / "data"));
    EXPECT_EQ(UserInstallationFolder(), Wx(scratch.Path() / "data/varnex-archiwum"));
    wxSetEnv("XDG_DATA_HOME", "relative/data");  // not absolute: ignored, as the XDG base directory rules say
    EXPECT_EQ(UserInstallationFolder(), Wx(user));
    wxUnsetEnv("XDG_DATA_HOME");
    EXPECT_EQ(UserInstallationFolder(), Wx(user));
    if (hadHome) wxSetEnv("HOME", home); else wxUnsetEnv("HOME");
    // No else branch is needed here, because XDG_DATA_HOME was already unset above.
    if (hadDataHome) wxSetEnv("XDG_DATA_HOME", dataHome);
}

// The order tried is the requested folder, then the current folder when it holds caps.jz or
// caps.sign, then the user's folder when installed. For example, an empty current folder with no
// package folder stays chosen, but the user's folder wins once a package is given. Any folder
// inside the package, even one reached through "..", falls back to the user's folder.
TEST_F(InstallationFolderTest, TheFolderIsTheRequestedOneTheCurrentOneWithDataOrTheUsersOne) {
    const fs::path named = scratch.Path() / "named";
    const fs::path withCaps = scratch.Path() / "with-caps";
    const fs::path withSignature = scratch.Path() / "with-signature";
    const fs::path empty = scratch.Path() / "empty";
    WriteFile(withCaps / "caps.jz", "caps");
    WriteFile(withSignature / "caps.sign", "sign");
    fs::create_directories(empty);
    struct Case {
        const char* name;
        fs::path requested, current;
        bool installed;
        fs::path chosen;
    };
    const Case cases[] = {
        {"named, installed", named, withCaps, true, named},
        {"named, from a build", named, empty, false, named},
        {"current with caps.jz", {}, withCaps, true, withCaps},
        {"current with caps.sign only", {}, withSignature, true, withSignature},
        {"current without data, installed", {}, empty, true, user},
        {"current without data, from a build", {}, empty, false, empty},
        {"the package's demo as current folder", {}, package / "demo", true, user},
        {"a folder of the package named", package / "demo/medium", empty, true, user},
        {"the package's folder through '..'", package / "demo/..", empty, true, user},
    };
    // An empty requested path becomes an empty wxString, and a case that is not installed passes
    // an empty package folder.
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseInstallationFolder(c.requested.empty() ? wxString() : Wx(c.requested), Wx(c.current),
                                           c.installed ? Wx(package) : wxString(), Wx(user)),
                  Wx(c.chosen))
            << c.name;
    }
}

// Preparing creates "cache" and copies the package's "installation/" files, but leaves an existing
// luximr.xml untouched. The missing files are reported in the order caps.jz, caps.sign,
// medium-keys.pem.
TEST_F(InstallationFolderTest, PreparingMakesTheFolderReadyAndKeepsWhatItHolds) {
    WriteFile(user / "luximr.xml", "the user's own");
    EXPECT_TRUE(PrepareInstallationFolder(Wx(user), Wx(package)));
    EXPECT_TRUE(fs::is_directory(user / "cache"));
    EXPECT_EQ(FileText(user / "art/book.png"), "book");
    EXPECT_EQ(FileText(user / "luximr.xml"), "the user's own");
    EXPECT_FALSE(HasInstallationData(Wx(user)));
    const wxArrayString missing = MissingInstallationFiles(Wx(user));
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0], "caps.jz");
    EXPECT_EQ(missing[1], "caps.sign");
    EXPECT_EQ(missing[2], "medium-keys.pem");

    // A second start finds all there and changes nothing.
    EXPECT_TRUE(PrepareInstallationFolder(Wx(user), Wx(package)));
    EXPECT_EQ(FileText(user / "luximr.xml"), "the user's own");
}

// The demo copy fills in what is absent and leaves the user's own medium-keys.pem as it was.
TEST_F(InstallationFolderTest, TheDemoIsCopiedBesideWhatTheFolderHolds) {
    WriteFile(user / "medium-keys.pem", "the user's keys");
    ASSERT_TRUE(PrepareInstallationFolder(Wx(user), Wx(package)));
    EXPECT_TRUE(CopyDemoInstallation(Wx(user), Wx(package)));
    EXPECT_TRUE(HasInstallationData(Wx(user)));
    EXPECT_EQ(FileText(user / "caps.jz"), "caps");
    EXPECT_EQ(FileText(user / "medium/varnex.dat"), "medium");
    EXPECT_EQ(FileText(user / "medium-keys.pem"), "the user's keys");
    EXPECT_EQ(DemoMediumFolder(Wx(user)), Wx(user / "medium"));
    EXPECT_TRUE(MissingInstallationFiles(Wx(user)).empty());
}

// A folder beneath a regular file cannot be created, so both calls report failure.
TEST_F(InstallationFolderTest, AFolderThatCannotBeMadeIsAFailure) {
    WriteFile(scratch.Path() / "a-file", "not a folder");
    EXPECT_FALSE(PrepareInstallationFolder(Wx(scratch.Path() / "a-file/varnex-archiwum"), Wx(package)));
    EXPECT_FALSE(CopyDemoInstallation(Wx(scratch.Path() / "a-file/varnex-archiwum"), Wx(package)));
}

}  // namespace
