// Incremental SHA-1 over the mbed TLS message-digest interface. The setup cannot fail for SHA-1
// short of memory exhaustion, which ends the program as any other allocation failure would.

#include "medium/sha1_digest.h"

#include <new>
#include <vector>

Sha1Digest::Sha1Digest() {
    mbedtls_md_init(&ctx_);
    if (mbedtls_md_setup(&ctx_, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 0) != 0 ||
        mbedtls_md_starts(&ctx_) != 0) {
        mbedtls_md_free(&ctx_);
        throw std::bad_alloc();
    }
}

Sha1Digest::~Sha1Digest() { mbedtls_md_free(&ctx_); }

void Sha1Digest::Update(const void* data, size_t size) {
    if (size > 0) mbedtls_md_update(&ctx_, static_cast<const unsigned char*>(data), size);
}

bool Sha1Digest::UpdateFromFile(std::FILE* file) {
    std::vector<unsigned char> buffer(1 << 16);
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) Update(buffer.data(), got);
    return std::ferror(file) == 0;
}

Sha1Digest::Value Sha1Digest::Finish() {
    Value value{};
    mbedtls_md_finish(&ctx_, value.data());
    return value;
}
