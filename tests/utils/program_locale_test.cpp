// The program's locale: LC_CTYPE from the environment (C.UTF-8 in place of the plain C locale), the
// interface Polish wherever the machine has a Polish locale, numbers always "C".
#include "utils/program_locale.h"

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/uilocale.h>

namespace {

// Sets environment variables for one scope, then puts the previous settings back and applies them.
class ScopedLocaleEnvironment {
public:
    ScopedLocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            previous_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~ScopedLocaleEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (previous_[i]) setenv(kNames[i], previous_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
        SetProgramLocale();
    }

private:
    static constexpr const char* kNames[] = {"LANG", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME",
                                             "LC_MESSAGES", "LANGUAGE", "LOCPATH"};
    std::vector<std::optional<std::string>> previous_;
};

// Machines with and without a Polish locale: LOCPATH names the test's own locale folder, or an
// empty one (the built-in C.UTF-8 is found all the same).
const std::string kPolishLocales = VARNEX_TEST_LOCALES "/polish";
const std::string kNoLocales = VARNEX_TEST_LOCALES "/none";

TEST(ProgramLocale, CharactersFromTheEnvironmentInterfacePolishNumbersAlwaysC) {
    struct Case {
        const std::string& locales;
        const char* variable;  // nullptr: no locale variable at all
        const char* value;
        const char* ctype;
        const char* interface;  // LC_TIME and LC_MESSAGES
    } const cases[] = {
        {kNoLocales, nullptr, nullptr, "C.UTF-8", "C"},
        {kNoLocales, "LANG", "C", "C.UTF-8", "C"},
        {kNoLocales, "LANG", "POSIX", "C.UTF-8", "C"},
        {kNoLocales, "LC_ALL", "C", "C.UTF-8", "C"},
        {kNoLocales, "LANG", "C.UTF-8", "C.UTF-8", "C"},
        {kNoLocales, "LANG", "pl_PL.UTF-8", "C.UTF-8", "C"},  // named, but the machine lacks it
        {kPolishLocales, nullptr, nullptr, "C.UTF-8", "pl_PL.UTF-8"},
        {kPolishLocales, "LC_ALL", "C", "C.UTF-8", "pl_PL.UTF-8"},
        {kPolishLocales, "LANG", "xx_NOWHERE.UTF-8", "C.UTF-8", "pl_PL.UTF-8"},
        {kPolishLocales, "LANG", "pl_PL.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locales + " " + (c.value ? c.value : "(none)"));
        ScopedLocaleEnvironment environment;
        setenv("LOCPATH", c.locales.c_str(), 1);
        setenv("LANGUAGE", "en", 1);
        if (c.variable) setenv(c.variable, c.value, 1);
        if (!c.variable || std::string(c.variable) != "LC_ALL") setenv("LC_NUMERIC", "pl_PL.UTF-8", 1);
        SetProgramLocale();
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), c.ctype);
        EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), c.interface);
        EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), c.interface);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
        EXPECT_EQ(wxString::Format("%.2f", 1234.5), "1234.50");

        const bool polish = std::string(c.interface) != "C";
        const wxString shortDate = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
        EXPECT_EQ(wxDateTime(14, wxDateTime::Dec, 2026).Format(shortDate), polish ? "14.12.2026" : "12/14/26");
        // The desktop's language list would otherwise win over the Polish messages.
        EXPECT_EQ(std::getenv("LANGUAGE") == nullptr, polish);
    }
}

}  // namespace
