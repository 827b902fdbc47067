// DayFilePath: a cached day-file name resolved inside its medium, for both medium layouts.
#include "medium/day_file_path.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "medium/regular_file.h"
#include "medium/storage.h"

namespace {

bool IsPlainName(const wxString& part) { return !part.empty() && part != "." && part != ".."; }

}  // namespace

wxString DayFilePath(const wxString& mediumFolder, const wxString& uniqueNumber, const wxString& storedName) {
    // A leading separator of either kind is refused before splitting, so an absolute name never
    // reaches the lookup.
    if (storedName.empty() || storedName[0] == '/' || storedName[0] == '\\') return wxString();
    // With '\0' as the escape character nothing is escaped; a name with two separators gives three
    // parts and is refused below.
    const wxArrayString parts = wxSplit(storedName, wxFileName::GetPathSeparator(), '\0');
    if (parts.size() != 2 || !IsPlainName(parts[0]) || !IsPlainName(parts[1])) return wxString();
    // A backslash left inside a part is refused too, so neither part can carry a further folder
    // step.
    if (parts[0].find('\\') != wxString::npos || parts[1].find('\\') != wxString::npos) return wxString();
    const wxString& folderName = parts[0];
    const wxString& fileName = parts[1];

    if (!ZDVStorage::IsValidUniqueNumber(uniqueNumber)) return wxString();
    const wxString numberFolder = ZDVStorage::FindMediumFile(mediumFolder, uniqueNumber);
    if (!FolderExists(numberFolder)) return wxString();

    const wxString subfolder = ZDVStorage::FindMediumFile(numberFolder, folderName);
    if (!subfolder.empty()) {
        const wxString inSubfolder = ZDVStorage::FindMediumFile(subfolder, fileName);
        if (RegularFileExists(inSubfolder)) return inSubfolder;
    }
    // Example: stored "ABC12345678/0005.day" with unique number "abc12345678" matches here, case
    // ignored, and the file is sought directly in the number folder.
    if (folderName.CmpNoCase(uniqueNumber) == 0) {
        const wxString direct = ZDVStorage::FindMediumFile(numberFolder, fileName);
        if (RegularFileExists(direct)) return direct;
    }
    // Deeper layouts keep only the last folder's name: find the day file that matches both.
    for (const wxString& path : ZDVStorage::ListDayFiles(numberFolder)) {
        const wxFileName file(path);
        const wxArrayString folders = file.GetDirs();
        // Only the last folder name and the file name are compared, so the first listed day file
        // that matches both is returned.
        if (!folders.empty() && folders.Last().CmpNoCase(folderName) == 0 &&
            file.GetFullName().CmpNoCase(fileName) == 0)
            return path;
    }
    return wxString();
}
