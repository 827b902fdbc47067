#pragma once
// Ending the toolkit's native message box from the program. It runs a loop of the toolkit's own,
// which the modal-dialog machinery cannot end as it ends the program's dialogs.

class wxMessageDialog;

// Ends `box`, while it waits for an answer, as if the user had answered `answer` (wxID_YES,
// wxID_NO, wxID_OK or wxID_CANCEL). False when the box is not showing.
bool EndNativeMessageBox(wxMessageDialog& box, int answer);
