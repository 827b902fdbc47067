#pragma once
// VarnexZDVApp: the application object. Start-up opens the log "applog.log", registers the image
// handlers and the in-memory file system, checks the signed installation data ("caps.jz",
// "caps.sign"; a failure ends the process with 18 or 19 after a fatal message), opens the
// configuration file "<brand in lower case>zdv.cfg" and shows the main window. First it chooses its
// installation folder and makes it the current folder, from which every file is taken
// (installation_folder.h); an installed program whose folder holds no installation data yet says
// what is missing and offers the package's demo installation. The entry point (src/main.cpp) reads
// the command line's folder, creates the application object and implements the application with
// wxIMPLEMENT_APP_NO_MAIN, which stays out of this library so that test programs can link it; library
// code therefore reaches the application through RunningZDVApp(), not wxGetApp().

#include <cstdio>
#include <memory>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/string.h>

#include "ui/installation_data.h"

// Exit codes of a failed installation-data check.
constexpr int kExitBadSignature = 18;         // "caps.sign" does not verify "caps.jz" (or either is unreadable)
constexpr int kExitBadInstallationData = 19;  // the verified "caps.jz" is not valid installation data

class VarnexZDVApp : public wxApp {
public:
    // `requestedFolder`: the installation folder named on the command line; empty when none was.
    explicit VarnexZDVApp(const wxString& requestedFolder = wxString());
    ~VarnexZDVApp() override;

    bool OnInit() override;
    int OnExit() override;

    // Reads the data file and the signature file (each at most kInstallationFileLimit bytes) and
    // verifies the signature with the key built into the program. On success the data file's bytes are
    // kept for ReadCaps, which parses exactly what was verified.
    bool VerifyFileSignature(const wxString& dataPath, const wxString& signaturePath);

    // Decompresses and parses the installation data last verified by VerifyFileSignature and sets
    // m_version and m_brand. False, with neither member changed, when nothing was verified or the data
    // is not a gzip stream of a JSON object with string members "version" and "brand".
    bool ReadCaps();

    // Decompresses a zlib or gzip stream; the bytes followed by one NUL (the NUL alone on failure).
    static ByteVector InflateBuffer(const unsigned char* data, std::size_t size);

    // Read by the main window and the about box through RunningZDVApp().
    FILE* m_logFile = nullptr;                // "applog.log"; null before start-up or when it did not open
    std::unique_ptr<wxFileConfig> m_config;   // the configuration file; null before start-up
    wxString m_version;                       // "version" of the installation data
    wxString m_brand;                         // "brand" of the installation data; after start-up never empty

private:
    // Chooses the installation folder, sets up an installed program's folder that holds no
    // installation data (or ends the process when the user does not take the demo installation) and
    // makes it the current folder. True when the demo installation was just set up there.
    bool EnterInstallationFolder();

    wxString m_requestedFolder;
    InstallationDataCheck m_installationCheck;  // keeps the verified "caps.jz" for ReadCaps
};

// The running application object, or null when the running application is another one (tests).
VarnexZDVApp* RunningZDVApp();

// The program's configuration: the running application's configuration file, else (tests) the
// process-wide configuration object installed with wxConfigBase::Set. Null when there is none; the
// main window then reads defaults and writes nothing.
wxConfigBase* ProgramConfig();
