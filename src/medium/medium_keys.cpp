// Loading of the medium keys file: PEM blocks parsed one by one with mbed TLS, each reduced to the
// 64-byte modulus and 3-byte exponent that the signature check uses. The loaded set is shared as an
// immutable snapshot, so a check on the worker thread never sees a half-loaded set.

#include "medium/medium_keys.h"

#include <mutex>

#include <mbedtls/pk.h>
#include <mbedtls/rsa.h>
#include <wx/log.h>

#include "medium/regular_file.h"

namespace {

struct KeyState {
    std::mutex mutex;
    wxString path = MediumKeys::FileName;
    std::shared_ptr<const std::vector<MediumPublicKey>> keys;  // null until loaded
};

KeyState& State() {
    static KeyState state;
    return state;
}

class PkContext {
public:
    PkContext() { mbedtls_pk_init(&ctx_); }
    ~PkContext() { mbedtls_pk_free(&ctx_); }
    PkContext(const PkContext&) = delete;
    PkContext& operator=(const PkContext&) = delete;
    mbedtls_pk_context* get() { return &ctx_; }

private:
    mbedtls_pk_context ctx_;
};

bool ParseOneKey(const std::string& block, MediumPublicKey& key, wxString& error) {
    PkContext pk;
    // PEM input must include its terminating NUL in the length.
    if (mbedtls_pk_parse_public_key(pk.get(), reinterpret_cast<const unsigned char*>(block.c_str()),
                                    block.size() + 1) != 0) {
        error = wxString::FromUTF8("blok klucza nie daje się odczytać");
        return false;
    }
    if (mbedtls_pk_get_type(pk.get()) != MBEDTLS_PK_RSA) {
        error = wxString::FromUTF8("klucz nie jest kluczem RSA");
        return false;
    }
    const mbedtls_rsa_context* rsa = mbedtls_pk_rsa(*pk.get());
    if (mbedtls_rsa_get_len(rsa) != key.modulus.size()) {
        error = wxString::FromUTF8("klucz nie jest 512-bitowym kluczem RSA");
        return false;
    }
    if (mbedtls_rsa_export_raw(rsa, key.modulus.data(), key.modulus.size(), nullptr, 0, nullptr, 0,
                               nullptr, 0, key.exponent.data(), key.exponent.size()) != 0) {
        error = wxString::FromUTF8("wykładnik klucza ma więcej niż 3 bajty");
        return false;
    }
    return true;
}

// Two PEM public keys take about 400 bytes; anything far larger is not a keys file.
constexpr std::size_t kMaxKeysFileSize = 65535;

std::shared_ptr<const std::vector<MediumPublicKey>> LoadFile(const wxString& path) {
    auto keys = std::make_shared<std::vector<MediumPublicKey>>();
    // A regular file only: a FIFO of that name would otherwise hold every signature check for ever.
    std::vector<unsigned char> bytes;
    wxString error;
    switch (ReadRegularFile(path, kMaxKeysFileSize, bytes)) {
        case FileReadStatus::Unreadable:
            error = wxString::FromUTF8("nie można otworzyć pliku");
            break;
        case FileReadStatus::TooLarge:
            error = wxString::FromUTF8("plik jest za duży");
            break;
        case FileReadStatus::Ok:
            MediumKeys::Parse(std::string(bytes.begin(), bytes.end()), *keys, error);
            break;
    }
    if (!error.empty()) {
        keys->clear();
        wxLogWarning("%s", wxString::FromUTF8("Brak kluczy nośników (") + path +
                               wxString::FromUTF8("): ") + error +
                               wxString::FromUTF8("; żaden podpis nośnika nie zostanie przyjęty"));
    }
    return keys;
}

}  // namespace

bool MediumKeys::Parse(const std::string& pem, std::vector<MediumPublicKey>& keys, wxString& error) {
    keys.clear();
    static const std::string begin = "-----BEGIN ";
    static const std::string end = "-----END ";
    size_t pos = 0;
    while ((pos = pem.find(begin, pos)) != std::string::npos) {
        size_t endPos = pem.find(end, pos);
        size_t lineEnd = endPos == std::string::npos ? std::string::npos : pem.find("-----", endPos + end.size());
        if (lineEnd == std::string::npos) {
            error = wxString::FromUTF8("blok klucza nie ma linii końcowej");
            keys.clear();
            return false;
        }
        lineEnd += 5;
        if (keys.size() == 2) {
            error = wxString::FromUTF8("plik zawiera więcej niż dwa klucze");
            keys.clear();
            return false;
        }
        MediumPublicKey key;
        if (!ParseOneKey(pem.substr(pos, lineEnd - pos) + "\n", key, error)) {
            keys.clear();
            return false;
        }
        keys.push_back(key);
        pos = lineEnd;
    }
    if (keys.empty()) {
        error = wxString::FromUTF8("plik nie zawiera klucza");
        return false;
    }
    return true;
}

std::shared_ptr<const std::vector<MediumPublicKey>> MediumKeys::Current() {
    KeyState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.keys) state.keys = LoadFile(state.path);
    return state.keys;
}

size_t MediumKeys::Use(const wxString& path) {
    auto keys = LoadFile(path);
    KeyState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.path = path;
    state.keys = keys;
    return keys->size();
}

std::array<wxString, 2> MediumKeys::ModuliHex() {
    std::array<wxString, 2> result;
    auto keys = Current();
    for (size_t i = 0; i < keys->size() && i < result.size(); ++i) {
        for (uint8_t byte : (*keys)[i].modulus) result[i] += wxString::Format("%02X", byte);
    }
    return result;
}
