// VerifiedDayFile: a day file read once, verified and decoded from the same bytes (see
// stored_document.h).
#include "medium/stored_document.h"

#include "medium/day_file_loader.h"
#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"

// Load resets the path and the signature flag before reading, so a reused object never reports an
// earlier file's failure. Only the read status picks the early return: an unreadable file gives
// ResultFileReadError and one larger than kMaxDayFileSize gives DecodeErrorLimit, both with
// SignatureFailed still false.
int VerifiedDayFile::Load(const wxString& path, const wxString& uniqueNumber) {
    m_path = path;
    m_signatureFailed = false;
    switch (ReadRegularFile(path, kMaxDayFileSize, m_bytes)) {
        case FileReadStatus::Unreadable:
            return ResultFileReadError;
        case FileReadStatus::TooLarge:
            return DecodeErrorLimit;
        case FileReadStatus::Ok:
            break;
    }
    // A day file's digest binds it to the unique number and its own name's number only.
    const int result = ZDVStorage::CheckSignatureOfContent(path, m_bytes.data(), m_bytes.size(), uniqueNumber, 0);
    // On a rejected signature the bytes are dropped, so a later Decode or DecodeRow sees an empty
    // buffer and never the unverified content.
    if (result != ResultOk) {
        m_signatureFailed = true;
        m_bytes.clear();
    }
    return result;
}

int VerifiedDayFile::Decode(std::int32_t start, std::int32_t length, int deviceKind, int stopAfterGraphic,
                            documentFileDecoder& decoder) const {
    return decoder.DecodeBytes(m_bytes.data(), m_bytes.size(), start, length, deviceKind, stopAfterGraphic);
}

int VerifiedDayFile::DecodeRow(const ZDVStorageDocDesc& row, int deviceKind, documentFileDecoder& decoder) const {
    // The flag is set on the caller's decoder before decoding, so the decoded document keeps its
    // printed lines.
    decoder.keepLines = true;
    const int result = Decode(row.offset, row.length, deviceKind, 0, decoder);
    if (result != ResultOk) return result;
    // A range that decodes cleanly but yields no document counts as a decode error.
    if (decoder.documents.empty()) return ResultDecodeError;
    const decodedDocument& document = decoder.documents.front();
    // All four must match the row. For example, a row at offset 1200 with length 300 whose range
    // decodes to a document at 1200 of length 280 gives ResultDecodeError.
    const bool same = document.start == row.offset && document.length == row.length &&
                      document.type == row.doctype && document.number == row.docnumber;
    return same ? ResultOk : ResultDecodeError;
}

wxString VerifiedDayFile::ErrorMessage(int result) const {
    // A failed signature takes precedence over any result code, since the flag is only set by
    // Load.
    if (m_signatureFailed) {
        return wxString::FromUTF8("Błąd podpisu pliku ") + m_path + wxString::Format(". Kod: %d", result);
    }
    // Codes 2000 to 2200 come from the decoder: 2109, for example, is shown as code
    // ResultDecodeError with "Detale: 109".
    if (result >= 2000 && result <= 2200) {
        return wxString::Format(wxString::FromUTF8("Błąd pobierania danych. Kod: %d, Detale: %d"),
                                static_cast<int>(ResultDecodeError), result - 2000);
    }
    return wxString::Format(wxString::FromUTF8("Błąd pobierania danych. Kod: %d"), result);
}
