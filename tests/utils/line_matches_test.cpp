#include "utils/line_matches.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"

TEST(LineMatches, CaseInsensitiveSearch) {
    struct Case {
        const char* expression;
        const char* line;
        bool expected;
    } cases[] = {
        {"^- - - - - -.*", "- - - - - - - -", true},
        {"^- - - - - -.*", " - - - - - - -", false},
        {"rabat", "   RABAT 10%", true},
        {"^rabat", "   RABAT 10%", false},
        {"SUMA PLN", "suma pln 12,50", true},
        {"ŁÓDŹ", "łódź", true},
        {"PTU [A-G]", "PTU c", true},
        {"^$", "", true},
    };
    for (const Case& c : cases) {
        const wxString expression = wxString::FromUTF8(c.expression);
        const wxString line = wxString::FromUTF8(c.line);
        EXPECT_EQ(LineMatches(expression, line), c.expected) << c.expression << " / " << c.line;
        // The second call uses the cached expression and must agree.
        EXPECT_EQ(LineMatches(expression, line), c.expected) << c.expression << " (cached)";
    }
}

TEST(LineMatches, InvalidExpressionLogsAtEveryCall) {
    LogCapture log;
    EXPECT_FALSE(LineMatches("(unclosed", "(unclosed"));
    EXPECT_FALSE(LineMatches("(unclosed", "anything"));
    int messages = 0;
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.level, wxLOG_Message);
        EXPECT_EQ(entry.text, wxString::FromUTF8("BLAD WEWNETRZNY: Błędny walidator rekordow: '(unclosed'"));
        EXPECT_EQ(entry.function, "LineMatches");
        ++messages;
    }
    EXPECT_EQ(messages, 2);
}

TEST(LineMatches, SharedBetweenThreads) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                const bool even = i % 2 == 0;
                if (LineMatches("^ab+c$", even ? "ABBBC" : "ABD") != even) {
                    ++wrong[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
