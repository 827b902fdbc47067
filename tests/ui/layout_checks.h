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

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/scrolwin.h>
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
// whole; lists, trees, text areas and headings stretch with the window instead.
inline bool HasFixedNeed(wxWindow* window) {
    return dynamic_cast<wxControl*>(window) != nullptr && dynamic_cast<wxListCtrl*>(window) == nullptr &&
           dynamic_cast<wxTreeCtrl*>(window) == nullptr && dynamic_cast<wxTextCtrl*>(window) == nullptr &&
           dynamic_cast<wxRichTextCtrl*>(window) == nullptr;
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
                const wxSize best = w->GetBestSize();
                // GTK widens a button to its default width; a narrower one that holds its label is whole.
                const int needed = dynamic_cast<wxButton*>(w) ? w->GetTextExtent(w->GetLabel()).x : best.x;
                EXPECT_GE(rect.width, needed) << what;
                EXPECT_GE(rect.height, best.y) << what;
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
