// Tests of "Podgląd raportu": the lines in the virtual list, and the search as a table of "Znajdź"
// presses over a small report: each press's direction, text and answers to the wrap questions, and
// the row it selects and the questions and messages it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/scripted_user_dialogs.h"
#include "ui/dialog_checks.h"
#include "ui/dialog_results.h"
#include "ui/zdv_preview_report.h"

namespace {

// Shown-message tags: "end" and "start" for the wrap questions, "none" for "nothing more found".
struct Press {
    // When true, the press selects the second direction item, which is upwards.
    bool upwards;
    const char* text;
    std::vector<int> answers;       // to the wrap questions asked during this press
    std::vector<long> selected;     // rows selected afterwards
    std::vector<std::string> shown; // questions and messages during this press
};

// The presses run in order on one dialog, so each press starts from the row the previous one left
// selected.
struct SearchCase {
    const char* name;
    std::vector<const char*> lines;
    std::vector<Press> presses;
};

const std::vector<const char*> kReport = {
    "NAGŁÓWEK RAPORTU",  // 0
    "alfa 1",            // 1
    "beta",              // 2
    "Alfa gamma",        // 3
    "delta",             // 4
};

// A row such as {false, "alfa", {wxYES}, {1}, {"end"}} reads as follows: search downwards for
// "alfa", answer the one wrap question "Tak", expect row 1 selected, and expect only the end
// question shown. In "directions mix", "delta" selects 4, "alfa" upwards from 4 selects 3, and "a"
// downwards from 3 selects 4, since "delta" holds an "a".
std::vector<SearchCase> SearchCases() {
    return {
        {"the first search downwards examines line 0",
         kReport,
         {{false, "raportu", {}, {0}, {}}, {false, "raportu", {wxYES}, {0}, {"end", "none"}}}},
        {"downwards from the start wraps when told",
         kReport,
         {{false, "alfa", {}, {1}, {}},
          {false, "alfa", {}, {3}, {}},
          {false, "alfa", {wxYES}, {1}, {"end"}}}},
        {"declined wrap at the end: the next search starts at line 0 without asking",
         kReport,
         {{false, "alfa", {}, {1}, {}},
          {false, "alfa", {}, {3}, {}},
          {false, "alfa", {wxNO}, {3}, {"end"}},
          {false, "alfa", {}, {1}, {}}}},
        {"upwards from the start goes to the last line first",
         kReport,
         {{true, "alfa", {}, {3}, {}},
          {true, "alfa", {}, {1}, {}},
          {true, "alfa", {wxYES}, {3}, {"start"}}}},
        {"declined wrap at the start: the next search upwards starts at the last line",
         kReport,
         {{true, "alfa", {}, {3}, {}},
          {true, "alfa", {}, {1}, {}},
          {true, "alfa", {wxNO}, {1}, {"start"}},
          {true, "alfa", {}, {3}, {}}}},
        {"lower-case text finds upper-case lines, Polish letters included",
         kReport,
         {{false, "GAMMA", {}, {3}, {}}, {true, "nagłówek", {}, {0}, {}}, {false, "raportu", {wxYES}, {0}, {"end", "none"}}}},
        {"directions mix: a match's row is the start of the next search",
         kReport,
         {{false, "delta", {}, {4}, {}}, {true, "alfa", {}, {3}, {}}, {false, "a", {}, {4}, {}}}},
        {"no match anywhere",
         kReport,
         // Before any line is current every line is examined once: downwards line 0 to the end, upwards
         // the last line to line 0; the wrap question comes at the end, then nothing more is found.
         {{false, "zeta", {wxYES}, {}, {"end", "none"}}, {true, "zeta", {wxYES}, {}, {"start", "none"}}}},
        {"no match after a match: the current line is examined last",
         kReport,
         {{false, "delta", {}, {4}, {}}, {true, "zeta", {wxYES}, {4}, {"start", "none"}}}},
        {"the only match is the current row: nothing more",
         kReport,
         {{false, "delta", {}, {4}, {}}, {false, "delta", {}, {4}, {"none"}}, {true, "delta", {wxYES}, {4}, {"start", "none"}}}},
        // The line after the only line is the line itself.
        {"one line", {"jedyna"}, {{false, "jedyna", {}, {0}, {}}, {true, "jedyna", {}, {0}, {}}}},
        {"empty search text does nothing", kReport, {{false, "", {}, {}, {}}}},
        {"empty report does nothing", {}, {{false, "alfa", {}, {}, {}}, {true, "alfa", {}, {}, {}}}},
    };
}

// A message counts as one of the three known ones only if its text, caption and style all match
// exactly. Any other message comes back as its own UTF-8 text, so a failed comparison prints what
// was actually shown.
std::string Tag(const ScriptedUserDialogs::Shown& shown) {
    if (shown.message == Utf8("Osiągnięto koniec raportu, Czy rozpocząć wyszukiwanie od początku?") &&
        shown.caption == "Pytanie" && shown.style == (wxYES_NO | wxICON_QUESTION)) {
        return "end";
    }
    if (shown.message == Utf8("Osiągnięto początek raportu, Czy rozpocząć wyszukiwanie od końca?") &&
        shown.caption == "Pytanie" && shown.style == (wxYES_NO | wxICON_QUESTION)) {
        return "start";
    }
    if (shown.message == Utf8("Nie znaleziono więcej wystąpień tekstu") && shown.caption == "Informacja" &&
        shown.style == (wxOK | wxICON_INFORMATION)) {
        return "none";
    }
    return std::string(shown.message.utf8_str());
}

// This walks the selected items in ascending order, starting from -1, until GetNextItem returns
// -1. An empty list or no selection gives an empty vector.
std::vector<long> SelectedRows(wxListCtrl* list) {
    std::vector<long> rows;
    for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        rows.push_back(item);
    }
    return rows;
}

