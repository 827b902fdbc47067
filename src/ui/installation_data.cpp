// Installation-data check: bounded file reading, zlib/gzip inflation through wxWidgets streams, the
// RSA-2048 PKCS#1 v1.5 SHA-256 verification with mbed TLS and the RapidJSON reading of "caps.jz".
#include "ui/installation_data.h"

#include "medium/regular_file.h"

#include <mbedtls/md.h>
#include <mbedtls/pk.h>
#include <rapidjson/document.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

namespace {

constexpr std::size_t kInflateBlock = 4096;
constexpr std::size_t kInflateReserve = 128000;

// RAII owners of the mbed TLS contexts.
struct PkContext {
    mbedtls_pk_context ctx;
    PkContext() { mbedtls_pk_init(&ctx); }
    ~PkContext() { mbedtls_pk_free(&ctx); }
    PkContext(const PkContext&) = delete;
    PkContext& operator=(const PkContext&) = delete;
};

std::optional<wxString> MemberString(const rapidjson::Document& doc, const char* name) {
    // FindMember searches in document order, so of a duplicated name the first occurrence counts.
    const auto member = doc.FindMember(name);
    if (member == doc.MemberEnd() || !member->value.IsString()) return std::nullopt;
    return wxString::FromUTF8(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

std::optional<ByteVector> ReadWholeFile(const wxString& path, std::size_t limit) {
    ByteVector bytes;
    if (ReadRegularFile(path, limit, bytes) != FileReadStatus::Ok) return std::nullopt;
    return bytes;
}

ByteVector InflateToText(const unsigned char* data, std::size_t size, int zlibFlags) {
    wxLogNull quiet;  // zlib stream errors are reported by the short result, not by the log
    ByteVector text;
    text.reserve(kInflateReserve);
    wxMemoryInputStream compressed(data, size);
    wxZlibInputStream inflater(compressed, zlibFlags);
    unsigned char block[kInflateBlock];
    for (;;) {
        inflater.Read(block, sizeof block);
        const std::size_t got = inflater.LastRead();
        text.insert(text.end(), block, block + got);
        // A compressed bomb stops at the limit of the data itself.
        if (got < sizeof block || text.size() > kInstallationFileLimit) break;
    }
    text.push_back('\0');
    text.shrink_to_fit();
    return text;
}

bool VerifyRsaSha256Signature(const ByteVector& data, const ByteVector& signature, const ByteVector& publicKeyPem) {
    const mbedtls_md_info_t* sha256 = mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
    unsigned char digest[32];
    if (sha256 == nullptr || mbedtls_md(sha256, data.data(), data.size(), digest) != 0) return false;

    PkContext key;
    if (publicKeyPem.empty() ||
        mbedtls_pk_parse_public_key(&key.ctx, publicKeyPem.data(), publicKeyPem.size()) != 0 ||
        !mbedtls_pk_can_do(&key.ctx, MBEDTLS_PK_RSA)) {
        return false;
    }
    // The signature file is exactly the modulus long: no shorter (left-padded) or longer form passes.
    if (signature.size() != mbedtls_pk_get_len(&key.ctx)) return false;
    return mbedtls_pk_verify(&key.ctx, MBEDTLS_MD_SHA256, digest, sizeof digest, signature.data(),
                             signature.size()) == 0;
}

std::optional<InstallationData> ParseInstallationData(const ByteVector& text) {
    if (text.empty() || text.back() != '\0') return std::nullopt;
    rapidjson::Document doc;
    // The NUL-terminated form: the text ends at its first NUL byte. Without the stop-when-done flag
    // anything but white space after the value is refused; iterative, so that deep nesting cannot
    // exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(text.data()));
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    std::optional<wxString> version = MemberString(doc, "version");
    std::optional<wxString> brand = MemberString(doc, "brand");
    if (!version || !brand) return std::nullopt;
    return InstallationData{*version, *brand};
}

bool InstallationDataCheck::Verify(const wxString& dataPath, const wxString& signaturePath,
                                   const ByteVector& publicKeyPem) {
    m_verified.clear();
    const std::optional<ByteVector> signature = ReadWholeFile(signaturePath, kInstallationFileLimit);
    if (!signature) return false;
    std::optional<ByteVector> data = ReadWholeFile(dataPath, kInstallationFileLimit);
    if (!data || !VerifyRsaSha256Signature(*data, *signature, publicKeyPem)) return false;
    m_verified = std::move(*data);
    return true;
}

std::optional<InstallationData> InstallationDataCheck::Read() const {
    if (m_verified.empty() || !wxZlibInputStream::CanHandleGZip()) return std::nullopt;
    return ParseInstallationData(InflateToText(m_verified.data(), m_verified.size(), wxZLIB_GZIP));
}
