// The program's entry point: asserts off, log level information (debug and trace messages are
// dropped), and the framework entered without the command line, since the program takes no arguments.
#include <wx/app.h>
#include <wx/log.h>

#include "ui/varnex_zdv_app.h"
#include "utils/program_locale.h"

wxDECLARE_APP(VarnexZDVApp);
wxIMPLEMENT_APP_NO_MAIN(VarnexZDVApp);

int main(int, char** argv) {
    SetProgramLocale();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    int argc = 1;
    char* programOnly[] = {argv[0], nullptr};
    return wxEntry(argc, programOnly);
}
