#pragma once
// TestMediumWriter: writes an electronic-copy medium folder the way a cash register does, for
// tests, benchmarks and tools/make-medium: the identity file in the root, "current.dat",
// "history.dat", day files (also in subfolders) and "end.sig" in the folder named by the unique
// number, and beside each a 64-byte signature made with MediumSigningKeys. Every file is written
// whole from memory and signed from the same bytes, so nothing is read back. Tests damage the
// result afterwards as they need. Errors throw std::runtime_error.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

class MediumSigningKeys;

// One volume record of "current.dat" or "history.dat" (24 bytes, little-endian).
struct TestVolumeRecord {
    int32_t mediumNumber = 1;
    uint8_t state = 0;          // 0 open, 1 closed, 2 closed in emergency
    int32_t firstReport = 1;    // number of the first daily report on the medium
    uint32_t firstDate = 0;     // device seconds since 2000-01-01 00:00
    int32_t lastReport = 0;     // number of the last daily report
    uint32_t lastDate = 0;      // device seconds
};

class TestMediumWriter {
public:
    // `uniqueNumber` is written as given (up to 12 bytes, tests forge bad ones) but names the
    // folder of the volume and day files only when it holds no "/" and is not "." or "..".
    TestMediumWriter(const wxString& root, std::string uniqueNumber, MediumSigningKeys& keys);

    // Signs the files written from now on with key `index` (0 is key 1).
    void SetSigningKey(size_t index) { signingKey_ = index; }

    // The identity file: 4 zero bytes, the unique number padded with NUL to 12 bytes, 2 zero bytes,
    // the kind-present flag and, with a kind, the device kind; then `trailing` (signed too).
    void WriteIdentity(std::optional<int32_t> deviceKind, const std::string& fileName = "varnex.dat",
                       const std::string& trailing = std::string());
    // "current.dat": one volume record, signed with the unique number and its medium number.
    void WriteCurrent(const TestVolumeRecord& volume, const std::string& fileName = "current.dat");
    // "history.dat": the records in order, signed with the unique number and the current medium's number.
    void WriteHistory(const std::vector<TestVolumeRecord>& volumes, int32_t currentMediumNumber,
                      const std::string& fileName = "history.dat");
    // A day file at `relativePath` below the number folder ("0001.day", "2024/01/0002.day"), signed
    // with the unique number and the number its name reads as (0 when not decimal).
    void WriteDayFile(const std::string& relativePath, const std::string& bytes);
    // "end.sig" in the number folder: signs the signatures of every day file written, in order of
    // their full paths. The file is its own signature.
    void WriteEndSignature();

    // Writes raw bytes to `relativePath` below the root, creating folders (for broken media).
    void WriteRawFile(const std::string& relativePath, const std::string& bytes);

    wxString Root() const { return root_; }
    // The folder named by the unique number.
    wxString NumberFolder() const;

private:
    // Writes the file and its signature over bytes + digestTail; returns the signature.
    std::array<uint8_t, 64> WriteSigned(const std::string& fullPath, const std::string& bytes,
                                        const std::string& digestTail);

    wxString root_;
    std::string uniqueNumber_;
    MediumSigningKeys& keys_;
    size_t signingKey_ = 0;
    std::map<std::string, std::array<uint8_t, 64>> daySignatures_;  // by full path, ascending
};

// The bytes of one volume record.
std::string EncodeVolumeRecord(const TestVolumeRecord& volume);
