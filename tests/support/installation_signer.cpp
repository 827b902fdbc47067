// Installation-data writer: RapidJSON for the text, wxWidgets' gzip stream, mbed TLS for the signature.
#include "support/installation_signer.h"

#include <cstdio>
#include <stdexcept>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/md.h>
#include <mbedtls/pk.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <wx/mstream.h>
#include <wx/zstream.h>

namespace installation_signer {

std::string CapsJson(const wxString& version, const wxString& brand) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const wxScopedCharBuffer versionUtf8 = version.utf8_str();
    const wxScopedCharBuffer brandUtf8 = brand.utf8_str();
    writer.StartObject();
    writer.Key("version");
    writer.String(versionUtf8.data(), static_cast<rapidjson::SizeType>(versionUtf8.length()));
    writer.Key("brand");
    writer.String(brandUtf8.data(), static_cast<rapidjson::SizeType>(brandUtf8.length()));
    writer.EndObject();
    return buffer.GetString();
}

Bytes Gzip(const std::string& data) {
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream gzip(memory, wxZ_BEST_COMPRESSION, wxZLIB_GZIP);
        if (!gzip.WriteAll(data.data(), data.size()) || !gzip.Close()) throw std::runtime_error("gzip failed");
    }
    Bytes out(memory.GetLength());
    memory.CopyTo(out.data(), out.size());
    return out;
}

Bytes Sign(const Bytes& data, const std::string& keyPath) {
    unsigned char digest[32];
    if (mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), data.data(), data.size(), digest) != 0) {
        throw std::runtime_error("SHA-256 failed");
    }
    mbedtls_pk_context key;
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_pk_init(&key);
    mbedtls_entropy_init(&entropy);
    mbedtls_ctr_drbg_init(&drbg);
    Bytes signature(MBEDTLS_PK_SIGNATURE_MAX_SIZE);
    size_t length = 0;
    int rc = mbedtls_pk_parse_keyfile(&key, keyPath.c_str(), nullptr);
    if (rc == 0) rc = mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, nullptr, 0);
    if (rc == 0) {
        rc = mbedtls_pk_sign(&key, MBEDTLS_MD_SHA256, digest, sizeof digest, signature.data(), &length,
                             mbedtls_ctr_drbg_random, &drbg);
    }
    mbedtls_ctr_drbg_free(&drbg);
    mbedtls_entropy_free(&entropy);
    mbedtls_pk_free(&key);
    if (rc != 0) throw std::runtime_error("cannot sign with the key " + keyPath);
    signature.resize(length);
    return signature;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + path);
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

void WriteSignedCaps(const std::string& folder, const Bytes& capsJz, const std::string& keyPath) {
    WriteBytes(folder + "/caps.jz", capsJz);
    WriteBytes(folder + "/caps.sign", Sign(capsJz, keyPath));
}

}  // namespace installation_signer
