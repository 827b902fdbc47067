// The program's entry point: asserts off, log level information (debug and trace messages are
// dropped), and the framework entered without the command line. Of the command line only
// "--install DIR" counts, the installation folder to use; every other argument changes nothing.
#include <cstring>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "ui/varnex_zdv_app.h"
#include "utils/program_locale.h"

wxDECLARE_APP(VarnexZDVApp);
wxIMPLEMENT_APP_NO_MAIN(VarnexZDVApp);

namespace {

// The folder of the last "--install DIR", absolute; empty when there is none.
wxString RequestedInstallationFolder(int argc, char** argv) {
    wxString folder;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--install") == 0) folder = wxString(argv[++i], *wxConvFileName);
    }
    if (folder.empty()) return folder;
    wxFileName path = wxFileName::DirName(folder);
    path.MakeAbsolute();
    return path.GetPath();
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramLocale();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // The application object is made here, so that it gets the folder; the framework then uses it.
    wxApp::SetInstance(new VarnexZDVApp(RequestedInstallationFolder(argc, argv)));
    int programArgc = 1;
    char* programOnly[] = {argv[0], nullptr};
    return wxEntry(programArgc, programOnly);
}
