// Benchmark of the "Dokumenty" and "Raporty" pages in the real main window (a display is needed:
// run it under xvfb-run): filling the documents list with 100,000 documents and with a year's
// 366,000 after the large-list question (answered Yes), each from "Filtruj" to the list painted,
// and selecting a daily report until its printout view is painted. Baseline, timed in the same
// run: the two queries (count and rows) the fill must make. First of all, in the fresh process, the
// year is listed once and then again: each fill's time (target 0.6 s) and the process's peak memory
// above the idle window after each (target: 150 MB, not raised by the refill). Targets: 100,000 rows under 1 s, the
// year under 3 s, a daily report's details under 50 ms. The caches are written directly (synthetic
// rows of 2013) and indexed as an import leaves them, in a scratch folder below the current one.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" document-pages
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/treectrl.h>

#include <sqlite3.h>

#include "medium/cache_schema.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "support/best_of_three.h"
#include "support/scripted_user_dialogs.h"
#include "support/synthetic_cache.h"
#include "support/temporary_folder.h"
#include "ui/main_frame.h"
#include "ui/zdv_main_frame.h"
#include "utils/program_locale.h"

namespace {

constexpr long kHundredThousand = 100000;
constexpr long kYear = 366000;

// Builds the indexes an import leaves in a cash register's documents and reports caches, so that
// the first fill does not time building them.
void IndexAsImported(const char* uniqnum) {
    const struct {
        const char* extension;
        CacheKind kind;
    } caches[] = {{".sq1", CacheKind::Documents}, {".sq3", CacheKind::Reports}};
    for (const auto& cache : caches) {
        sqlite3* db = nullptr;
        const std::string path = std::string("cache/") + uniqnum + cache.extension;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK || CreateCacheIndexes(db, "main", cache.kind) != SQLITE_OK) {
            std::fprintf(stderr, "document-pages bench: cannot index %s\n", path.c_str());
        }
        sqlite3_close(db);
    }
}

template <typename T>
T* Find(wxWindow* frame, int id) {
    return dynamic_cast<T*>(wxWindow::FindWindowById(id, frame));
}

void RunPending() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Selects the cash register `uniqnum` in the media tree.
void SelectCashRegister(ZDVMainFrame* frame, const wxString& uniqnum) {
    auto* tree = Find<wxTreeCtrl>(frame, kIdVolumeTree);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        auto* volume = dynamic_cast<ZDVStorageVolDesc*>(tree->GetItemData(item));
        if (volume != nullptr && volume->uniqnum == uniqnum) {
            tree->SelectItem(item);
            RunPending();
            return;
        }
    }
    std::fprintf(stderr, "document-pages bench: no cash register %s\n", static_cast<const char*>(uniqnum.utf8_str()));
    std::exit(1);
}

// The process's peak resident memory so far (VmHWM), in MB.
double PeakMb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (status != nullptr && std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    }
    if (status != nullptr) std::fclose(status);
    return kb / 1024.0;
}

