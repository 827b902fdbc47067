// Tests of the dialog form classes: every control with its kind, identifier and text, nothing more;
// the initial state the forms give; handlers that let events pass on (a plain form behaves as a plain
// dialog) and bindings that reach the derived class's handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/valtext.h>

#include "support/modal_dialog.h"
#include "ui/about_main.h"
#include "ui/dialog_checks.h"
#include "ui/dialog_konfiguracji.h"
#include "ui/nosnik_dialog.h"
#include "ui/preview_pozycja.h"
#include "ui/preview_report.h"
#include "ui/progress_bar.h"
#include "ui/show_document.h"
#include "ui/sposob_raportu.h"

namespace {

// Style used for most forms built here: caption, system menu and close box. Some forms are built
// with wxCAPTION alone.
constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

// One expected child of a form. It is found by identifier when `id` is set, otherwise by kind and
// label among the direct children.
struct Control {
    int id;  // wxID_ANY: found by kind and label
    // Checked with IsKindOf, so a window of a class derived from `kind` also matches.
    wxClassInfo* kind;
    // Written as UTF-8 bytes and converted with Utf8 before every comparison, so Polish letters
    // compare as decoded text.
    const char* label;  // nullptr: not checked
};

// One form under test: `name` labels the failures through SCOPED_TRACE, `make` builds a fresh
// form, `controls` lists what it must hold.
struct FormCase {
    const char* name;
    // Returns a raw pointer that the tests wrap at once in DialogPtr, so the form ends through
    // Destroy and idle processing.
    std::function<wxDialog*()> make;
    // The test compares the child count with this list's size, so static texts and lines must be
    // listed too, not only the controls with identifiers.
    std::vector<Control> controls;  // every child window of the form
};

// Builds a factory that makes a parentless Form with the given identifier, title "test", default
// position, 500x400 and kStyle. The lambda captures `id` by value, so the factory stays valid
// after Make returns. The size is the same for every form because this test does not check sizes.
template <typename Form>
std::function<wxDialog*()> Make(int id) {
    return [id] { return new Form(nullptr, id, "test", wxDefaultPosition, wxSize(500, 400), kStyle); };
}

// The expected children of each form. Order within a list does not matter because each entry is
// looked up on its own. A wxID_ANY entry matches the first direct child of its kind with that
// label.
std::vector<FormCase> FormCases() {
    return {
        {"AboutMain", Make<AboutMain>(kIdAboutMain),
         {{kIdAboutLogo, wxCLASSINFO(wxStaticBitmap), nullptr},
          {wxID_ANY, wxCLASSINFO(wxStaticText), "VARNEX ARCHIWUM"},
          {wxID_ANY, wxCLASSINFO(wxStaticText), "MyLabel"},
          {wxID_ANY, wxCLASSINFO(wxStaticLine), nullptr},
          {kIdAboutInformation, wxCLASSINFO(wxTextCtrl), nullptr},
          {kIdAboutClose, wxCLASSINFO(wxButton), "Zamknij"}}},
        {"DialogKonfiguracji", Make<DialogKonfiguracji>(kIdDialogKonfiguracji),
         {{wxID_ANY, wxCLASSINFO(wxStaticText), "Ścieżka domyślna nośników"},
          {kIdConfigPath, wxCLASSINFO(wxTextCtrl), nullptr},
          {kIdConfigChoose, wxCLASSINFO(wxButton), "Wybierz"},
          {kIdConfigAccept, wxCLASSINFO(wxButton), "Zatwierdź"},
          {wxID_CANCEL, wxCLASSINFO(wxButton), "Anuluj"}}},
        {"NosnikDialog", Make<NosnikDialog>(kIdNosnikDialog),
         {{wxID_ANY, wxCLASSINFO(wxStaticText), "MyLabel"},
          {kIdNosnikChangePath, wxCLASSINFO(wxButton), "Zmień ścieżkę"},
          {kIdNosnikRetry, wxCLASSINFO(wxButton), "Ponów próbę"},
          {kIdNosnikCancel, wxCLASSINFO(wxButton), "Anuluj"}}},
        {"PreviewPozycja", Make<PreviewPozycja>(kIdPreviewPozycja),
         {{kIdPozycjaText, wxCLASSINFO(wxTextCtrl), nullptr}, {wxID_CANCEL, wxCLASSINFO(wxButton), "Zamknij"}}},
        {"PreviewReport", Make<PreviewReport>(kIdPreviewReport),
         {{kIdPreviewReportList, wxCLASSINFO(wxListCtrl), nullptr},
          {wxID_ANY, wxCLASSINFO(wxStaticText), "Szukaj"},
          {kIdPreviewReportSearch, wxCLASSINFO(wxTextCtrl), nullptr},
          {kIdPreviewReportDirection, wxCLASSINFO(wxRadioBox), "Kierunek"},
          {kIdPreviewReportFind, wxCLASSINFO(wxButton), "Znajdź"},
          {kIdPreviewReportClose, wxCLASSINFO(wxButton), "Zamknij"}}},
        {"ProgressBar", Make<ProgressBar>(kIdProgressBar),
         {{kIdProgressGauge, wxCLASSINFO(wxGauge), nullptr}, {kIdProgressAbort, wxCLASSINFO(wxButton), "Przerwij"}}},
        {"ShowDocument", Make<ShowDocument>(kIdShowDocumentDialog),
         {{wxID_ANY, wxCLASSINFO(wxStaticText), "Data dokumentu"},
          {kIdDocumentDate, wxCLASSINFO(wxTextCtrl), nullptr},
          {wxID_ANY, wxCLASSINFO(wxStaticText), "Numer nośnika"},
          {kIdDocumentMedium, wxCLASSINFO(wxTextCtrl), nullptr},
          {wxID_ANY, wxCLASSINFO(wxStaticText), "Numer unikatowy"},
          {kIdDocumentUnique, wxCLASSINFO(wxTextCtrl), nullptr},
          {wxID_ANY, wxCLASSINFO(wxStaticText), "Rodzaj dokumentu"},
          {kIdDocumentKind, wxCLASSINFO(wxTextCtrl), nullptr},
          {kIdDocumentClose, wxCLASSINFO(wxButton), "Zamknij"}}},
        {"SposobRaportu", Make<SposobRaportu>(kIdSposobRaportu),
         {{kIdOutputSaveToFile, wxCLASSINFO(wxButton), "Zapis do pliku"},
          {kIdOutputPrint, wxCLASSINFO(wxButton), "Wydruk"},
          {kIdOutputPreview, wxCLASSINFO(wxButton), "Podgląd"},
          {kIdOutputCancel, wxCLASSINFO(wxButton), "Anuluj"},
          {wxID_ANY, wxCLASSINFO(wxCheckBox), "Nie drukuj grafik i kodów kreskowych"}}},
    };
}

// With an identifier, the window is searched among the dialog and its descendants, and its kind is
// not checked here. Without one, the first direct child whose kind and label both match is
// returned. When nothing matches, the result is null.
wxWindow* FindControl(wxWindow* dialog, const Control& control) {
    if (control.id != wxID_ANY) return wxWindow::FindWindowById(control.id, dialog);
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->IsKindOf(control.kind) && child->GetLabel() == Utf8(control.label)) return child;
    }
    return nullptr;
}

