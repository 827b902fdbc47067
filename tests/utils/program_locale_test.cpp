// The program's locale from the environment: LC_CTYPE only, C.UTF-8 in place of the plain C locale.
#include "utils/program_locale.h"

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Sets environment variables for one scope and puts the previous settings and locale back.
class ScopedLocaleEnvironment {
public:
    ScopedLocaleEnvironment() : locale_(std::setlocale(LC_ALL, nullptr)) {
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
        std::setlocale(LC_ALL, locale_.c_str());
    }

private:
    static constexpr const char* kNames[] = {"LANG", "LC_ALL", "LC_CTYPE", "LC_NUMERIC"};
    std::string locale_;
    std::vector<std::optional<std::string>> previous_;
};

TEST(ProgramLocale, CharactersFromTheEnvironmentNumbersAlwaysC) {
    struct Case {
        const char* variable;  // nullptr: no locale variable at all
        const char* value;
        const char* ctype;
    } const cases[] = {
        {nullptr, nullptr, "C.UTF-8"},
        {"LANG", "C", "C.UTF-8"},
        {"LANG", "POSIX", "C.UTF-8"},
        {"LC_ALL", "C", "C.UTF-8"},
        {"LANG", "C.UTF-8", "C.UTF-8"},
        {"LC_ALL", "C.UTF-8", "C.UTF-8"},
        {"LANG", "xx_NOWHERE.UTF-8", "C.UTF-8"},  // a locale the machine does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        ScopedLocaleEnvironment environment;
        if (c.variable) setenv(c.variable, c.value, 1);
        setenv("LC_NUMERIC", "C.UTF-8", 1);
        SetProgramLocale();
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), c.ctype);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    }
}

}  // namespace
