// The choice of the installation folder and the set-up of an installed program's folder, with
// std::filesystem for the copies (recursive, never replacing a file).
#include "ui/installation_folder.h"

#include <filesystem>
#include <system_error>

#include <wx/filename.h>
#include <wx/utils.h>

namespace fs = std::filesystem;

namespace {

// The package folder name joins both the package's shared-files path and the user's installation
// folder; the three file names are the ones MissingInstallationFiles reports on.
const char kPackageName[] = "varnex-archiwum";
const char* const kInstallationFiles[] = {"caps.jz", "caps.sign", "medium-keys.pem"};

// Converts through the file-name encoding, so a wxString path and the filesystem path name the
// same bytes on disk.
fs::path FsPath(const wxString& path) {
    return fs::path(std::string(path.fn_str()));
}

wxString WxPath(const fs::path& path) {
    return wxString(path.string().c_str(), *wxConvFileName);
}

// The error_code overload never throws: a path that cannot be examined, for instance for lack of
// permission, counts as absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// True when `path` is `folder` or lies below it, with links and ".." resolved as far as they exist.
bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(fs::absolute(path, error), error);
    const fs::path outer = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return false;
    // Compares whole path elements, not characters: inner "/a/b/c" against outer "/a/b" is inside,
    // but "/a/bc" against "/a/b" is not, since "bc" differs from "b"; inner may run on past the
    // end of outer.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // the empty last element of a path that ends with a separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Copies every file and folder of `from` that `to` lacks, keeping what `to` holds.
bool CopyMissing(const fs::path& from, const fs::path& to) {
    // The target is made first so that the recursive copy lands inside it; skip_existing leaves
    // any file already there untouched, and nested folders are merged the same way.
    std::error_code error;
    fs::create_directories(to, error);
    if (error) return false;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    return !error;
}

}  // namespace

wxString PackageDataFolder(const wxString& executablePath) {
    // For an executable "/usr/bin/x" this builds "/usr/bin/../share/varnex-archiwum", which
    // Normalize turns into "/usr/share/varnex-archiwum"; when that folder does not exist the
    // result is empty.
    wxFileName folder = wxFileName::DirName(wxFileName(executablePath).GetPath());
    folder.AppendDir("..");
    folder.AppendDir("share");
    folder.AppendDir(kPackageName);
    folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return folder.DirExists() ? folder.GetPath() : wxString();
}

wxString UserInstallationFolder() {
    wxString dataHome;
    // A relative or unset XDG_DATA_HOME falls back to "~/.local/share", giving
    // "~/.local/share/varnex-archiwum".
    if (!wxGetEnv("XDG_DATA_HOME", &dataHome) || !wxFileName(dataHome).IsAbsolute()) {
        dataHome = wxFileName::GetHomeDir() + "/.local/share";
    }
    return wxFileName(dataHome, kPackageName).GetFullPath();
}

bool HasInstallationData(const wxString& folder) {
    const fs::path path = FsPath(folder);
    return Exists(path / "caps.jz") || Exists(path / "caps.sign");
}

wxString ChooseInstallationFolder(const wxString& requested, const wxString& current, const wxString& packageData,
                                  const wxString& userFolder) {
    // Priority: requested, then current when it holds data or the program is not installed, else
    // userFolder; the package check below applies to every outcome, including a requested folder.
    wxString chosen = userFolder;
    if (!requested.empty()) {
        chosen = requested;
    } else if (HasInstallationData(current) || packageData.empty()) {
        chosen = current;
    }
    if (!packageData.empty() && IsInside(FsPath(chosen), FsPath(packageData))) return userFolder;
    return chosen;
}

wxArrayString MissingInstallationFiles(const wxString& folder) {
    wxArrayString missing;
    for (const char* name : kInstallationFiles) {
        // Each name whose file cannot be found or examined is added, in the order of
        // kInstallationFiles.
        if (!Exists(FsPath(folder) / name)) missing.Add(name);
    }
    return missing;
}

bool PrepareInstallationFolder(const wxString& folder, const wxString& packageData) {
    std::error_code error;
    // Creating "cache" also creates the folder itself; the copy is skipped when that fails.
    fs::create_directories(FsPath(folder) / "cache", error);
    return !error && CopyMissing(FsPath(packageData) / "installation", FsPath(folder));
}

bool CopyDemoInstallation(const wxString& folder, const wxString& packageData) {
    return CopyMissing(FsPath(packageData) / "demo", FsPath(folder));
}

wxString DemoMediumFolder(const wxString& folder) {
    // Only builds the path; whether the folder exists is not checked.
    return WxPath(FsPath(folder) / "medium");
}

bool PackageHasDemo(const wxString& packageData) {
    // The demo counts as shipped only when its signature file is present.
    return !packageData.empty() && Exists(FsPath(packageData) / "demo" / "caps.sign");
}
