// VarnexZDVApp: start-up and shut-down of the program and the installation-data check members.
#include "ui/varnex_zdv_app.h"

#include <csignal>
#include <cstdlib>

#include <wx/busyinfo.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/zstream.h>

#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "ui/embedded_data.h"
#include "ui/installation_folder.h"
#include "ui/report_output_ui.h"
#include "ui/user_dialogs.h"
#include "ui/zdv_main_frame.h"
#include "utils/program_locale.h"

namespace {

// The end of the session (SIGHUP), kill(1) (SIGTERM) or Ctrl+C (SIGINT), run on the main thread by
// the toolkit: the main window closes as for a close that cannot be refused, so that running work
// stops, rolls back and removes its temporaries before the program ends.
void CloseForSignal(int) {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<ZDVMainFrame*>(window)) {
            frame->Close(true);
            // A closed window goes, and with it the program, in the next idle pass, which only an
            // event would bring: nothing may come while nobody is at the desktop.
            wxWakeUpIdle();
            return;
        }
    }
    wxTheApp->ExitMainLoop();
}

const wchar_t kBadSignatureText[] =
    L"Błąd krytyczny instalacji - niepoprawne podpisy cyfrowe plików instalacji. "
    L"Prosimy zainstalować aplikację ponownie.";

[[noreturn]] void FatalInstallationError(const wxString& text, int exitCode) {
    wxMessageBox(text, L"Błąd krytyczny", wxOK | wxICON_ERROR, nullptr);
    std::exit(exitCode);
}

