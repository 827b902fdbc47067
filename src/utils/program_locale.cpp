#include "utils/program_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

namespace {

// The name of the system's Polish UTF-8 locale; null when it has none. A Polish locale in another
// code set is not used: its dates and messages would not convert to the UTF-8 the program uses.
const char* PolishLocaleName() {
    for (const char* name : {"pl_PL.UTF-8", "pl_PL.utf8"}) {
        if (const locale_t locale = newlocale(LC_ALL_MASK, name, nullptr)) {
            freelocale(locale);
            return name;
        }
    }
    return nullptr;
}

}  // namespace

void SetProgramLocale() {
    const char* polish = PolishLocaleName();
    // The toolkit's locale object sets every category of the C library as well; they are put
    // right below.
    wxUILocale::UseLocaleName(polish != nullptr ? polish : "C");

    std::setlocale(LC_ALL, "C");
    const char* ctype = std::setlocale(LC_CTYPE, "");
    if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    if (polish != nullptr) {
        std::setlocale(LC_MESSAGES, polish);
        std::setlocale(LC_TIME, polish);
        // A language list of the desktop would win over LC_MESSAGES in the GTK texts.
        unsetenv("LANGUAGE");
    }
}

void LoadToolkitTranslations() {
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_POLISH);
    translations->AddStdCatalog();
    wxTranslations::Set(translations);  // takes ownership
}
