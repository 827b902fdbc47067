#pragma once
// The pieces of the installation-data check: "caps.jz" (a gzip-compressed JSON object with the string
// members "version" and "brand") and "caps.sign" (an RSASSA-PKCS1-v1_5 SHA-256 signature of the
// compressed file). Start-up reads "caps.jz" once, verifies the signature over those bytes and parses
// the very same bytes, so a file swapped between the two steps cannot slip through. Failures are plain
// results: nothing here logs or shows anything. Installation files are small; both are read whole,
// bounded by kInstallationFileLimit.

#include <cstddef>
#include <optional>
#include <vector>

#include <wx/string.h>

using ByteVector = std::vector<unsigned char>;

// The largest "caps.sign" (and "caps.jz") accepted; a longer file is refused before it is read.
constexpr std::size_t kInstallationFileLimit = 10000000;

struct InstallationData {
    wxString version;  // "version" member, empty when it was not valid UTF-8
    wxString brand;    // "brand" member, may be empty
};

// The whole content of the file at `path`, or nullopt when it cannot be opened, is not a regular
// file, is longer than `limit` bytes (checked before reading) or cannot be read completely.
std::optional<ByteVector> ReadWholeFile(const wxString& path, std::size_t limit);

// Decompresses `size` bytes with a zlib stream of `zlibFlags` (wxZLIB_GZIP: gzip only, wxZLIB_AUTO:
// zlib or gzip) in 4096-byte blocks up to the first short block, or until more than
// kInstallationFileLimit bytes came out; damaged data ends the text there and what came before is
// kept. The result always ends with one NUL byte appended (alone when nothing
// could be decompressed), so that it can be handed to text parsers.
ByteVector InflateToText(const unsigned char* data, std::size_t size, int zlibFlags);

// True only when `signature` is exactly as long as the key's modulus and is a valid RSASSA-PKCS1-v1_5
// signature of the SHA-256 digest of `data` under the RSA public key in `publicKeyPem` (a PEM text
// ending with its NUL byte, as InflateToText gives it).
bool VerifyRsaSha256Signature(const ByteVector& data, const ByteVector& signature, const ByteVector& publicKeyPem);

// Reads decompressed installation data (text ending with a NUL byte; the text ends at its first NUL):
// exactly one JSON object, white space around it allowed, with string members "version" and "brand"
// (names case-sensitive; of a duplicated name the first counts; other members ignored). A string that
// is not valid UTF-8 becomes an empty text. nullopt when the text is anything else.
std::optional<InstallationData> ParseInstallationData(const ByteVector& text);

// The check as start-up runs it: Verify reads the data file once and keeps the bytes whose signature
// verified; Read decompresses (gzip only) and parses exactly those bytes.
class InstallationDataCheck {
public:
    // Reads both files (each at most kInstallationFileLimit bytes) and verifies the signature with
    // `publicKeyPem`. False when either file cannot be read or the signature does not verify; then no
    // bytes are kept.
    bool Verify(const wxString& dataPath, const wxString& signaturePath, const ByteVector& publicKeyPem);

    // The installation data of the bytes last verified; nullopt when none were verified or they are
    // not a gzip stream of valid installation data.
    std::optional<InstallationData> Read() const;

private:
    ByteVector m_verified;  // the compressed data file whose signature verified
};
