// OpenStoredDocument: locate the medium, show the document view, remember its size.
#include "ui/open_document.h"

#include "reports/report_header.h"
#include "ui/locate_medium.h"
#include "ui/zdv_show_document.h"

namespace {

constexpr int kSmallestRestoredSide = 100;  // a view closed this small opens at its own size next time

}  // namespace

void OpenStoredDocument(wxWindow* parent, const ZDVStorageDocDesc& row, const wxString& uniqueNumber,
                        const wxString& kindName, wxString& mediaFolder, wxSize& viewSize) {
    if (!LocateMediumFolder(uniqueNumber, row.volumeid, mediaFolder, parent)) return;
    const int deviceKind = GetDeviceKind(uniqueNumber, row.volumeid);
    ZDVShowDocument view(parent);
    view.LoadDocument(row, uniqueNumber, kindName, mediaFolder, deviceKind);
    if (viewSize.x > kSmallestRestoredSide && viewSize.y > kSmallestRestoredSide)
        view.RestoreSize(viewSize.x, viewSize.y);
    view.ShowModal();
    viewSize = view.GetClientSize();
}
