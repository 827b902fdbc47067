#pragma once
// ZDVStorage: the home of every storage operation (medium files and signatures, the register of
// media, the cache databases) and the owner of the add-medium worker. The operations are static:
// each opens what it needs and closes it before returning; no connection or file stays open.

#include <array>
#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "medium/result_code.h"

class ZDVStorage {
public:
    ZDVStorage() = default;
    virtual ~ZDVStorage() = default;
    ZDVStorage(const ZDVStorage&) = delete;
    ZDVStorage& operator=(const ZDVStorage&) = delete;

    // --- Medium files and signatures (medium_files.cpp) ---
    // A medium's files: the identity file in the root, the volume files and the day files in the
    // folder named by the unique number. Names are matched without regard to case. These read files
    // only and keep no state: safe on any thread.

    // Identifies the medium in `root`: reads the identity file ("varnex.dat", else "start.dat") and
    // "current.dat", and checks both signatures. Outputs are written as soon as read, so after a
    // failure the earlier ones hold their values. `kindPresent`/`deviceKind` may be null; the kind is
    // -1 when the file carries none. Returns 0, 1001 (missing, unreadable or short file, or a unique
    // number that is not 1..12 digits, ASCII letters or "."; logged) or CheckSignature's code.
    static int VolumeId(const wxString& root, wxString& uniqueNumber, int32_t& mediumNumber,
                        int32_t* kindPresent = nullptr, int32_t* deviceKind = nullptr);
    // Checks the signature of the medium file `path`. `uniqueNumber` and `mediumNumber` enter the
    // digest of "current.dat" and "history.dat"; day files use their own name's number. Returns 0,
    // 1005 (file or signature unreadable, signature shorter than 64 bytes) or 1012 (rejected). Logs
    // nothing.
    static int CheckSignature(const wxString& path, const wxString& uniqueNumber, int32_t mediumNumber);
    // Reads the first 64 bytes of the signature file of `path` (its name with the extension "sig",
    // found without regard to case). Returns 0 or 1005.
    static int ReadSignature(const wxString& path, std::array<uint8_t, 64>& signature);
    // True when medium key 1, or else key 2, accepts `signature` over the SHA-1 `digest`.
    static bool VerifySignature(const std::array<uint8_t, 20>& digest, const std::array<uint8_t, 64>& signature);
    // True when the RSA-512 public key (big-endian modulus and exponent) accepts the PKCS#1 v1.5
    // SHA-1 `signature` over `digest`.
    static bool VerifyWithKey(const std::array<uint8_t, 20>& digest, const std::array<uint8_t, 64>& signature,
                              const std::array<uint8_t, 64>& modulus, const std::array<uint8_t, 3>& exponent);

    // The path of the entry (file or folder) `name` in `folder`, matched without regard to case (an
    // exact match wins, else the first in character order);
    // an empty string when there is none.
    static wxString FindMediumFile(const wxString& folder, const wxString& name);
    // Every "*.day" file (any case, hidden ones too) in `folder` and below, full paths in ascending
    // order of their characters. Symbolic links to folders are not followed.
    static wxArrayString ListDayFiles(const wxString& folder);
    // True for a unique number that may name files and enter SQL: 1 to 12 characters, each an ASCII
    // digit, an ASCII letter or ".".
    static bool IsValidUniqueNumber(const wxString& uniqueNumber);

    // --- Register of media (storage_register.cpp) ---

    // --- Cache databases and queries (cache_queries.cpp) ---
};