// Besides finding every listed control, the test also fails on extra children, through the count
// check, and on controls nested deeper than the form, through the parent check.
TEST(DialogFormTest, EveryFormHasExactlyItsControls) {
    for (const FormCase& c : FormCases()) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, destroyed at the end of the iteration before the next form
        // is built.
        DialogPtr<wxDialog> form(c.make());
        EXPECT_EQ(form->GetName(), "dialog");
        // GetChildren holds direct children only. For example, AboutMain must have exactly its six
        // listed windows.
        EXPECT_EQ(form->GetChildren().GetCount(), c.controls.size());
        for (const Control& control : c.controls) {
            wxWindow* window = FindControl(form.get(), control);
            // ASSERT returns from the whole test, so forms after a missing control are not
            // checked. The message names the identifier and label that were not found.
            ASSERT_NE(window, nullptr) << control.id << " " << (control.label ? control.label : "");
            // For identifier lookups, this is the only check of the window's kind.
            EXPECT_TRUE(window->IsKindOf(control.kind)) << window->GetClassInfo()->GetClassName();
            if (control.label != nullptr) {
                EXPECT_EQ(window->GetLabel(), Utf8(control.label));
            }
            // FindWindowById also searches grandchildren, so this line requires each control to
            // sit directly on the form.
            EXPECT_EQ(window->GetParent(), form.get());
        }
    }
}

