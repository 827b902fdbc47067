#pragma once
// The register's row type: one medium of a cash register, also the data behind every node of the
// media tree, with the medium and cache states it carries and the date texts the register stores.

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/treebase.h>

// The isclosed column and field, and the state byte of a volume record.
enum VolumeState : int {
    VolumeOpen = 0,             // the medium is still being written
    VolumeClosed = 1,           // the medium was closed
    VolumeClosedEmergency = 2,  // the medium was closed in emergency
};

// The iscached column and field.
enum CacheState : int {
    CacheNotLoaded = 0,  // registered, its documents are not in the caches
    CacheLoaded = 1,     // the caches hold the medium's documents
    CachePartial = 2,    // the caches hold part of them (an import or a removal failed)
};

// Copies copy every field, the tree item id of the base included.
class ZDVStorageVolDesc : public wxTreeItemData {
public:
    ZDVStorageVolDesc() = default;
    ZDVStorageVolDesc(const ZDVStorageVolDesc&) = default;
    ZDVStorageVolDesc& operator=(const ZDVStorageVolDesc&) = default;
    ~ZDVStorageVolDesc() override = default;

    int notcashreg = 1;     // 0 marks the tree node of a cash register, else 1
    wxString uniqnum;       // unique number of the cash register
    int volumeid = -1;      // medium number; -1 for a descriptor that is no medium
    int numfrom = 0;        // number of the first daily report on the medium
    int numto = 0;          // number of the last daily report on the medium
    int isclosed = 0;       // VolumeState
    int iscached = 0;       // CacheState
    wxDateTime datefrom;    // date of the first daily report; invalid when unknown
    wxDateTime dateto;      // date of the last daily report; invalid when unknown
    int flags = 0;          // device kind of the cash register
    wxString path;          // the folder the medium was read from
};

// The register's text of a date: its local calendar date as "%Y-%m-%d"; empty for an invalid date.
wxString RegisterDateText(const wxDateTime& date);

// The reverse: midnight of the date a register text names; invalid when the text is not such a date.
wxDateTime ParseRegisterDate(const wxString& text);
