// The shared report header blocks: stored media, incomplete-data warning, device kind.
#include "reports/report_header.h"

#include <vector>

#include <wx/defs.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/report_host.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

constexpr int kHeaderWidth = 40;

wxString MediumStateLine(const ZDVStorageVolDesc& volume, bool shortForm) {
    return wxString::Format(wxString::FromUTF8("Nośnik: %d "), volume.volumeid) + "(" +
           VolumeStateText(volume.isclosed, shortForm) + ") (" + CacheStateText(volume.iscached, shortForm) + ")";
}

}  // namespace

int AddMediaHeader(const wxString& uniqnum, wxArrayString& lines, ReportHost& host) {
    std::vector<ZDVStorageVolDesc> volumes;
    const int result = ZDVStorage::EnumVolumes(uniqnum, volumes, -1);
    if (result != ResultOk) {
        host.ShowMessage(wxString::Format(wxString::FromUTF8("Błąd pamięci cache - kod: %d"), result),
                         wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
        return result;
    }
    lines.Add(Centre40(wxString::FromUTF8("DOSTĘPNE NOŚNIKI DANYCH")));
    for (const ZDVStorageVolDesc& volume : volumes) {
        wxString state = MediumStateLine(volume, false);
        if (static_cast<int>(state.length()) > kHeaderWidth) state = MediumStateLine(volume, true);
        lines.Add(state);
        lines.Add(" " + RegisterDateText(volume.datefrom) + " - " + RegisterDateText(volume.dateto) + ", " +
                  wxString::Format("%d - %d", volume.numfrom, volume.numto));
    }
    lines.Add(wxString('-', kHeaderWidth));
    return ResultOk;
}

void AddIncompleteDataWarning(bool complete, wxArrayString& lines) {
    if (complete) return;
    lines.Add(wxString('!', kHeaderWidth));
    lines.Add(Centre40(SpaceOut("DANE NIEKOMPLETNE", 0)));
    lines.Add(wxString('!', kHeaderWidth));
}

int GetDeviceKind(const wxString& uniqnum, int volumeid) {
    std::vector<ZDVStorageVolDesc> volumes;
    if (ZDVStorage::EnumVolumes(uniqnum, volumes, volumeid) != ResultOk || volumes.empty()) return 0;
    return volumes.front().flags;
}
