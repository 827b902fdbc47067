#pragma once
// The medium keys: the two RSA-512 public keys that verify a medium's signatures. They belong to the
// maker of the media and are a setting, not built in: the file "medium-keys.pem" in the current folder
// holds key 1 and, optionally, key 2 as PEM public keys. The file is read once, on first use, from any
// thread; without a usable file no key is configured and every signature check fails.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

// One RSA-512 public key in the form the signature check takes.
struct MediumPublicKey {
    std::array<uint8_t, 64> modulus{};  // big-endian, exactly 512 bits
    std::array<uint8_t, 3> exponent{};  // big-endian
};

class MediumKeys {
public:
    static constexpr const char* FileName = "medium-keys.pem";

    // Parses PEM text holding one or two RSA public keys ("PUBLIC KEY" or "RSA PUBLIC KEY" blocks),
    // key 1 first. Fails (with a reason in `error`) for no key, more than two, a block that does not
    // parse, or a key that is not RSA with a 512-bit modulus and an exponent of at most 3 bytes.
    static bool Parse(const std::string& pem, std::vector<MediumPublicKey>& keys, wxString& error);

    // The configured keys, key 1 first; empty when none is configured. The first call loads the
    // file (see Use); a missing or unusable file is logged then, once.
    static std::shared_ptr<const std::vector<MediumPublicKey>> Current();

    // Makes `path` the keys file and loads it now (tests, and programs that run elsewhere than in
    // the installation folder). Returns the number of keys loaded (0 on failure, logged).
    static size_t Use(const wxString& path);

    // The moduli of key 1 and key 2 as upper-case hexadecimal text, 128 digits each, for the about
    // box; an empty text for a key that is not configured.
    static std::array<wxString, 2> ModuliHex();
};
