// The window in Polish as a user meets it: questions with "Tak" and "Nie" whatever the system's
// locale, "Nie" the default of the questions that delete, the file chooser's buttons and the print
// preview's texts from the toolkit's Polish catalog, and, where the system has a Polish locale, the
// date pickers showing and taking Polish dates that the list then filters by. The native GTK
// dialogs are read through GTK itself and answered with real key presses (xdotool), from a timer
// that fires inside their own loop. ctest runs this suite once more with a Polish locale of the
// build's own and once with none at all (LOCPATH). Screenshots name the locale they were taken in.
#include <unistd.h>

#include <clocale>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>

#include "reports/preview_frame.h"
#include "reports/print_model.h"
#include "reports/report_output.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/journey_fixture.h"
#include "ui/native_dialogs.h"
#include "ui/program_run.h"
#include "ui/report_output_ui.h"
#include "ui/user_dialogs.h"

namespace {

bool PolishLocale() { return std::string(std::setlocale(LC_TIME, nullptr)) != "C"; }

std::string Shot(const std::string& name) { return name + (PolishLocale() ? "-pl" : "-bez-locale"); }

TEST(PolishInterface, NumbersStayCOnceTheToolkitRuns) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(wxString::Format("%.2f", 1234.5), "1234.50");
}

TEST(PolishInterface, QuestionsSayTakAndNieAndEnterDeletesNothing) {
    const struct {
        const char* name;
        bool deleting;  // asked with AskBeforeDeleting
    } cases[] = {{"pytanie", false}, {"pytanie-usuwanie", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string yes, no;
        bool answer = false;
        {
            OnNativeDialog enter("Pytanie", [&](void* dialog, XWindowId window) {
                yes = ButtonText(dialog, kGtkResponseYes);
                no = ButtonText(dialog, kGtkResponseNo);
                EXPECT_TRUE(SaveScreenshot(window, ScreenshotFile(Shot("polish-" + std::string(c.name)))));
                EXPECT_TRUE(PressKey(window, "Return"));
            });
            const wxString question = wxString::FromUTF8("Czy usunąć wszystkie dane o NOŚNIKU Nr 1?");
            answer = c.deleting ? AskBeforeDeleting(question, nullptr) : AskYesNo(question, nullptr);
        }
        EXPECT_EQ(yes, "Tak");
        EXPECT_EQ(no, "Nie");
        EXPECT_EQ(answer, !c.deleting) << "Enter answers with the default button";
    }
}

TEST(PolishInterface, TheFileChooserAndThePrintPreviewSpeakPolish) {
    std::string cancel, save;
    ChosenFile chosen{"nie wybrano", -1};
    {
        const char* const title = "Podaj nazwę pliku do zapisania";
        OnNativeDialog escape(title, [&](void* dialog, XWindowId window) {
            cancel = ButtonText(dialog, kGtkResponseCancel);
            save = ButtonText(dialog, kGtkResponseAccept);
            EXPECT_TRUE(SaveScreenshot(window, ScreenshotFile(Shot("polish-file-chooser"))));
            EXPECT_TRUE(PressKey(window, "Escape"));
        });
        chosen = GetUserDialogs().ChooseFileToSave(wxString::FromUTF8(title), kTextFirstReportFilter, wxString(), nullptr);
    }
    // The chooser's buttons are GTK's own, in the language of the system's locale.
    if (PolishLocale()) {
        EXPECT_EQ(cancel, "Anuluj");
        EXPECT_EQ(save, "Zapisz");
    } else {
        EXPECT_FALSE(cancel.empty());
        EXPECT_FALSE(save.empty());
    }
    EXPECT_TRUE(chosen.path.empty());

    ROPrintModel model;
    wxArrayString lines;
    for (int i = 0; i < 200; ++i) lines.Add(wxString::Format("LINIA %d", i));
    model.AddLines(lines);
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    wxPageSetupDialogData pageSetup(printData);
    myPreviewFrame* preview = ShowPrintPreview(nullptr, std::make_shared<const ROPrintModel>(model), "RAPORT", 0,
                                               printData, &pageSetup,
                                               std::make_unique<wxArrayString>(lines));
    ASSERT_NE(preview, nullptr);
    const std::unique_ptr<wxFrame, void (*)(wxFrame*)> closer(preview, [](wxFrame* frame) {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    });
    ASSERT_TRUE(::WaitUntil([&] { return preview->IsShownOnScreen(); }));
    auto* close = dynamic_cast<wxButton*>(preview->FindWindow(wxID_PREVIEW_CLOSE));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabelText(), "Zamknij");
    ASSERT_NE(preview->GetStatusBar(), nullptr);
    EXPECT_TRUE(::WaitUntil([&] { return preview->GetStatusBar()->GetStatusText().StartsWith("Strona 1 z "); }))
        << preview->GetStatusBar()->GetStatusText();
    SaveScreenshot(Shot("polish-print-preview"));
}

