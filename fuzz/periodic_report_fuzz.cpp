// The periodic report over hostile cached rows, as a damaged or forged report cache would give
// them: the input is rows separated by the byte 0x1E, each of fields separated by 0x1F - document
// type, report subtype, number, date ("YYYY-MM-DD HH:MM:SS"), stored record text and printout.
// Its first byte chooses the cash register: one of a device kind of the long layout, one of the
// short. Every row is selected, and the user answers Yes to every question. Nothing may crash, leak
// or hang; a report that is built has lines and a title.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "fuzz_support.h"
#include "medium/bcd.h"
#include "medium/storage.h"
#include "reports/list_states.h"
#include "reports/periodic_report.h"
#include "support/recording_report_host.h"

namespace {

struct Register {
    const char* uniqnum;
    int deviceKind;
};
const Register kRegisters[] = {{"LONG1", 12}, {"SHORT1", 0}};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1) {
        parts.push_back(text.substr(begin, at - begin));
    }
    parts.push_back(text.substr(begin));
    return parts;
}

int Number(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

ZDVStorageDocDesc Row(const std::string& text, int index) {
    const std::vector<std::string> fields = Split(text, '\x1F');
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    ZDVStorageDocDesc row;
    row.id = index;
    row.volumeid = 1;
    row.doctype = Number(field(0));
    row.subdoctype = Number(field(1));
    row.docnumber = Number(field(2));
    row.date.ParseFormat(wxString::FromUTF8(field(3)), "%Y-%m-%d %H:%M:%S");
    row.filename = wxString("K/0001.day");
    row.recdata = wxString::FromUTF8(field(4));
    row.rectxt = wxString::FromUTF8(field(5));
    return row;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeFuzzing();
    BcdSetDecimalSeparator(',');
    // The report reads the register of the current folder: one of a scratch folder, made once and
    // removed at the exit.
    static char folder[] = "/tmp/varnex-periodic-fuzz-XXXXXX";
    Check(mkdtemp(folder) != nullptr && chdir(folder) == 0 && wxMkdir("cache"));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    for (const Register& cashRegister : kRegisters) {
        ZDVStorageVolDesc medium;
        medium.uniqnum = cashRegister.uniqnum;
        medium.volumeid = 1;
        medium.numfrom = 1;
        medium.numto = 400;
        medium.iscached = CacheLoaded;
        medium.datefrom = wxDateTime(1, wxDateTime::Jan, 2024);
        medium.dateto = wxDateTime(31, wxDateTime::Dec, 2024);
        medium.flags = cashRegister.deviceKind;
        Check(ZDVStorage::AddVolumeToIndex(medium) == ResultOk);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    DocumentListState state;
    state.uniqnum = kRegisters[data[0] % std::size(kRegisters)].uniqnum;
    const std::vector<std::string> rows = Split(std::string(reinterpret_cast<const char*>(data + 1), size - 1), '\x1E');
    wxArrayInt selected;
    for (std::size_t i = 0; i < rows.size() && i < 400; ++i) {
        state.rows.push_back(Row(rows[i], static_cast<int>(i)));
        selected.Add(static_cast<int>(i));
    }
    RecordingReportHost host;
    host.answers.assign(16, true);
    const std::optional<PeriodicReport> report =
        BuildPeriodicReport(selected, state, host, wxDateTime(14, wxDateTime::Dec, 2026, 10, 5, 33));
    if (report) Check(report->lines && !report->lines->empty() && !report->title.empty());
    return 0;
}