// "caps.jz", "caps.sign" as a list of quoted names.
wxString QuotedList(const wxArrayString& names) {
    wxString list;
    for (const wxString& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

// The folder of an installed program holds no installation data: says what is missing and where the
// signed installation files go, and offers the package's demo installation. Ends the process with
// kExitBadSignature, as for missing installation files, unless the demo installation is set up.
void SetUpInstallationFolder(const wxString& folder, const wxString& packageData) {
    if (!PrepareInstallationFolder(folder, packageData)) {
        FatalInstallationError(wxString::FromUTF8("Nie można przygotować folderu danych programu:\n") + folder,
                               kExitBadSignature);
    }
    const wxString missing =
        wxString::FromUTF8("Brak danych instalacji w folderze danych programu:\n") + folder + "\n\n" +
        wxString::FromUTF8("Brakujące pliki: ") + QuotedList(MissingInstallationFiles(folder)) + ".\n\n" +
        wxString::FromUTF8("Umieść w tym folderze podpisane pliki instalacji otrzymane od dostawcy programu "
                           "(\"caps.jz\" i \"caps.sign\") oraz klucze nośników (\"medium-keys.pem\") "
                           "i uruchom program ponownie.");
    if (!PackageHasDemo(packageData)) {
        GetUserDialogs().Message(missing, wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, nullptr);
        std::exit(kExitBadSignature);
    }
    if (!AskYesNo(missing + "\n\n" +
                      wxString::FromUTF8("Czy przygotować w tym folderze instalację demonstracyjną "
                                         "z przykładowym nośnikiem?"),
                  nullptr)) {
        std::exit(kExitBadSignature);
    }
    if (!CopyDemoInstallation(folder, packageData)) {
        FatalInstallationError(
            wxString::FromUTF8("Nie można skopiować instalacji demonstracyjnej do folderu:\n") + folder,
            kExitBadSignature);
    }
}

// Adds the demo installation's medium as "Dodaj" would, so that the first window shows its data. A
// failure is logged: the user can still add the medium with "Dodaj".
void AddDemoMedium(const wxString& mediumFolder) {
    const wxBusyInfo busy(wxString::FromUTF8("Przygotowanie instalacji demonstracyjnej..."));
    wxArrayString messages;
    const int result = ZDVStorage::AddMedium(mediumFolder, false, {}, messages);
    if (result != ResultOk) {
        wxLogWarning("%s", wxString::Format(wxString::FromUTF8("Nie dodano nośnika demonstracyjnego %s - kod: %d. "),
                                            mediumFolder, result) +
                               wxJoin(messages, ' '));
    }
}

}  // namespace

VarnexZDVApp* RunningZDVApp() {
    return dynamic_cast<VarnexZDVApp*>(wxApp::GetInstance());
}

wxConfigBase* ProgramConfig() {
    if (const VarnexZDVApp* app = RunningZDVApp()) return app->m_config.get();
    return wxConfigBase::Get(false);
}

namespace {

// The configuration file, when it is missing or a regular file. Anything else of that name (a FIFO
// would stop the start for ever, a device or a folder) is left alone: the program then starts with
// the designed layout and keeps it in memory only.
std::unique_ptr<wxFileConfig> OpenConfiguration(const wxString& fileName) {
    if (!wxFileName::Exists(fileName, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) || RegularFileExists(fileName)) {
        return std::make_unique<wxFileConfig>("VARNEXZDV", "VARNEX", fileName, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, wxConvAuto());
    }
    wxLogWarning("%s", wxString::FromUTF8("Plik konfiguracji ") + fileName +
                           wxString::FromUTF8(" nie jest zwykłym plikiem; układ okna nie zostanie zapisany"));
    wxMemoryInputStream nothing(nullptr, 0);
    return std::make_unique<wxFileConfig>(nothing, wxConvAuto());
}

}  // namespace

VarnexZDVApp::VarnexZDVApp(const wxString& requestedFolder) : m_requestedFolder(requestedFolder) {}

VarnexZDVApp::~VarnexZDVApp() = default;

bool VarnexZDVApp::EnterInstallationFolder() {
    const wxString packageData = PackageDataFolder(wxStandardPaths::Get().GetExecutablePath());
    const wxString folder =
        ChooseInstallationFolder(m_requestedFolder, wxGetCwd(), packageData, UserInstallationFolder());
    const bool setUp = !packageData.empty() && !HasInstallationData(folder);
    if (setUp) SetUpInstallationFolder(folder, packageData);
    if (!wxSetWorkingDirectory(folder)) FatalInstallationError(kBadSignatureText, kExitBadSignature);
    return setUp;
}

bool VarnexZDVApp::OnInit() {
    // The base OnInit is not called: it would parse the command line, which the entry point has read.
    const bool demoSetUp = EnterInstallationFolder();
    m_logFile = std::fopen("./applog.log", "wt");
    if (m_logFile != nullptr) delete wxLog::SetActiveTarget(new wxLogStderr(m_logFile));
    LoadToolkitTranslations();

    wxInitAllImageHandlers();
    wxFileSystem::AddHandler(new wxMemoryFSHandler);

    if (!VerifyFileSignature("caps.jz", "caps.sign")) {
        FatalInstallationError(kBadSignatureText, kExitBadSignature);
    }
    if (!ReadCaps()) {
        FatalInstallationError(L"Błąd krytyczny instalacji - niepoprawne pliki danych aplikacji. "
                               L"Prosimy zainstalować aplikację ponownie.",
                               kExitBadInstallationData);
    }
    if (m_brand.empty()) m_brand = "VARNEX";

    m_config = OpenConfiguration(m_brand.Lower() + "zdv.cfg");
    ZDVStorage::RemoveLeftOverFiles();
    RemoveLeftOverReportTemporaries();
    if (demoSetUp) AddDemoMedium(DemoMediumFolder(wxGetCwd()));

    auto* frame = new ZDVMainFrame(nullptr);
    frame->Show();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) SetSignalHandler(signal, &CloseForSignal);
    return true;
}

int VarnexZDVApp::OnExit() {
    // The configuration goes first, so that an error of its last write still reaches the log file; the
    // log target is detached before the file closes, so nothing is written into a closed stream.
    m_config.reset();
    if (m_logFile != nullptr) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        std::fclose(m_logFile);
        m_logFile = nullptr;
    }
    return wxApp::OnExit();
}

bool VarnexZDVApp::VerifyFileSignature(const wxString& dataPath, const wxString& signaturePath) {
    // The key is inflated anew for each check and released with it.
    return m_installationCheck.Verify(dataPath, signaturePath, InflateBuffer(kCapsPublicKeyGz, kCapsPublicKeyGzSize));
}

bool VarnexZDVApp::ReadCaps() {
    const std::optional<InstallationData> caps = m_installationCheck.Read();
    if (!caps) return false;
    m_version = caps->version;
    m_brand = caps->brand;
    return true;
}

ByteVector VarnexZDVApp::InflateBuffer(const unsigned char* data, std::size_t size) {
    return InflateToText(data, size, wxZLIB_AUTO);
}
