// Synthetic cache rows of a year.
#include "support/synthetic_cache.h"

#include <stdexcept>

#include <wx/wxsqlite3.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_database.h"
#include "medium/volume_desc.h"

namespace {

constexpr int kSecondsInYear = 365 * 86400;
constexpr int kMedia = 4;

}  // namespace

wxDateTime SyntheticYearStart() { return wxDateTime(1, wxDateTime::Jan, 2013); }

wxString SyntheticDateText(long long index, long long count) {
    const wxDateTime when = SyntheticYearStart() + wxTimeSpan::Seconds(index * kSecondsInYear / count);
    return when.Format("%Y-%m-%d %H:%M:%S");
}

void FillSyntheticDocuments(const wxString& uniqnum, long long count) {
    wxSQLite3Database db;
    db.Open(CacheFilePath(uniqnum, ".sq1"));
    db.Begin();
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO cache (volumeid,doctype,docnumber,data,filename,offset,length,cancelled) "
        "VALUES (?,?,?,?,?,?,?,?);");
    for (long long i = 0; i < count; ++i) {
        insert.Bind(1, static_cast<int>(1 + i * kMedia / count));
        insert.Bind(2, static_cast<int>(i % 4));
        insert.Bind(3, static_cast<int>(i + 1));
        insert.Bind(4, SyntheticDateText(i, count));
        insert.Bind(5, wxString::Format("%s/%04lld.day", uniqnum, 1 + i * 365 / count));
        insert.Bind(6, static_cast<int>(i % 5000 * 300));
        insert.Bind(7, 300);
        insert.Bind(8, i % 50 == 0 ? 1 : 0);
        insert.ExecuteUpdate();
        insert.Reset();
    }
    db.Commit();
}

void FillSyntheticReports(const wxString& uniqnum) {
    wxSQLite3Database db;
    db.Open(CacheFilePath(uniqnum, ".sq3"));
    db.Begin();
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO cache (volumeid,doctype,subdoctype,docnumber,data,filename,offset,length,recdata,rectxt) "
        "VALUES (?,3,0,?,?,?,?,2000,?,?);");
    wxString printout;
    for (int line = 0; line < 40; ++line) printout += wxString::Format("PTU %c %35d\n", 'A' + line % 7, line);
    const wxString record = "JSON54{\"TY\":84," + wxString('0', 400) + "}";
    for (int day = 0; day < 365; ++day) {
        insert.Bind(1, 1 + day * kMedia / 365);
        insert.Bind(2, day + 1);
        insert.Bind(3, SyntheticDateText(day * 1000 + 999, 365 * 1000));
        insert.Bind(4, wxString::Format("%s/%04d.day", uniqnum, day + 1));
        insert.Bind(5, 990000);
        insert.Bind(6, record);
        insert.Bind(7, printout);
        insert.ExecuteUpdate();
        insert.Reset();
    }
    db.Commit();
}

void RegisterSyntheticYear(const wxString& uniqnum) {
    if (ZDVStorage::CreateCacheFiles(uniqnum) != ResultOk) throw std::runtime_error("cannot create the cache files");
    for (int medium = 0; medium < kMedia; ++medium) {
        ZDVStorageVolDesc volume;
        volume.uniqnum = uniqnum;
        volume.volumeid = medium + 1;
        volume.numfrom = 1 + medium * 365 / kMedia;
        volume.numto = (medium + 1) * 365 / kMedia;
        volume.isclosed = VolumeClosed;
        volume.iscached = CacheLoaded;
        volume.datefrom = SyntheticYearStart() + wxDateSpan::Days(volume.numfrom - 1);
        volume.dateto = SyntheticYearStart() + wxDateSpan::Days(volume.numto - 1);
        volume.flags = 12;
        volume.path = "synthetic";
        if (ZDVStorage::AddVolumeToIndex(volume) != ResultOk) throw std::runtime_error("cannot register a medium");
    }
}
