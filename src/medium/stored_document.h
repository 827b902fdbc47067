#pragma once
// VerifiedDayFile: the day file of cached documents read again to show or report them. The file may
// have changed since the import, so its signature is verified again, as the import does, over the
// very bytes that are then decoded; and a cached row's range must still hold a document of the
// row's type and number, so that neither a forged file nor a damaged row shows another document.
// The whole file is held in memory (a few megabytes) for as long as the object lives.

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "medium/cache_rows.h"
#include "medium/filedecoder.h"

class VerifiedDayFile {
public:
    // Reads the day file at path (found with DayFilePath; empty when there is none) and verifies
    // its signature for uniqueNumber. Returns 0; 1005 when it cannot be read; 2109 when it is
    // larger than any day file; or, with SignatureFailed set, the signature check's 1005 (no
    // readable signature file) or 1012 (rejected).
    int Load(const wxString& path, const wxString& uniqueNumber);

    const wxString& Path() const { return m_path; }
    bool SignatureFailed() const { return m_signatureFailed; }

    // DecodeBytes over the loaded file (Load must have returned 0).
    int Decode(std::int32_t start, std::int32_t length, int deviceKind, int stopAfterGraphic,
               documentFileDecoder& decoder) const;
    // Decodes the document of row, with printed lines kept, into decoder.documents.front(). 0 when
    // the first document found starts at the row's offset and has the row's length, type and
    // number; else the decoder's code, or 1007 when the range holds no such document.
    int DecodeRow(const ZDVStorageDocDesc& row, int deviceKind, documentFileDecoder& decoder) const;

    // The message shown for a failed Load or DecodeRow: "Błąd podpisu pliku <path>. Kod: %d" for a
    // signature, else "Błąd pobierania danych. Kod: %d" (with ", Detale: %d" and code 1007 for a
    // decoder field code).
    wxString ErrorMessage(int result) const;

private:
    wxString m_path;
    bool m_signatureFailed = false;
    std::vector<unsigned char> m_bytes;
};