// Each form is built at a fixed size and style, and its controls are checked right after
// construction, before any init-dialog event.
TEST(DialogFormTest, InitialStateOfTheControls) {
    DialogPtr<SposobRaportu> output(
        new SposobRaportu(nullptr, kIdSposobRaportu, "test", wxDefaultPosition, wxSize(424, 119), wxCAPTION));
    // FindById returns null both for a missing identifier and for a window of another kind. The
    // preview button starts disabled.
    EXPECT_FALSE(FindById<wxButton>(output.get(), kIdOutputPreview)->IsEnabled());
    auto* check = FindByLabel<wxCheckBox>(output.get(), Utf8("Nie drukuj grafik i kodów kreskowych"));
    EXPECT_FALSE(check->GetValue());
    EXPECT_EQ(check->GetName(), "check");

    DialogPtr<PreviewReport> preview(
        new PreviewReport(nullptr, kIdPreviewReport, "test", wxDefaultPosition, wxSize(636, 655), kStyle));
    // The dynamic_cast succeeds only when the list is an ROPreviewCtrl, so the ASSERT checks the
    // derived class, not just a list control.
    auto* list = FindById<ROPreviewCtrl>(preview.get(), kIdPreviewReportList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), "listCtrl");
    // All three styles must be present: report view, virtual items and no column header.
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT) && list->HasFlag(wxLC_VIRTUAL) && list->HasFlag(wxLC_NO_HEADER));
    // The list uses the teletype (fixed-width) font family, as the sale-line text does below.
    EXPECT_EQ(list->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    auto* direction = FindById<wxRadioBox>(preview.get(), kIdPreviewReportDirection);
    // ASSERT so that GetString(1) is never asked of a box with fewer than two items.
    ASSERT_EQ(direction->GetCount(), 2u);
    EXPECT_EQ(direction->GetString(0), Utf8("W dół"));
    EXPECT_EQ(direction->GetString(1), Utf8("W górę"));
    EXPECT_EQ(direction->GetSelection(), 0);

    DialogPtr<ProgressBar> progress(
        new ProgressBar(nullptr, kIdProgressBar, "test", wxDefaultPosition, wxSize(568, 97), kStyle));
    auto* gauge = FindById<wxGauge>(progress.get(), kIdProgressGauge);
    // The gauge runs from 0 to 100.
    EXPECT_EQ(gauge->GetRange(), 100);
    EXPECT_EQ(gauge->GetName(), "gauge");

    DialogPtr<AboutMain> about(
        new AboutMain(nullptr, kIdAboutMain, "test", wxDefaultPosition, wxSize(446, 278), wxCAPTION));
    auto* information = FindById<wxTextCtrl>(about.get(), kIdAboutInformation);
    // The information text is read-only and multi-line.
    EXPECT_FALSE(information->IsEditable());
    EXPECT_TRUE(information->IsMultiLine());
    // The title text is found by its label and must be 14 points.
    EXPECT_EQ(FindByLabel<wxStaticText>(about.get(), "VARNEX ARCHIWUM")->GetFont().GetPointSize(), 14);

    DialogPtr<PreviewPozycja> line(
        new PreviewPozycja(nullptr, kIdPreviewPozycja, "test", wxDefaultPosition, wxSize(477, 234), kStyle));
    EXPECT_EQ(FindById<wxTextCtrl>(line.get(), kIdPozycjaText)->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);

    DialogPtr<ShowDocument> document(
        new ShowDocument(nullptr, kIdShowDocumentDialog, "test", wxDefaultPosition, wxSize(570, 462), kStyle));
    // All four detail fields of the document view start read-only.
    for (int id : {kIdDocumentDate, kIdDocumentMedium, kIdDocumentUnique, kIdDocumentKind}) {
        EXPECT_FALSE(FindById<wxTextCtrl>(document.get(), id)->IsEditable()) << id;
    }
}

// A plain form passes the init-dialog event on, so the framework still transfers data to the
// controls; Escape presses the wxID_CANCEL button, whose click the framework turns into the end of
// the dialog.
TEST(DialogFormTest, PlainFormBehavesAsAPlainDialog) {
    // The plain form, with no handlers overridden, is built directly.
    DialogPtr<DialogKonfiguracji> form(new DialogKonfiguracji(nullptr, kIdDialogKonfiguracji, "test",
                                                              wxDefaultPosition, wxSize(496, 139), kStyle));
    wxString folder = "/var/media";
    // The validator gives the framework a value to transfer into the text control. The control
    // shows it only if the form's init-dialog handler lets the event pass on.
    FindById<wxTextCtrl>(form.get(), kIdConfigPath)->SetValidator(wxTextValidator(wxFILTER_NONE, &folder));
    wxString shown;
    // RunModal returns the code the dialog ended with. The callback ends the dialog here with
    // Escape.
    const int result = RunModal(*form, [&] {
        // The value is read inside the modal run, after the init-dialog event has been handled.
        shown = FindById<wxTextCtrl>(form.get(), kIdConfigPath)->GetValue();
        PressEscape(*form);
    });
    EXPECT_EQ(shown, "/var/media");
    EXPECT_EQ(result, wxID_CANCEL);

    DialogPtr<PreviewPozycja> line(
        new PreviewPozycja(nullptr, kIdPreviewPozycja, "test", wxDefaultPosition, wxSize(477, 234), kStyle));
    // PreviewPozycja's wxID_CANCEL button, labelled "Zamknij", ends the modal run with wxID_CANCEL
    // because the form does not consume the click.
    EXPECT_EQ(RunModal(*line, [&] { Click(FindById<wxButton>(line.get(), wxID_CANCEL)); }), wxID_CANCEL);
}

