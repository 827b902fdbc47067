#pragma once
// Opening a cached document or report row in the document view: its medium is located first (the
// user may be asked for its folder), then the view is shown modally at the size the user left the
// previous view. Main thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "medium/cache_rows.h"

class wxWindow;

// Locates the row's medium (LocateMediumFolder with mediaFolder) and shows the row's document in a
// modal ZDVShowDocument named `kindName`, with the device kind the register stores for the medium.
// The view opens at viewSize when both sides are over 100 pixels, else at its own size; viewSize
// receives the size the view had inside its frame when it closed. Nothing is shown when the user gives up locating.
void OpenStoredDocument(wxWindow* parent, const ZDVStorageDocDesc& row, const wxString& uniqueNumber,
                        const wxString& kindName, wxString& mediaFolder, wxSize& viewSize);
