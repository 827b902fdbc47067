// Writing of test media: each file goes to disk in one write from a memory buffer and is hashed
// from that buffer, its signature file written beside it. A year of a busy shop (365 day files of
// about a megabyte) costs one pass of SHA-1 over the data plus 366 RSA-512 signatures.

#include "support/medium_writer.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "medium/sha1_digest.h"
#include "support/medium_signing_keys.h"

namespace fs = std::filesystem;

namespace {

void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string LittleEndian32(int32_t value) {
    std::string out;
    AppendLittleEndian(out, static_cast<uint32_t>(value), 4);
    return out;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fclose(file.release()) != 0)
        throw std::runtime_error("medium writer: cannot write " + path);
}

// The signature file's name: the extension replaced by "sig" ("SIG" beside upper-case names).
std::string SignaturePath(const std::string& path) {
    fs::path p(path);
    const std::string ext = p.extension().string();
    const bool upper = ext.size() > 1 && std::isupper(static_cast<unsigned char>(ext[1]));
    return p.replace_extension(upper ? ".SIG" : ".sig").string();
}

// The number a day file's stem reads as in decimal, 0 when it is not a plain decimal number.
int32_t DayNumber(const std::string& path) {
    const std::string stem = fs::path(path).stem().string();
    if (stem.empty() || stem.size() > 10 || stem.find_first_not_of("0123456789") != std::string::npos) return 0;
    const long long value = std::stoll(stem);
    return value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

}  // namespace

std::string EncodeVolumeRecord(const TestVolumeRecord& volume) {
    std::string out;
    AppendLittleEndian(out, static_cast<uint32_t>(volume.mediumNumber), 4);
    out.push_back(static_cast<char>(volume.state));
    out.append(3, '\0');
    AppendLittleEndian(out, static_cast<uint32_t>(volume.firstReport), 4);
    AppendLittleEndian(out, volume.firstDate, 4);
    AppendLittleEndian(out, static_cast<uint32_t>(volume.lastReport), 4);
    AppendLittleEndian(out, volume.lastDate, 4);
    return out;
}

TestMediumWriter::TestMediumWriter(const wxString& root, std::string uniqueNumber, MediumSigningKeys& keys)
    : root_(root), uniqueNumber_(std::move(uniqueNumber)), keys_(keys) {}

wxString TestMediumWriter::NumberFolder() const {
    if (uniqueNumber_.empty() || uniqueNumber_ == "." || uniqueNumber_ == ".." ||
        uniqueNumber_.find_first_of("/\\") != std::string::npos || uniqueNumber_.find('\0') != std::string::npos)
        throw std::runtime_error("medium writer: the unique number cannot name a folder");
    return root_ + "/" + wxString::FromUTF8(uniqueNumber_);
}

std::array<uint8_t, 64> TestMediumWriter::WriteSigned(const std::string& fullPath, const std::string& bytes,
                                                      const std::string& digestTail) {
    WriteWholeFile(fullPath, bytes);
    Sha1Digest digest;
    digest.Update(bytes.data(), bytes.size());
    digest.Update(digestTail.data(), digestTail.size());
    const auto signature = keys_.Sign(digest.Finish(), signingKey_);
    WriteWholeFile(SignaturePath(fullPath), std::string(signature.begin(), signature.end()));
    return signature;
}

void TestMediumWriter::WriteIdentity(std::optional<int32_t> deviceKind, const std::string& fileName,
                                     const std::string& trailing) {
    std::string bytes(4, '\0');
    bytes += uniqueNumber_.substr(0, 12);
    bytes.resize(16, '\0');
    bytes.append(2, '\0');
    AppendLittleEndian(bytes, deviceKind ? 1 : 0, 2);
    if (deviceKind) AppendLittleEndian(bytes, static_cast<uint32_t>(*deviceKind), 4);
    bytes += trailing;
    WriteSigned(std::string((root_ + "/" + wxString::FromUTF8(fileName)).utf8_str()), bytes, std::string());
}

void TestMediumWriter::WriteCurrent(const TestVolumeRecord& volume, const std::string& fileName) {
    const std::string path((NumberFolder() + "/" + wxString::FromUTF8(fileName)).utf8_str());
    WriteSigned(path, EncodeVolumeRecord(volume), uniqueNumber_ + LittleEndian32(volume.mediumNumber));
}

void TestMediumWriter::WriteHistory(const std::vector<TestVolumeRecord>& volumes, int32_t currentMediumNumber,
                                    const std::string& fileName) {
    std::string bytes;
    for (const TestVolumeRecord& volume : volumes) bytes += EncodeVolumeRecord(volume);
    const std::string path((NumberFolder() + "/" + wxString::FromUTF8(fileName)).utf8_str());
    WriteSigned(path, bytes, uniqueNumber_ + LittleEndian32(currentMediumNumber));
}

void TestMediumWriter::WriteDayFile(const std::string& relativePath, const std::string& bytes) {
    const std::string path((NumberFolder() + "/" + wxString::FromUTF8(relativePath)).utf8_str());
    daySignatures_[path] = WriteSigned(path, bytes, uniqueNumber_ + LittleEndian32(DayNumber(path)));
}

void TestMediumWriter::WriteEndSignature() {
    Sha1Digest digest;
    for (const auto& [path, signature] : daySignatures_) digest.Update(signature.data(), signature.size());
    const std::string path((NumberFolder() + "/end.sig").utf8_str());
    const auto signature = keys_.Sign(digest.Finish(), signingKey_);
    WriteWholeFile(path, std::string(signature.begin(), signature.end()));
}

void TestMediumWriter::WriteRawFile(const std::string& relativePath, const std::string& bytes) {
    WriteWholeFile(std::string((root_ + "/" + wxString::FromUTF8(relativePath)).utf8_str()), bytes);
}