// Overrides every handler of the configuration form to record its name, which shows that the
// form's bindings call the derived class's methods.
class RecordingKonfiguracji : public DialogKonfiguracji {
public:
    RecordingKonfiguracji()
        : DialogKonfiguracji(nullptr, kIdDialogKonfiguracji, "test", wxDefaultPosition, wxSize(496, 139), kStyle) {}
    std::vector<std::string> calls;

protected:
    // The override does not pass the event on, so no data is transferred; this test only checks
    // that the handler is called.
    void OnInitDialog(wxInitDialogEvent&) override { calls.push_back("OnInitDialog"); }
    void OnChooseFolder(wxCommandEvent&) override { calls.push_back("OnChooseFolder"); }
    void OnAccept(wxCommandEvent&) override { calls.push_back("OnAccept"); }
    // Ends with 16, a code that only this override returns. A result of 16 therefore proves that
    // Escape reached OnCancel.
    void OnCancel(wxCommandEvent&) override {
        calls.push_back("OnCancel");
        // Without EndModal, the modal run would not end from this handler.
        EndModal(16);
    }
};

// The init-dialog call comes first, from the modal start. The clicks and Escape then follow in the
// order they are sent.
TEST(DialogFormTest, EscapeReachesTheCancelHandler) {
    DialogPtr<RecordingKonfiguracji> form(new RecordingKonfiguracji);
    const int result = RunModal(*form, [&] {
        Click(FindById<wxButton>(form.get(), kIdConfigChoose));
        Click(FindById<wxButton>(form.get(), kIdConfigAccept));
        PressEscape(*form);
    });
    EXPECT_EQ(result, 16);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"OnInitDialog", "OnChooseFolder", "OnAccept", "OnCancel"}));
}

// Records the document view's close, init and close-button handlers without doing their work, so
// the window stays alive for its deleter.
class RecordingShowDocument : public ShowDocument {
public:
    RecordingShowDocument()
        : ShowDocument(nullptr, kIdShowDocumentDialog, "test", wxDefaultPosition, wxSize(570, 462), kStyle) {}
    std::vector<std::string> calls;

protected:
    // Only records the call: the close event is neither vetoed nor does it destroy the window, so
    // the deleter still destroys it.
    void OnClose(wxCloseEvent&) override { calls.push_back("OnClose"); }
    void OnInitDialog(wxInitDialogEvent&) override { calls.push_back("OnInitDialog"); }
    void OnCloseButton(wxCommandEvent&) override { calls.push_back("OnCloseButton"); }
};

TEST(DialogFormTest, ShowDocumentEventsReachTheirHandlers) {
    DialogPtr<RecordingShowDocument> form(new RecordingShowDocument);
    // Sends the init-dialog event directly, so no modal run is needed.
    form->InitDialog();
    Click(FindById<wxButton>(form.get(), kIdDocumentClose));
    // Sends a close event, which reaches the recording OnClose.
    form->Close();
    EXPECT_EQ(form->calls, (std::vector<std::string>{"OnInitDialog", "OnCloseButton", "OnClose"}));
}

// Skipped by the form and handled by nothing else, a button's click reports itself unprocessed.
TEST(DialogFormTest, DefaultButtonHandlersLetTheClickPassOn) {
    // Each case lists the buttons of one form whose clicks must stay unprocessed.
    const struct {
        std::function<wxDialog*()> make;
        std::vector<int> buttons;
    } cases[] = {
        {Make<AboutMain>(kIdAboutMain), {kIdAboutClose}},
        {Make<DialogKonfiguracji>(kIdDialogKonfiguracji), {kIdConfigChoose, kIdConfigAccept}},
        {Make<NosnikDialog>(kIdNosnikDialog), {kIdNosnikChangePath, kIdNosnikRetry, kIdNosnikCancel}},
        {Make<PreviewReport>(kIdPreviewReport), {kIdPreviewReportFind, kIdPreviewReportClose}},
        {Make<ProgressBar>(kIdProgressBar), {kIdProgressAbort}},
        {Make<ShowDocument>(kIdShowDocumentDialog), {kIdDocumentClose}},
        {Make<SposobRaportu>(kIdSposobRaportu), {kIdOutputSaveToFile, kIdOutputPrint, kIdOutputCancel}},
    };
    for (const auto& c : cases) {
        DialogPtr<wxDialog> form(c.make());
        for (int id : c.buttons) {
            wxWindow* button = wxWindow::FindWindowById(id, form.get());
            // A synthetic click carrying the button's identifier and the button as its source.
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(button);
            // ProcessWindowEvent returns false when no handler processed the event. Handlers that
            // pass the click on therefore leave it false.
            EXPECT_FALSE(button->ProcessWindowEvent(click)) << form->GetId() << " button " << id;
        }
    }
}

}  // namespace
