#pragma once
// Checks of window layouts for GUI tests: every control the user works with lies whole inside its
// area (page, panel) at least as large as the toolkit wants it, without scrolling; a list's texts
// read whole in their columns and its columns lie in view; and a capture of what the toolkit prints
// on stderr (its warnings and criticals go there).

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/window.h>

// Sends what the process writes to stderr into a file while it lives (the toolkit's warnings go there).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(2);
        dup2(fileno(m_file), 2);
    }
    ~StderrCapture() {
        Stop();
        std::fclose(m_file);
    }
    std::string Stop() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, 2);
            close(m_saved);
            m_saved = -1;
        }
        std::string text;
        std::rewind(m_file);
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) text.append(buffer, n);
        return text;
    }

private:
    FILE* m_file = nullptr;
    int m_saved = -1;
};

// Controls the user works with, not the inner windows of a composite control (a date picker's combo).
inline bool IsOwnControl(wxWindow* window) {
    return window->IsShownOnScreen() && dynamic_cast<wxControl*>(window->GetParent()) == nullptr;
}

// Labels, buttons, choices, pickers and spin controls have a size the toolkit needs to show them
// whole; lists, trees, text areas, headings and the status bar stretch with the window instead.
inline bool HasFixedNeed(wxWindow* window) {
    return dynamic_cast<wxControl*>(window) != nullptr && dynamic_cast<wxListCtrl*>(window) == nullptr &&
           dynamic_cast<wxTreeCtrl*>(window) == nullptr && dynamic_cast<wxTextCtrl*>(window) == nullptr &&
           dynamic_cast<wxRichTextCtrl*>(window) == nullptr && dynamic_cast<wxStatusBar*>(window) == nullptr;
}

// The width the toolkit needs to show the control whole. GTK widens a button to its default width; a
// narrower one that holds its label is whole.
inline int NeededWidth(wxWindow* control) {
    return dynamic_cast<wxButton*>(control) ? control->GetTextExtent(control->GetLabel()).x : control->GetBestSize().x;
}

// Every control below `window` lies whole inside `areaRect` (screen coordinates) and is at least as
// large as the toolkit needs it. A scrolled window is itself such a control, and what it holds must
// lie inside its visible part: a control the user has to scroll to (behind a scroll bar GTK shows
// only under the pointer) is not whole.
inline void ExpectWholeIn(wxWindow* window, const wxRect& areaRect, const std::string& areaName) {
    for (wxWindow* w : window->GetChildren()) {
        if (!w->IsShownOnScreen()) continue;
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            const wxRect rect(scrolled->GetScreenPosition(), scrolled->GetSize());
            EXPECT_TRUE(areaRect.Contains(rect)) << areaName << ": scrolled area " << scrolled->GetId() << " outside";
            const wxRect visible(scrolled->GetScreenPosition(), scrolled->GetClientSize());
            ExpectWholeIn(scrolled, visible.Intersect(areaRect), areaName);
            continue;
        }
        if (IsOwnControl(w)) {
            const wxRect rect(w->GetScreenPosition(), w->GetSize());
            const std::string what = areaName + ": " + wxString(w->GetClassInfo()->GetClassName()).ToStdString() +
                                     " " + std::to_string(w->GetId()) + " \"" +
                                     w->GetLabel().ToStdString(wxConvUTF8) + "\"";
            EXPECT_TRUE(areaRect.Contains(rect)) << what << " at " << rect.x - areaRect.x << "," << rect.y - areaRect.y
                                                 << " " << rect.width << "x" << rect.height << " outside "
                                                 << areaRect.width << "x" << areaRect.height;
            if (HasFixedNeed(w)) {
                EXPECT_GE(rect.width, NeededWidth(w)) << what;
                EXPECT_GE(rect.height, w->GetBestSize().y) << what;
            }
        }
        ExpectWholeIn(w, areaRect, areaName);
    }
}

// Every control of the area (a page, a panel) lies whole inside its client area.
inline void ExpectWholeInside(wxWindow* area, const std::string& areaName) {
    ExpectWholeIn(area, wxRect(area->GetScreenPosition(), area->GetClientSize()), areaName);
}

// Every control of an area that may scroll (a page in a window too small for it) lies whole inside
// what the user reaches by scrolling it; an area that cannot scroll must show them all.
inline void ExpectReachableInside(wxWindow* area, const std::string& areaName) {
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(area);
    if (scrolled == nullptr) return ExpectWholeInside(area, areaName);
    const wxPoint origin = scrolled->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0)));
    ExpectWholeIn(scrolled, wxRect(origin, scrolled->GetVirtualSize()), areaName);
}

