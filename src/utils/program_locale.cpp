#include "utils/program_locale.h"

#include <clocale>
#include <cstring>

void SetProgramLocale() {
    std::setlocale(LC_ALL, "C");
    const char* ctype = std::setlocale(LC_CTYPE, "");
    if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
