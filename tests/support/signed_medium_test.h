#pragma once
// SignedMediumTest: the fixture of tests that write signed media. Each suite signs with one pair of
// RSA-512 keys made from KeySeed (made once per suite: key generation is the slow part); each test
// runs in a fresh current folder whose "medium-keys.pem" holds the public keys, so the storage code
// verifies what the test writes.

#include <memory>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "medium/medium_keys.h"
#include "support/medium_signing_keys.h"
#include "support/temporary_folder.h"

template <unsigned KeySeed, bool WithCache = true>
class SignedMediumTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        keys_ = std::make_unique<MediumSigningKeys>(MediumSigningKeys::Generate(KeySeed));
    }
    static void TearDownTestSuite() { keys_.reset(); }
    void SetUp() override { MediumKeys::Use(keys_->WritePublicKeysFile(Folder())); }

    // The test's current folder.
    wxString Folder() const { return wxString(folder_.Path().string()); }

    static inline std::unique_ptr<MediumSigningKeys> keys_;
    TemporaryCurrentFolder folder_{WithCache};
};