// The controls below `window` that cannot be brought whole into view inside `area` (screen
// coordinates), described: a control must lie inside each panel that holds it, at least as large as
// the toolkit needs it, and a control on a page that scrolls must lie inside what scrolling reaches
// and be no larger than the page's `view`, so that scrolling shows it whole.
inline void FindUnreachable(wxWindow* window, const wxRect& area, const wxSize& view, const std::string& areaName,
                            std::vector<std::string>& found) {
    for (wxWindow* w : window->GetChildren()) {
        if (!w->IsShownOnScreen()) continue;
        const wxRect rect(w->GetScreenPosition(), w->GetSize());
        const auto describe = [&] {
            return areaName + ": " + wxString(w->GetClassInfo()->GetClassName()).ToStdString() + " " +
                   std::to_string(w->GetId()) + " \"" + w->GetLabel().ToStdString(wxConvUTF8) + "\" " +
                   std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " +
                   std::to_string(rect.x - area.x) + "," + std::to_string(rect.y - area.y) + " in " +
                   std::to_string(area.width) + "x" + std::to_string(area.height) + ", view " +
                   std::to_string(view.x) + "x" + std::to_string(view.y);
        };
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            if (!area.Contains(rect)) found.push_back(describe());
            const wxRect shown = wxRect(w->GetScreenPosition(), scrolled->GetClientSize()).Intersect(area);
            const wxPoint origin = scrolled->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0)));
            FindUnreachable(scrolled, wxRect(origin, scrolled->GetVirtualSize()), shown.GetSize(), areaName, found);
            continue;
        }
        if (IsOwnControl(w)) {
            // Panels and splitters only hold controls; a control is seen whole at some scrolling.
            const bool fits = dynamic_cast<wxControl*>(w) == nullptr || (rect.width <= view.x && rect.height <= view.y);
            bool needMet = true;
            if (HasFixedNeed(w)) {
                const wxSize best = w->GetBestSize();
                needMet = rect.width >= NeededWidth(w) && rect.height >= best.y;
            }
            if (!area.Contains(rect) || !fits || !needMet) found.push_back(describe());
        }
        FindUnreachable(w, area.Intersect(wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize())), view,
                        areaName, found);
    }
}

// The buttons below `window` that the view `shown` (screen coordinates: the part of a page the
// user sees) cuts: a button is whole in view or wholly out of it, also on a page that scrolls.
inline void FindCutButtons(wxWindow* window, const wxRect& shown, const std::string& areaName,
                           std::vector<std::string>& found) {
    for (wxWindow* w : window->GetChildren()) {
        if (!w->IsShownOnScreen()) continue;
        const wxRect rect(w->GetScreenPosition(), w->GetSize());
        if (dynamic_cast<wxButton*>(w) != nullptr) {
            const wxRect seen = rect.Intersect(shown);
            if (!seen.IsEmpty() && seen != rect) {
                found.push_back(areaName + ": \"" + w->GetLabel().ToStdString(wxConvUTF8) + "\" " +
                                std::to_string(seen.height) + " of " + std::to_string(rect.height) + " rows and " +
                                std::to_string(seen.width) + " of " + std::to_string(rect.width) + " columns shown");
            }
        }
        FindCutButtons(w, shown, areaName, found);
    }
}

// The heading of a list's column, for messages.
inline std::string ColumnHeading(wxListCtrl* list, int column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, item);
    return item.GetText().ToStdString(wxConvUTF8);
}

// Every row's text of the column reads whole: the list draws a cell's text whole when it fits the
// column less 8 pixels of margins, and cuts it short to end in "…" otherwise.
inline void ExpectColumnTextsWhole(wxListCtrl* list, int column, const std::string& where) {
    std::set<wxString> texts;
    for (long row = 0; row < list->GetItemCount(); ++row) texts.insert(list->GetItemText(row, column));
    ASSERT_FALSE(texts.empty()) << where << ": " << ColumnHeading(list, column) << " has no rows";
    int widest = 0;
    wxString widestText;
    for (const wxString& text : texts) {
        const int width = list->GetTextExtent(text).x;
        if (width > widest) {
            widest = width;
            widestText = text;
        }
    }
    EXPECT_GE(list->GetColumnWidth(column), widest + 8)
        << where << ": " << ColumnHeading(list, column) << " \"" << widestText.ToStdString(wxConvUTF8) << "\"";
}

// Every column of the list lies in the part the list shows: none has to be scrolled to sideways.
inline void ExpectColumnsInView(wxListCtrl* list, const std::string& where) {
    int right = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) right += list->GetColumnWidth(column);
    EXPECT_LE(right, list->GetClientSize().x) << where << ": the columns of the list " << list->GetId();
}