// Each case gets a fresh dialog and a fresh script of user dialogs, so no answers, shown messages
// or current row carry over between cases.
TEST(ReportPreviewTest, SearchTable) {
    for (const SearchCase& c : SearchCases()) {
        SCOPED_TRACE(c.name);
        wxArrayString lines;
        for (const char* line : c.lines) lines.Add(Utf8(line));
        ScriptedUserDialogs user;
        ScopedUserDialogs installed(user);
        DialogPtr<ZDVPreviewReport> preview(new ZDVPreviewReport(nullptr));
        preview->SetReportLines(&lines);
        auto* list = FindById<wxListCtrl>(preview.get(), kIdPreviewReportList);
        const int result = RunModal(*preview, [&] {
            for (size_t i = 0; i < c.presses.size(); ++i) {
                const Press& press = c.presses[i];
                FindById<wxRadioBox>(preview.get(), kIdPreviewReportDirection)->SetSelection(press.upwards ? 1 : 0);
                FindById<wxTextCtrl>(preview.get(), kIdPreviewReportSearch)->SetValue(Utf8(press.text));
                // Only this press's answers are loaded, and the shown list is cleared, so each
                // press is compared on its own messages alone.
                user.answers.assign(press.answers.begin(), press.answers.end());
                user.shown.clear();
                Click(FindById<wxButton>(preview.get(), kIdPreviewReportFind));
                std::vector<std::string> shown;
                for (const auto& s : user.shown) shown.push_back(Tag(s));
                EXPECT_EQ(shown, press.shown) << "press " << i;
                EXPECT_EQ(SelectedRows(list), press.selected) << "press " << i;
                // A leftover answer means a wrap question the case planned for was never asked.
                EXPECT_TRUE(user.answers.empty()) << "press " << i << ": a planned answer was not asked for";
            }
            Click(FindById<wxButton>(preview.get(), kIdPreviewReportClose));
        });
        // Closing with "Zamknij" ends the modal run with kDialogAccept.
        EXPECT_EQ(result, kDialogAccept);
    }
}

TEST(ReportPreviewTest, ShowsTheLinesAndAMatchClearsEveryOtherSelection) {
    wxArrayString lines;
    for (int i = 0; i < 200; ++i) lines.Add(wxString::Format("%03d  SPRZEDAZ OPODATKOWANA A        %d,00", i, i));
    lines[150] = Utf8("150  Suma PLN                      1234,50");
    DialogPtr<ZDVPreviewReport> preview(new ZDVPreviewReport(nullptr));
    preview->SetReportLines(&lines);
    auto* list = FindById<wxListCtrl>(preview.get(), kIdPreviewReportList);
    EXPECT_EQ(list->GetItemCount(), 200);
    EXPECT_EQ(list->GetItemText(150), lines[150]);
    RunModal(*preview, [&] {
        // Rows 2, 7 and 190 are selected beforehand, so the check after "Znajdź" proves the match
        // leaves row 150 as the only selection.
        for (long row : {2, 7, 190}) list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        FindById<wxTextCtrl>(preview.get(), kIdPreviewReportSearch)->SetValue("suma pln");
        Click(FindById<wxButton>(preview.get(), kIdPreviewReportFind));
        EXPECT_EQ(SelectedRows(list), std::vector<long>{150});
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 150);
        // Row 150 is in view when top ≤ 150 < top + rows per page. The check is polled, because
        // the scroll may only show up after pending events run.
        EXPECT_TRUE(WaitUntil([&] {
            const long top = list->GetTopItem();
            return top <= 150 && 150 < top + list->GetCountPerPage();
        })) << "the match is scrolled into view";
        EXPECT_TRUE(SaveScreenshot("report-preview-match"));
    });
}

}  // namespace