// One "Filtruj" of "Dokumenty" until the list is painted.
double OneFillSeconds(ZDVMainFrame* frame, ScriptedUserDialogs& dialogs) {
    const auto start = std::chrono::steady_clock::now();
    dialogs.answers = {wxYES};
    frame->FillDocumentsList();
    Find<wxListCtrl>(frame, kIdDocumentsList)->Update();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double QueriesSeconds(const wxString& uniqnum) {
    return BestOfThree([&] {
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        ZDVStorage::GetDocumentList(uniqnum, {}, {}, false, -1, -1, true, rows, count);
        ZDVStorage::GetDocumentList(uniqnum, {}, {}, false, -1, -1, false, rows, count);
    });
}

// "Filtruj" of "Dokumenty" until the list is painted; the rows listed.
double FillSeconds(ZDVMainFrame* frame, ScriptedUserDialogs& dialogs, long expected) {
    auto* list = Find<wxListCtrl>(frame, kIdDocumentsList);
    const double seconds = BestOfThree([&] {
        dialogs.answers = {wxYES};
        frame->FillDocumentsList();
        list->Update();
    });
    if (list->GetItemCount() != expected) {
        std::fprintf(stderr, "document-pages bench: %d rows listed, %ld expected\n", list->GetItemCount(), expected);
        std::exit(1);
    }
    return seconds;
}

class BenchApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        // Errors are logged, not shown in message boxes that would wait for a click.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }

    int OnRun() override {
        TemporaryCurrentFolder folder;
        std::filesystem::create_directories("art");
        for (const auto& image : std::filesystem::directory_iterator(VARNEX_SOURCE_DIR "/art")) {
            if (image.path().extension() == ".png") {
                std::filesystem::copy_file(image.path(), std::filesystem::path("art") / image.path().filename());
            }
        }
        RegisterSyntheticYear("HUNDRED");
        FillSyntheticDocuments("HUNDRED", kHundredThousand);
        RegisterSyntheticYear("YEAR");
        FillSyntheticDocuments("YEAR", kYear);
        FillSyntheticReports("YEAR");
        IndexAsImported("HUNDRED");
        IndexAsImported("YEAR");

        ScriptedUserDialogs dialogs;
        ScopedUserDialogs scoped(dialogs);
        auto* frame = new ZDVMainFrame(nullptr);
        frame->SetSize(1280, 1000);
        frame->Show();
        for (int pass = 0; pass < 10; ++pass) RunPending();
        auto* notebook = Find<wxAuiNotebook>(frame, kIdMainNotebook);
        notebook->SetSelection(notebook->GetPageIndex(Find<wxWindow>(frame, kIdDocumentsPage)));
        RunPending();

        const double idleMb = PeakMb();
        SelectCashRegister(frame, "YEAR");
        const double firstYearFill = OneFillSeconds(frame, dialogs);
        const double firstYearMb = PeakMb();
        const double yearRefill = OneFillSeconds(frame, dialogs);
        const double refillMb = PeakMb();

        SelectCashRegister(frame, "HUNDRED");
        const double hundredQueries = QueriesSeconds("HUNDRED");
        const double hundredFill = FillSeconds(frame, dialogs, kHundredThousand);
        SelectCashRegister(frame, "YEAR");
        const double yearQueries = QueriesSeconds("YEAR");
        const double yearFill = FillSeconds(frame, dialogs, kYear);

        notebook->SetSelection(notebook->GetPageIndex(Find<wxWindow>(frame, kIdReportsPage)));
        RunPending();
        frame->FillReportsList();
        RunPending();
        auto* reports = Find<wxListCtrl>(frame, kIdReportsList);
        auto* text = Find<wxRichTextCtrl>(frame, kIdReportText);
        long row = 0;
        const double details = BestOfThree([&] {
            reports->SetItemState(row, 0, wxLIST_STATE_SELECTED);
            ++row;
            reports->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            RunPending();  // the details follow the selection at the next idle
            text->Update();
        });
        if (text->IsEmpty()) {
            std::fprintf(stderr, "document-pages bench: the daily report's printout is not shown\n");
            return 1;
        }

        std::printf("year's documents list, first fill in a fresh process: %.3f s, refill %.3f s (target <= 0.6 s each)\n",
                    firstYearFill, yearRefill);
        std::printf("peak memory above the idle window (%.0f MB): %.0f MB after the first fill, %.0f MB after the "
                    "refill (target <= 150 MB, not raised by the refill)\n",
                    idleMb, firstYearMb - idleMb, refillMb - idleMb);
        std::printf("documents list, %ld rows: %.3f s (queries %.3f s, ratio %.2f; target < 1 s)\n", kHundredThousand,
                    hundredFill, hundredQueries, hundredFill / hundredQueries);
        std::printf("documents list, %ld rows after \"Tak\": %.3f s (queries %.3f s, ratio %.2f; target < 3 s)\n", kYear,
                    yearFill, yearQueries, yearFill / yearQueries);
        std::printf("daily report selected to its printout painted: %.1f ms (target < 50 ms)\n", details * 1000);
        frame->Destroy();
        RunPending();
        return 0;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    SetProgramLocale();
    return wxEntry(argc, argv);
}
