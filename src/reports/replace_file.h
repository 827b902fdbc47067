#pragma once
// Replacing a file's content safely: the new content goes into a temporary file with a short hidden
// name in the target's folder, which takes the target's place only once it is completely written. A
// failed write therefore never destroys or truncates the old file. Used by the report writers for text and PDF files,
// which write their file piece by piece as they make it.

#include <cstddef>
#include <string>

#include <wx/string.h>

#include "utils/keep_going.h"

// Writes bytes as the whole content of path (created with the usual permissions when it does not
// exist; an existing file is replaced, not rewritten in place, and the new file keeps its mode and,
// where the system allows, its owner and group). Returns false when path exists and
// is not a regular file (a symbolic link, a device, a FIFO, a folder) or when any step fails - the
// folder is not writable, the disk is full, the rename is refused - and then leaves path as it was
// and no temporary file behind. Logs nothing; the caller reports the failure. keepGoing is asked
// between chunks of a megabyte: when it answers false the write stops, the partly written temporary
// file is removed and path stays as it was (false).
bool ReplaceFileContents(const wxString& path, const std::string& bytes, const KeepGoingCheck& keepGoing = {});

// Removes from `folder` the temporary files that writers of this kind left when their process was
// killed: regular files named ".vx<pid>.<n>" (hexadecimal) whose process no longer runs. Every write
// does so in its target's folder before it begins; the program at start-up in the reports' folder.
void RemoveLeftOverTemporaries(const wxString& folder);

// The new content of one file, written piece by piece into the temporary file beside it. Until
// Commit the target stays as it was; an object destroyed without a successful Commit removes its
// temporary file. The same checks and outcomes as ReplaceFileContents.
class ReplacementFile {
public:
    // Creates the temporary file; IsOpen tells whether that worked (a target that exists and is not
    // a regular file is refused).
    explicit ReplacementFile(const wxString& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Appends bytes; false once any write failed (the file is then never committed).
    bool Write(const char* data, std::size_t length);
    // Makes the written bytes the target's content (synced before the rename); false when any step
    // failed, the target then as it was.
    bool Commit();

private:
    void Discard();

    std::string m_target;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_failed = false;
};
