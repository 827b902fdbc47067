// RSA-512 test keys over mbed TLS: generation from a seeded deterministic generator, PEM reading
// and writing, and signing of SHA-1 digests (about 30 microseconds a signature; hashing the data
// is the writer's real cost).

#include "support/medium_signing_keys.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <mbedtls/pk.h>
#include <mbedtls/rsa.h>
#include <wx/filename.h>

#include "medium/medium_keys.h"

struct MediumSigningKeys::Key {
    Key() { mbedtls_pk_init(&pk); }
    ~Key() { mbedtls_pk_free(&pk); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    mbedtls_pk_context pk;
};

namespace {

// splitmix64 as an mbed TLS random source: reproducible keys from a seed. Not for real keys.
int SeededRandom(void* state, unsigned char* out, size_t size) {
    auto* s = static_cast<uint64_t*>(state);
    for (size_t i = 0; i < size; i += 8) {
        uint64_t z = (*s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        for (size_t j = 0; j < 8 && i + j < size; ++j) out[i + j] = static_cast<unsigned char>(z >> (8 * j));
    }
    return 0;
}

void Check(int rc, const char* what) {
    if (rc != 0) throw std::runtime_error(std::string("medium signing keys: ") + what + " failed (" + std::to_string(rc) + ")");
}

void RequireRsa512(mbedtls_pk_context& pk) {
    if (mbedtls_pk_get_type(&pk) != MBEDTLS_PK_RSA || mbedtls_rsa_get_len(mbedtls_pk_rsa(pk)) != 64)
        throw std::runtime_error("medium signing keys: a key is not an RSA-512 key");
}

std::string WritePem(mbedtls_pk_context& pk, bool privateKey) {
    std::string buffer(4096, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&buffer[0]);
    Check(privateKey ? mbedtls_pk_write_key_pem(&pk, out, buffer.size())
                     : mbedtls_pk_write_pubkey_pem(&pk, out, buffer.size()),
          "writing PEM");
    buffer.resize(buffer.find('\0'));
    return buffer;
}

}  // namespace

MediumSigningKeys::MediumSigningKeys() = default;
MediumSigningKeys::MediumSigningKeys(MediumSigningKeys&&) noexcept = default;
MediumSigningKeys& MediumSigningKeys::operator=(MediumSigningKeys&&) noexcept = default;
MediumSigningKeys::~MediumSigningKeys() = default;

MediumSigningKeys MediumSigningKeys::Generate(uint64_t seed, size_t count) {
    if (count < 1 || count > 2) throw std::invalid_argument("medium signing keys: 1 or 2 keys");
    MediumSigningKeys keys;
    keys.rngState_ = seed;
    uint64_t state = seed ^ 0x6D656469756D6B65ull;
    for (size_t i = 0; i < count; ++i) {
        auto key = std::make_unique<Key>();
        Check(mbedtls_pk_setup(&key->pk, mbedtls_pk_info_from_type(MBEDTLS_PK_RSA)), "key set-up");
        Check(mbedtls_rsa_gen_key(mbedtls_pk_rsa(key->pk), SeededRandom, &state, 512, 65537), "key generation");
        keys.keys_.push_back(std::move(key));
    }
    return keys;
}

MediumSigningKeys MediumSigningKeys::FromPem(const std::string& pem) {
    MediumSigningKeys keys;
    static const std::string endMarker = "-----END ";
    size_t pos = 0;
    while ((pos = pem.find("-----BEGIN ", pos)) != std::string::npos) {
        size_t end = pem.find(endMarker, pos);
        end = end == std::string::npos ? end : pem.find("-----", end + endMarker.size());
        if (end == std::string::npos) throw std::runtime_error("medium signing keys: unterminated PEM block");
        const std::string block = pem.substr(pos, end + 5 - pos) + "\n";
        auto key = std::make_unique<Key>();
        Check(mbedtls_pk_parse_key(&key->pk, reinterpret_cast<const unsigned char*>(block.c_str()),
                                   block.size() + 1, nullptr, 0),
              "reading a private key");
        RequireRsa512(key->pk);
        keys.keys_.push_back(std::move(key));
        pos = end + 5;
    }
    if (keys.keys_.empty() || keys.keys_.size() > 2)
        throw std::runtime_error("medium signing keys: expected one or two private keys");
    return keys;
}

std::array<uint8_t, 64> MediumSigningKeys::Sign(const std::array<uint8_t, 20>& digest, size_t index) {
    std::array<uint8_t, 64> signature{};
    mbedtls_rsa_context* rsa = mbedtls_pk_rsa(keys_.at(index)->pk);
    Check(mbedtls_rsa_pkcs1_sign(rsa, SeededRandom, &rngState_, MBEDTLS_RSA_PRIVATE, MBEDTLS_MD_SHA1,
                                 static_cast<unsigned int>(digest.size()), digest.data(), signature.data()),
          "signing");
    return signature;
}

std::string MediumSigningKeys::PublicPem() const {
    std::string pem;
    for (const auto& key : keys_) pem += WritePem(key->pk, false);
    return pem;
}

std::string MediumSigningKeys::PrivatePem() const {
    std::string pem;
    for (const auto& key : keys_) pem += WritePem(key->pk, true);
    return pem;
}

wxString MediumSigningKeys::WritePublicKeysFile(const wxString& folder) const {
    const wxString path = wxFileName(folder, MediumKeys::FileName).GetFullPath();
    const std::string narrowPath(path.fn_str());
    std::filesystem::create_directories(std::filesystem::path(narrowPath).parent_path());
    std::ofstream file(narrowPath, std::ios::binary | std::ios::trunc);
    file << PublicPem();
    if (!file.flush()) throw std::runtime_error("medium signing keys: cannot write " + narrowPath);
    return path;
}
