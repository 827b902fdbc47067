#pragma once
// MediumSigningKeys: the RSA-512 private keys with which tests, benchmarks and tools/make-medium sign
// test media (PKCS#1 v1.5, SHA-1), and the "medium-keys.pem" that lets the program verify them.
// Keys are generated from a seed (the same seed gives the same keys, so media written at different
// times verify with one keys file) or read from PEM. Errors throw std::runtime_error.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class MediumSigningKeys {
public:
    // `count` (1 or 2) keys derived from `seed`.
    static MediumSigningKeys Generate(uint64_t seed, size_t count = 2);
    // One or two PEM private RSA-512 keys, key 1 first.
    static MediumSigningKeys FromPem(const std::string& pem);

    MediumSigningKeys(MediumSigningKeys&&) noexcept;
    MediumSigningKeys& operator=(MediumSigningKeys&&) noexcept;
    ~MediumSigningKeys();

    size_t Count() const { return keys_.size(); }
    // The 64-byte signature of a SHA-1 digest with key `index` (0 is key 1).
    std::array<uint8_t, 64> Sign(const std::array<uint8_t, 20>& digest, size_t index = 0);
    // Public keys as PEM, key 1 first: the content of "medium-keys.pem".
    std::string PublicPem() const;
    // Private keys as PEM, key 1 first (readable by FromPem).
    std::string PrivatePem() const;
    // Writes PublicPem() to `folder`/medium-keys.pem (creating the folder) and returns that path.
    wxString WritePublicKeysFile(const wxString& folder) const;

private:
    struct Key;
    MediumSigningKeys();
    std::vector<std::unique_ptr<Key>> keys_;
    uint64_t rngState_ = 0;  // blinding values for signing: deterministic, test keys only
};