class PolishDatesTest : public JourneyTest {
protected:
    void SetUp() override {
        if (!PolishLocale()) GTEST_SKIP() << "the system has no Polish locale";
        JourneyTest::SetUp();
    }

    // The text field of a date picker (the toolkit's generic one: a combo with a calendar).
    static wxComboCtrl* DateText(wxDatePickerCtrl* picker) {
        for (wxWindow* child : picker->GetChildren()) {
            if (auto* combo = dynamic_cast<wxComboCtrl*>(child)) return combo;
        }
        return nullptr;
    }
};

TEST_F(PolishDatesTest, DatePickersShowAndTakePolishDatesAndTheListFiltersByThem) {
    OpenFrame();
    ASSERT_TRUE(AddWithDodaj(MediumFolder()));
    ActivateFirstMedium();
    ShowPage(kIdDocumentsPage);
    auto* first = Find<wxDatePickerCtrl>(kIdDocumentsFirstDate);
    wxComboCtrl* text = DateText(first);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), wxDateTime::Today().Format("%d.%m.%Y"));
    first->SetValue(wxDateTime(14, wxDateTime::Dec, 2026));
    EXPECT_EQ(text->GetValue(), "14.12.2026");

    // "Od daty" typed as a user types it, then the list filtered.
    auto* useDates = Find<wxCheckBox>(kIdDocumentsUseDates);
    useDates->SetValue(true);
    wxCommandEvent ticked(wxEVT_CHECKBOX, kIdDocumentsUseDates);
    ticked.SetInt(1);
    ticked.SetEventObject(useDates);
    useDates->ProcessWindowEvent(ticked);
    ASSERT_TRUE(first->IsEnabled());
    // Key presses reach the window through the toolkit's yield (::WaitUntil), not through the
    // fixture's dispatching of pending events.
    const std::optional<XWindowId> window = WaitForOwnWindow(std::string(frame->GetTitle().utf8_str()));
    ASSERT_TRUE(window);
    ASSERT_TRUE(FocusWindow(*window));
    DispatchPending();
    text->GetTextCtrl()->SetFocus();
    text->GetTextCtrl()->SelectAll();
    DispatchPending();
    ASSERT_TRUE(TypeText(*window, "15.01.2024"));
    ASSERT_TRUE(::WaitUntil([&] { return text->GetValue() == "15.01.2024"; })) << text->GetValue();
    ASSERT_TRUE(PressKey(*window, "Tab"));
    EXPECT_TRUE(::WaitUntil([&] { return first->GetValue().IsSameDate(wxDateTime(15, wxDateTime::Jan, 2024)); }))
        << text->GetValue();
    EXPECT_EQ(text->GetValue(), "15.01.2024");
    Find<wxDatePickerCtrl>(kIdDocumentsLastDate)->SetValue(wxDateTime(20, wxDateTime::Jan, 2024));
    const size_t messages = dialogs.shown.size();
    Press(kIdDocumentsFilter);
    EXPECT_EQ(dialogs.shown.size(), messages) << dialogs.shown.back().message;
    // The list runs in order of date: it starts on the day typed.
    auto* list = Find<wxListCtrl>(kIdDocumentsList);
    ASSERT_GT(list->GetItemCount(), 0);
    EXPECT_TRUE(list->GetItemText(0, 0).StartsWith("2024-01-15")) << list->GetItemText(0, 0);
    EXPECT_TRUE(list->GetItemText(list->GetItemCount() - 1, 0).StartsWith("2024-01-20"));
    SaveScreenshot("polish-documents-from-15-01-2024");

    // The calendar: Polish month and day names, Monday first (seen in the screenshot).
    text->Popup();
    ASSERT_TRUE(WaitUntil([&] { return text->IsPopupShown(); }));
    for (int pass = 0; pass < 5; ++pass) DispatchPending();
    SaveScreenshot("polish-calendar");
    text->Dismiss();
    DispatchPending();
}

}  // namespace
