// Set-up shared by the fuzz targets (see fuzz_support.h).
#include "fuzz_support.h"

#include <wx/init.h>
#include <wx/log.h>

#include "utils/program_locale.h"

void InitializeFuzzing() {
    SetProgramLocale();
    wxInitialize();
    wxLog::EnableLogging(false);
}
