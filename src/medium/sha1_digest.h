#pragma once
// Sha1Digest: an incremental SHA-1 digest (mbed TLS, generic message-digest interface), fed in
// pieces of any size. Used for the signatures of medium files and by the writers of test media.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <mbedtls/md.h>

class Sha1Digest {
public:
    using Value = std::array<uint8_t, 20>;

    Sha1Digest();
    ~Sha1Digest();
    Sha1Digest(const Sha1Digest&) = delete;
    Sha1Digest& operator=(const Sha1Digest&) = delete;

    void Update(const void* data, size_t size);
    // Feeds the rest of an open file; false on a read error.
    bool UpdateFromFile(std::FILE* file);
    // The digest of everything fed; the object is spent afterwards.
    Value Finish();

private:
    mbedtls_md_context_t ctx_;
};
