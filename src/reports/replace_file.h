#pragma once
// Replacing a file's content safely: the new content goes into a temporary file with a short hidden
// name in the target's folder, which takes the target's place only once it is completely written. A
// failed write therefore never destroys or truncates the old file. Used by the report writers for text and PDF files.

#include <string>

#include <wx/string.h>

#include "reports/keep_going.h"

// Writes bytes as the whole content of path (created with the usual permissions when it does not
// exist; an existing file is replaced, not rewritten in place). Returns false when path exists and
// is not a regular file (a symbolic link, a device, a FIFO, a folder) or when any step fails - the
// folder is not writable, the disk is full, the rename is refused - and then leaves path as it was
// and no temporary file behind. Logs nothing; the caller reports the failure. keepGoing is asked
// between chunks of a megabyte: when it answers false the write stops, the partly written temporary
// file is removed and path stays as it was (false).
bool ReplaceFileContents(const wxString& path, const std::string& bytes, const KeepGoingCheck& keepGoing = {});
