// The medium-file members of ZDVStorage: identifying a medium from its identity and volume files,
// checking the RSA signature of any medium file, and finding files without regard to case. Files
// are read once, front to back, in 64 KiB pieces; a medium holds a few hundred day files of up to a
// few megabytes each. Nothing is cached between calls.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <mbedtls/rsa.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "medium/medium_keys.h"
#include "medium/regular_file.h"
#include "medium/sha1_digest.h"
#include "medium/storage.h"
#include "utils/medium_text.h"

namespace fs = std::filesystem;

namespace {

// True only when all size bytes were read; a short read at the end of the file or an error gives
// false, and a size of zero gives true.
bool ReadExactly(std::FILE* file, void* data, size_t size) {
    return std::fread(data, 1, size, file) == size;
}

fs::path ToFsPath(const wxString& path) { return fs::path(NativePath(path)); }

wxString FromFsPath(const fs::path& path) { return PathFromNative(path.native()); }

wxString JoinPath(const wxString& folder, const wxString& name) {
    return wxFileName(folder, name).GetFullPath();
}

// Joins the four bytes lowest first in unsigned arithmetic, so that a set top bit is defined;
// bytes 01 00 00 80 give 0x80000001, which is -2147483647 as int32_t.
int32_t ReadLittleEndian32(const uint8_t* bytes) {
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                uint32_t(bytes[3]) << 24);
}

// The reverse of ReadLittleEndian32: the value's two's-complement bytes go into the digest lowest
// first, so -1 feeds FF FF FF FF.
void AppendLittleEndian32(Sha1Digest& digest, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    digest.Update(bytes, sizeof bytes);
}

// What a file's digest covers after its content: nothing for the identity file; the unique number
// and the medium number for the volume files, the unique number and the name's number for a day file.
void AppendFileBinding(Sha1Digest& digest, const wxFileName& fileName, const wxString& uniqueNumber,
                       int32_t mediumNumber) {
    // Upper-cased, so the case of the name on the medium does not matter; every other name counts
    // as a day file.
    const wxString kind = fileName.GetFullName().Upper();
    if (kind == "VARNEX.DAT" || kind == "START.DAT") return;
    const std::string numberBytes = ToMediumText(uniqueNumber);
    digest.Update(numberBytes.data(), numberBytes.size());
    const bool volumeFile = kind == "HISTORY.DAT" || kind == "CURRENT.DAT";
    // A day file "00012.DAY" appends 12; a name that is not all digits appends 0 (DayFileNumber).
    AppendLittleEndian32(digest, volumeFile ? mediumNumber : ZDVStorage::DayFileNumber(fileName.GetFullName()));
}

// Checks the signature file of path against the digest fed so far.
int CheckDigest(const wxString& path, Sha1Digest& digest) {
    std::array<uint8_t, 64> signature;
    // A missing or short signature file gives its read error before the digest is finished.
    if (int result = ZDVStorage::ReadSignature(path, signature); result != ResultOk) return result;
    return ZDVStorage::VerifySignature(digest.Finish(), signature) ? ResultOk : ResultBadSignature;
}

// Logs a failure of VolumeId under that name and gives its result, 1001.
int VolumeIdError(const char* message) {
    wxLogger(wxLOG_Message, __FILE__, __LINE__, "ZDVStorage::VolumeId", wxLOG_COMPONENT)
        .Log("%s", wxString::FromUTF8(message));
    return ResultMediumFileError;
}

}  // namespace

// The exact name is tried first. Otherwise the folder is scanned without regard to case, and the
// smallest matching name in wxString order wins, so the result does not hang on the listing's
// order: with "VARNEX.DAT" and "Varnex.dat" present and "varnex.dat" asked for, "VARNEX.DAT" is
// chosen. A listing error ends the scan with what was found up to then, or an empty string.
wxString ZDVStorage::FindMediumFile(const wxString& folder, const wxString& name) {
    const wxString exact = JoinPath(folder, name);
    std::error_code error;
    if (fs::exists(ToFsPath(exact), error)) return exact;
    wxString found;
    for (fs::directory_iterator it(ToFsPath(folder), error), end; !error && it != end; it.increment(error)) {
        const wxString entry = FromFsPath(it->path().filename());
        if (entry.CmpNoCase(name) == 0 && (found.empty() || entry < found)) found = entry;
    }
    return found.empty() ? wxString() : JoinPath(folder, found);
}

wxArrayString ZDVStorage::ListDayFiles(const wxString& folder, wxString* unlistedFolder) {
    wxArrayString files;
    if (unlistedFolder) unlistedFolder->clear();
    // Folder by folder, so that one that cannot be listed leaves the others listed.
    std::vector<fs::path> folders{ToFsPath(folder)};
    while (!folders.empty()) {
        const fs::path current = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            // A link to a folder is not entered, so a loop of links cannot make the walk endless.
            if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
                folders.push_back(it->path());
                continue;
            }
            // An entry whose type cannot be read counts as not regular and is skipped.
            if (!it->is_regular_file(typeError)) continue;
            const wxString name = FromFsPath(it->path().filename());
            if (name.length() >= 4 && name.Right(4).CmpNoCase(".day") == 0) files.Add(FromFsPath(it->path()));
        }
        // Only the first folder that failed is reported; the entries read from it before the error
        // stay listed.
        if (error && unlistedFolder && unlistedFolder->empty()) *unlistedFolder = FromFsPath(current);
    }
    files.Sort();  // plain character order
    return files;
}

