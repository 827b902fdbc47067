#pragma once
// The rows of table volumes on a register connection that is open already (the register as its
// main schema): reading a medium's row, inserting one, changing its state, and the media of a cash
// register. Shared by the register's own operations and by the adds and deletes that change the
// register inside their transaction over the caches. Each throws wxSQLite3Exception.

#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "medium/volume_desc.h"

// The descriptor of the register row at the current position of rows (a SELECT * of volumes):
// NULL numbers read as 0, NULL texts as empty, a date that does not parse stays invalid.
ZDVStorageVolDesc ReadVolumeRow(wxSQLite3ResultSet& rows);

// The row of medium volumeid of uniqnum into volume; false when the register does not hold it.
bool FindVolumeRow(wxSQLite3Database& db, const wxString& uniqnum, int volumeid, ZDVStorageVolDesc& volume);

// Every medium of uniqnum, in ascending order of medium number.
std::vector<ZDVStorageVolDesc> VolumeRowsOf(wxSQLite3Database& db, const wxString& uniqnum);

// Inserts the row of volume (fails for a medium registered already).
void InsertVolumeRow(wxSQLite3Database& db, const ZDVStorageVolDesc& volume);

// The two states a medium's row carries.
enum class VolumeStateColumn { Medium /* isclosed */, Cache /* iscached */ };
// Sets one state of medium volumeid of uniqnum; returns the number of rows changed (0 or 1).
int SetVolumeRowState(wxSQLite3Database& db, VolumeStateColumn column, const wxString& uniqnum, int volumeid,
                      int state);

// Deletes the row of medium volumeid of uniqnum, or every row of uniqnum when volumeid is negative.
void DeleteVolumeRows(wxSQLite3Database& db, const wxString& uniqnum, int volumeid);
