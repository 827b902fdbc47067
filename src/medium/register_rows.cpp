// The rows of table volumes on an open register connection; every value is bound.
#include "medium/register_rows.h"

namespace {

const char* const kSelectVolume = "SELECT * FROM volumes WHERE uniqnum=? AND volumeid=?;";

}  // namespace

ZDVStorageVolDesc ReadVolumeRow(wxSQLite3ResultSet& rows) {
    ZDVStorageVolDesc volume;
    volume.volumeid = rows.GetInt("volumeid", 0);
    volume.numfrom = rows.GetInt("numfrom", 0);
    volume.numto = rows.GetInt("numto", 0);
    volume.isclosed = rows.GetInt("isclosed", 0);
    volume.iscached = rows.GetInt("iscached", 0);
    volume.flags = rows.GetInt("flags", 0);
    volume.uniqnum = rows.GetString("uniqnum");
    volume.path = rows.GetString("path");
    // A damaged date leaves the date unknown; the rest of the row still counts.
    try {
        volume.datefrom = ParseRegisterDate(rows.GetString("datefrom"));
        volume.dateto = ParseRegisterDate(rows.GetString("dateto"));
    } catch (const wxSQLite3Exception&) {
    }
    return volume;
}

bool FindVolumeRow(wxSQLite3Database& db, const wxString& uniqnum, int volumeid, ZDVStorageVolDesc& volume) {
    wxSQLite3Statement statement = db.PrepareStatement(kSelectVolume);
    statement.Bind(1, uniqnum);
    statement.Bind(2, volumeid);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    if (!rows.NextRow()) return false;
    volume = ReadVolumeRow(rows);
    return true;
}

std::vector<ZDVStorageVolDesc> VolumeRowsOf(wxSQLite3Database& db, const wxString& uniqnum) {
    wxSQLite3Statement statement = db.PrepareStatement("SELECT * FROM volumes WHERE uniqnum=? ORDER BY volumeid;");
    statement.Bind(1, uniqnum);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<ZDVStorageVolDesc> volumes;
    while (rows.NextRow()) volumes.push_back(ReadVolumeRow(rows));
    return volumes;
}

void InsertVolumeRow(wxSQLite3Database& db, const ZDVStorageVolDesc& volume) {
    wxSQLite3Statement statement = db.PrepareStatement(
        "INSERT INTO volumes (uniqnum,volumeid,numfrom,numto,datefrom,dateto,isclosed,iscached,flags,path) "
        "VALUES (?,?,?,?,?,?,?,?,?,?);");
    statement.Bind(1, volume.uniqnum);
    statement.Bind(2, volume.volumeid);
    statement.Bind(3, volume.numfrom);
    statement.Bind(4, volume.numto);
    statement.Bind(5, RegisterDateText(volume.datefrom));
    statement.Bind(6, RegisterDateText(volume.dateto));
    statement.Bind(7, volume.isclosed);
    statement.Bind(8, volume.iscached);
    statement.Bind(9, volume.flags);
    statement.Bind(10, volume.path);
    statement.ExecuteUpdate();
}

int SetVolumeRowState(wxSQLite3Database& db, VolumeStateColumn column, const wxString& uniqnum, int volumeid,
                      int state) {
    wxSQLite3Statement statement =
        db.PrepareStatement(column == VolumeStateColumn::Medium
                                ? "UPDATE volumes SET isclosed=? WHERE uniqnum=? AND volumeid=?;"
                                : "UPDATE volumes SET iscached=? WHERE uniqnum=? AND volumeid=?;");
    statement.Bind(1, state);
    statement.Bind(2, uniqnum);
    statement.Bind(3, volumeid);
    return statement.ExecuteUpdate();
}

void DeleteVolumeRows(wxSQLite3Database& db, const wxString& uniqnum, int volumeid) {
    wxSQLite3Statement statement = db.PrepareStatement(
        volumeid < 0 ? "DELETE FROM volumes WHERE uniqnum=?;" : "DELETE FROM volumes WHERE uniqnum=? AND volumeid=?;");
    statement.Bind(1, uniqnum);
    if (volumeid >= 0) statement.Bind(2, volumeid);
    statement.ExecuteUpdate();
}