// The name without its extension must be one to ten decimal digits, which always fit in int64_t; a
// value above INT32_MAX gives 0. "123.day" gives 123, "12a.day" and "4294967295.day" give 0, so 0
// also stands for "no number".
int32_t ZDVStorage::DayFileNumber(const wxString& path) {
    const wxString name = wxFileName(path).GetName();
    if (name.empty() || name.length() > 10) return 0;
    int64_t value = 0;
    for (wxUniChar c : name) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

// One to twelve characters (the width of the number in the identity file), each an ASCII letter,
// digit or dot, with at least one letter or digit.
bool ZDVStorage::IsValidUniqueNumber(const wxString& uniqueNumber) {
    if (uniqueNumber.empty() || uniqueNumber.length() > 12) return false;
    const auto isLetterOrDigit = [](wxUniChar c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    // Dots alone would name the medium's own folder or its parent.
    return std::all_of(uniqueNumber.begin(), uniqueNumber.end(),
                       [&](wxUniChar c) { return isLetterOrDigit(c) || c == '.'; }) &&
           std::any_of(uniqueNumber.begin(), uniqueNumber.end(), isLetterOrDigit);
}

int ZDVStorage::VolumeId(const wxString& root, wxString& uniqueNumber, int32_t& mediumNumber,
                         int32_t* kindPresent, int32_t* deviceKind) {
    // start.dat is used only when there is no varnex.dat.
    wxString identityPath = FindMediumFile(root, "varnex.dat");
    if (identityPath.empty()) identityPath = FindMediumFile(root, "start.dat");
    if (identityPath.empty()) return VolumeIdError("GLOBAL: Brak pliku varnex.dat  ");
    wxString number;
    {
        RegularFilePtr file = OpenRegularFile(identityPath);
        if (!file) return VolumeIdError("GLOBAL: Nie mozna otworzyć pliku varnex.dat  ");
        // The identity file holds 4 bytes that are skipped, the 12-byte unique number, 2 more
        // skipped bytes, a 16-bit flag and, only when the flag is not zero, a 32-bit kind, all
        // little-endian.
        uint8_t head[4];
        char numberBytes[12];
        uint8_t word[2];
        if (!ReadExactly(file.get(), head, sizeof head))
            return VolumeIdError("GLOBAL: Błąd w pliku pliku varnex.dat [0]  ");
        if (!ReadExactly(file.get(), numberBytes, sizeof numberBytes))
            return VolumeIdError("GLOBAL: Błąd w pliku pliku varnex.dat [1]  ");
        number = FromMediumText(numberBytes, sizeof numberBytes);  // ends at the first NUL
        if (!ReadExactly(file.get(), word, sizeof word))
            return VolumeIdError("GLOBAL: Błąd w pliku pliku varnex.dat [2]  ");
        if (!ReadExactly(file.get(), word, sizeof word))
            return VolumeIdError("GLOBAL: Błąd w pliku pliku current.dat [3] ");
        const int32_t flag = word[0] | word[1] << 8;
        if (kindPresent) *kindPresent = flag;
        int32_t kind = -1;
        if (flag != 0) {
            uint8_t kindBytes[4];
            if (!ReadExactly(file.get(), kindBytes, sizeof kindBytes))
                return VolumeIdError("GLOBAL: Błąd w pliku pliku current.dat [4] ");
            kind = ReadLittleEndian32(kindBytes);
        }
        // kindPresent and deviceKind are written before the number and the signature are checked,
        // so a failing result may still leave them set; deviceKind is -1 when the flag is zero.
        if (deviceKind) *deviceKind = kind;
    }
    // The unique number names a folder and cache files and enters the register: nothing else passes.
    if (!IsValidUniqueNumber(number))
        return VolumeIdError("GLOBAL: Nieprawidłowy numer unikatowy w pliku varnex.dat  ");
    // The identity file's digest covers only its content (AppendFileBinding adds nothing for its
    // names), so no number is passed.
    if (int result = CheckSignature(identityPath, wxString(), 0); result != ResultOk) return result;

    // Set before current.dat is found, so a later failure leaves uniqueNumber (and, at the last
    // check, mediumNumber) already written.
    uniqueNumber = number;
    const wxString numberFolder = FindMediumFile(root, number);
    // currentPath stays empty when no folder named by the unique number is found under root.
    const wxString currentPath = numberFolder.empty() ? wxString() : FindMediumFile(numberFolder, "current.dat");
    if (!RegularFileExists(currentPath)) return VolumeIdError("GLOBAL: Brak pliku current.dat  ");
    {
        RegularFilePtr file = OpenRegularFile(currentPath);
        if (!file) return VolumeIdError("GLOBAL: Nie mozna otworzyć pliku current.dat  ");
        uint8_t bytes[4];
        if (!ReadExactly(file.get(), bytes, sizeof bytes))
            return VolumeIdError("GLOBAL: Błąd w pliku pliku current.dat  ");
        mediumNumber = ReadLittleEndian32(bytes);
    }
    // current.dat's digest also covers the unique number and its medium number, so the file passes
    // only together with its own identity file.
    return CheckSignature(currentPath, number, mediumNumber);
}

int ZDVStorage::CheckSignature(const wxString& path, const wxString& uniqueNumber, int32_t mediumNumber) {
    const wxFileName fileName(path);
    const wxString kind = fileName.GetFullName().Upper();
    Sha1Digest digest;
    // END.SIG's digest is fed with the 64-byte signatures of every day file below its folder, in
    // the sorted order of ListDayFiles. Its own signature is looked up as "END.sig", which
    // FindMediumFile matches to END.SIG itself, so its content is the signature.
    if (kind == "END.SIG") {
        wxString unlisted;
        const wxArrayString dayFiles = ListDayFiles(fileName.GetPath(), &unlisted);
        // A folder that could not be listed may hide day files, so the check fails rather than
        // cover fewer.
        if (!unlisted.empty()) return ResultFileReadError;  // what it covers cannot all be found
        if (dayFiles.empty()) return ResultOk;  // a closed medium without day files: nothing to cover
        for (const wxString& dayFile : dayFiles) {
            std::array<uint8_t, 64> daySignature;
            if (int result = ReadSignature(dayFile, daySignature); result != ResultOk) return result;
            digest.Update(daySignature.data(), daySignature.size());
        }
    } else {
        RegularFilePtr file = OpenRegularFile(path);
        // Any other file: its whole content, then the binding of its name.
        if (!file || !digest.UpdateFromFile(file.get())) return ResultFileReadError;
        AppendFileBinding(digest, fileName, uniqueNumber, mediumNumber);
    }
    return CheckDigest(path, digest);
}

// The same check as for a file on disk, but over bytes already in memory; the signature is still
// read from the .sig file beside path.
int ZDVStorage::CheckSignatureOfContent(const wxString& path, const void* data, std::size_t size,
                                        const wxString& uniqueNumber, int32_t mediumNumber) {
    Sha1Digest digest;
    digest.Update(data, size);
    AppendFileBinding(digest, wxFileName(path), uniqueNumber, mediumNumber);
    return CheckDigest(path, digest);
}

int ZDVStorage::ReadSignature(const wxString& path, std::array<uint8_t, 64>& signature) {
    wxFileName signatureName(path);
    signatureName.SetExt("sig");
    // "00012.DAY" becomes "00012.sig", found without regard to case; only its first 64 bytes are
    // read, so a longer file still passes.
    RegularFilePtr file = OpenRegularFile(FindMediumFile(signatureName.GetPath(), signatureName.GetFullName()));
    if (!file || !ReadExactly(file.get(), signature.data(), signature.size())) return ResultFileReadError;
    return ResultOk;
}

// Passes when any loaded key verifies; with no key loaded, any_of over the empty set rejects every
// signature.
bool ZDVStorage::VerifySignature(const std::array<uint8_t, 20>& digest, const std::array<uint8_t, 64>& signature) {
    const auto keys = MediumKeys::Current();
    return std::any_of(keys->begin(), keys->end(), [&](const MediumPublicKey& key) {
        return VerifyWithKey(digest, signature, key.modulus, key.exponent);
    });
}

bool ZDVStorage::VerifyWithKey(const std::array<uint8_t, 20>& digest, const std::array<uint8_t, 64>& signature,
                               const std::array<uint8_t, 64>& modulus, const std::array<uint8_t, 3>& exponent) {
    mbedtls_rsa_context rsa;
    mbedtls_rsa_init(&rsa, MBEDTLS_RSA_PKCS_V15, MBEDTLS_MD_SHA1);
    // The && chain stops at the first failure: the key must import, complete and pass the
    // public-key check, its length must be exactly the 64 signature bytes, and the PKCS#1 v1.5
    // check is made over the SHA-1 digest.
    bool ok = mbedtls_rsa_import_raw(&rsa, modulus.data(), modulus.size(), nullptr, 0, nullptr, 0, nullptr, 0,
                                     exponent.data(), exponent.size()) == 0 &&
              mbedtls_rsa_complete(&rsa) == 0 && mbedtls_rsa_check_pubkey(&rsa) == 0 &&
              mbedtls_rsa_get_len(&rsa) == signature.size() &&
              mbedtls_rsa_pkcs1_verify(&rsa, nullptr, nullptr, MBEDTLS_RSA_PUBLIC, MBEDTLS_MD_SHA1,
                                       static_cast<unsigned int>(digest.size()), digest.data(),
                                       signature.data()) == 0;
    // Freed on every path, because the result is computed before it.
    mbedtls_rsa_free(&rsa);
    return ok;
}
