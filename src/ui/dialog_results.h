#pragma once
// The fixed result codes with which the program's dialogs end their modal loop. 4 and 16 are the
// toolkit's wxOK and wxCANCEL used as codes. Closing a dialog by its close box ends it with
// wxID_CANCEL, which every caller treats as a cancel.

enum DialogResult : int {
    kDialogAccept = 4,            // accepted or closed ("Zatwierdź", "Zamknij", the output dialog's "Anuluj")
    kDialogCancel = 16,           // "Anuluj" of the configuration and medium dialogs
    kDialogSaveToFile = 1000,     // "Zapis do pliku"
    kDialogPrint = 1001,          // "Wydruk"
    kDialogPreview = 1002,        // "Podgląd"
    kDialogChangePath = 10000,    // "Zmień ścieżkę": the caller asks for another folder
    kDialogRetry = 10001,         // "Ponów próbę": the caller checks the same folder again
};
