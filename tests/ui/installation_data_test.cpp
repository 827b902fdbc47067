// Tests of the installation-data check: the built-in key, the signature rules of "caps.sign" over every
// byte of "caps.jz", the JSON rules of the data, inflation, and that the bytes parsed are the bytes
// that were verified.
#include <mbedtls/pk.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/zstream.h>

#include "support/installation_signer.h"
#include "support/temporary_folder.h"
#include "ui/embedded_data.h"
#include "ui/installation_data.h"
#include "ui/varnex_zdv_app.h"

namespace {

namespace is = installation_signer;

// Tests that sign data skip themselves when this key is absent (see SetUp).
const std::string kPrivateKey = VARNEX_BINARY_DIR "/caps-key/private.pem";

// Inflates the embedded key to PEM text ending in a NUL. The PEM parser needs that NUL, and counts
// it in the size.
ByteVector BuiltinKeyPem() {
    return VarnexZDVApp::InflateBuffer(kCapsPublicKeyGz, kCapsPublicKeyGzSize);
}

// ParseInstallationData refuses text without a terminating NUL, and the inflate functions return
// text ending in one, so Text appends it to match both.
ByteVector Text(const std::string& text) {
    ByteVector bytes(text.begin(), text.end());
    bytes.push_back('\0');
    return bytes;
}

class InstallationDataTest : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp skips the test body, so these tests report as skipped, not failed,
    // without the private key.
    void SetUp() override {
        if (!std::filesystem::exists(kPrivateKey)) GTEST_SKIP() << "the build was given a public key only";
    }

    // Writes caps.jz and a caps.sign made over `signedBytes` (default: caps.jz itself).
    void WriteCaps(const ByteVector& capsJz, const ByteVector* signedBytes = nullptr) {
        is::WriteBytes("caps.jz", capsJz);
        // Signing other bytes than those written gives a valid signature that does not cover
        // caps.jz.
        is::WriteBytes("caps.sign", is::Sign(signedBytes ? *signedBytes : capsJz, kPrivateKey));
    }

    // Checks against the embedded public key, so it passes only when the build's private key is
    // its pair.
    bool Verify() { return check.Verify("caps.jz", "caps.sign", BuiltinKeyPem()); }

    TemporaryCurrentFolder folder{false};
    // One check object per test: Read returns what the last Verify on this object accepted (see
    // ReadParsesTheVerifiedBytes…).
    InstallationDataCheck check;
    // The reference data: gzipped JSON with version "2.1" and brand "ABC".
    const ByteVector validCaps = is::Gzip(is::CapsJson("2.1", "ABC"));
};

TEST(BuiltinKeyTest, IsAGzipStreamNamedPublicPemOfAnRsa2048PublicKey) {
    ASSERT_GT(kCapsPublicKeyGzSize, 20u);
    // The two gzip magic bytes. When the header names a file, that name follows the 10-byte fixed
    // header, which is why the name is read at offset 10.
    EXPECT_EQ(kCapsPublicKeyGz[0], 0x1f);
    EXPECT_EQ(kCapsPublicKeyGz[1], 0x8b);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kCapsPublicKeyGz) + 10), "public.pem");

    const ByteVector pem = BuiltinKeyPem();
    ASSERT_EQ(pem.size(), 452u);  // 451 characters and the NUL the PEM parser counts
    EXPECT_EQ(pem.back(), '\0');
    EXPECT_EQ(std::string(pem.begin(), pem.begin() + 26), "-----BEGIN PUBLIC KEY-----");

    mbedtls_pk_context key;
    mbedtls_pk_init(&key);
    // The size passed includes the NUL, as mbedtls requires when parsing PEM.
    ASSERT_EQ(mbedtls_pk_parse_public_key(&key, pem.data(), pem.size()), 0);
    EXPECT_EQ(mbedtls_pk_get_type(&key), MBEDTLS_PK_RSA);
    EXPECT_EQ(mbedtls_pk_get_bitlen(&key), 2048u);
    mbedtls_pk_free(&key);
}

TEST_F(InstallationDataTest, ValidDataVerifiesAndReads) {
    WriteCaps(validCaps);
    ASSERT_TRUE(Verify());
    const auto caps = check.Read();
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->version, "2.1");
    EXPECT_EQ(caps->brand, "ABC");
}

TEST_F(InstallationDataTest, SignatureOfWrongLengthOrOverOtherDataFails) {
    const ByteVector good = is::Sign(validCaps, kPrivateKey);
    // An RSA-2048 signature is 2048 / 8 = 256 bytes. Every case below differs from that or signs
    // other data.
    ASSERT_EQ(good.size(), 256u);
    ByteVector longer = good;
    longer.push_back(0);
    ByteVector leadingZero = good;
    leadingZero.insert(leadingZero.begin(), 0);  // the same number, one byte longer
    const struct {
        const char* name;
        ByteVector signature;
    } cases[] = {
        {"255 bytes", ByteVector(good.begin(), good.end() - 1)},
        {"257 bytes", longer},
        {"257 bytes with a leading zero", leadingZero},
        {"empty", ByteVector()},
        {"over other data", is::Sign(is::Gzip(is::CapsJson("2.1", "ABD")), kPrivateKey)},
        {"256 zero bytes", ByteVector(256, 0)},
    };
    // Each case must fail both Verify and Read, so Read gives nothing after a refused signature.
    is::WriteBytes("caps.jz", validCaps);
    for (const auto& c : cases) {
        is::WriteBytes("caps.sign", c.signature);
        EXPECT_FALSE(Verify()) << c.name;
        EXPECT_FALSE(check.Read()) << c.name;
    }
}

TEST_F(InstallationDataTest, AnyChangedByteOfTheDataFileFailsGzipHeaderIncluded) {
    WriteCaps(validCaps);
    ASSERT_TRUE(Verify());
    // Flipping the lowest bit of each byte in turn, gzip header included, shows that the signature
    // covers every byte. This matters even for header bytes that inflation would not use.
    for (size_t i = 0; i < validCaps.size(); ++i) {
        ByteVector changed = validCaps;
        changed[i] ^= 0x01;
        is::WriteBytes("caps.jz", changed);
        EXPECT_FALSE(Verify()) << "byte " << i;
    }
    // Adding a byte after the signed data must fail as well.
    ByteVector longer = validCaps;
    longer.push_back(0);
    is::WriteBytes("caps.jz", longer);
    EXPECT_FALSE(Verify()) << "one byte appended";
}

TEST_F(InstallationDataTest, MissingFilesAndOversizedSignatureFail) {
    WriteCaps(validCaps);
    // The file is moved aside and put back, so the same valid pair proves that only the missing
    // file made Verify fail.
    std::filesystem::rename("caps.sign", "kept.sign");
    EXPECT_FALSE(Verify()) << "no caps.sign";
    std::filesystem::rename("kept.sign", "caps.sign");
    std::filesystem::rename("caps.jz", "kept.jz");
    EXPECT_FALSE(Verify()) << "no caps.jz";
    std::filesystem::rename("kept.jz", "caps.jz");
    ASSERT_TRUE(Verify());

    // A signature file over the limit is refused although it starts with the valid signature.
    ByteVector huge = is::Sign(validCaps, kPrivateKey);
    // One byte over the limit, with the valid signature still at the front. Raising the limit by
    // one makes ReadWholeFile accept the same file.
    huge.resize(kInstallationFileLimit + 1);
    is::WriteBytes("caps.sign", huge);
    EXPECT_FALSE(Verify());
    EXPECT_FALSE(ReadWholeFile("caps.sign", kInstallationFileLimit));
    EXPECT_TRUE(ReadWholeFile("caps.sign", kInstallationFileLimit + 1));

    // A FIFO in place of "caps.jz" is refused at once instead of waiting for a writer.
    std::filesystem::remove("caps.jz");
    // Opening a FIFO for reading would block until a writer appears. ReadWholeFile must return
    // false at once.
    ASSERT_EQ(mkfifo("caps.jz", 0600), 0);
    EXPECT_FALSE(ReadWholeFile("caps.jz", kInstallationFileLimit));
}

TEST_F(InstallationDataTest, ReadParsesTheVerifiedBytesNotTheFileAsItIsLater) {
    WriteCaps(validCaps);
    ASSERT_TRUE(Verify());
    WriteCaps(is::Gzip(is::CapsJson("9.9", "OTHER")));  // replaced, validly signed, after the check
    const auto caps = check.Read();
    ASSERT_TRUE(caps);
    // The brand comes from the verified bytes, "ABC", not from the replaced file's "OTHER".
    EXPECT_EQ(caps->brand, "ABC");
}

TEST_F(InstallationDataTest, OnlyAGzipStreamIsInstallationData) {
    const std::string json = is::CapsJson("2.1", "ABC");
    // Plain JSON, validly signed: the signature passes, but Read needs a gzip stream.
    WriteCaps(ByteVector(json.begin(), json.end()));
    ASSERT_TRUE(Verify());
    EXPECT_FALSE(check.Read()) << "plain JSON";

    // The same text as a zlib stream: the built-in key's inflation accepts it, installation data not.
    const ByteVector gz = is::Gzip(json);
    // The same gzip output that InflateBuffer accepts for the built-in key.
    ASSERT_EQ(VarnexZDVApp::InflateBuffer(gz.data(), gz.size()), Text(json));
    // Half of the stream, signed as it is, passes Verify, but a cut stream is not read as data.
    WriteCaps(ByteVector(gz.begin(), gz.begin() + gz.size() / 2));
    ASSERT_TRUE(Verify());
    EXPECT_FALSE(check.Read()) << "truncated gzip stream";
}

// Rules shown by the cases: the first of two "brand" members wins, but a wrongly typed first one
// fails; an empty brand is accepted; keys are case-sensitive; both members must be strings; the
// top level must be one object with nothing after it. 200000 unmatched '[' fail, while the same
// depth inside an unknown member is accepted.
TEST(ParseInstallationDataTest, MembersTypesDuplicatesAndTrailingText) {
    const struct {
        std::string text;
        bool valid;
        const char* version;
        const char* brand;
    } cases[] = {
        {R"({"version":"1.0","brand":"ABC"})", true, "1.0", "ABC"},
        {" \n{\"brand\":\"X\", \"version\":\"2\"}\r\n\t ", true, "2", "X"},
        {R"({"version":"1","brand":"A","extra":[1,{"b":null}]})", true, "1", "A"},
        {R"({"version":"1","brand":"A","brand":"B"})", true, "1", "A"},
        {R"({"version":"1","brand":5,"brand":"B"})", false, "", ""},
        {R"({"version":"1","brand":""})", true, "1", ""},
        {"{\"version\":\"1\",\"brand\":\"Kasa \\u0141\xc3\xb3" "d\xc5\xba\"}", true, "1", "Kasa Łódź"},
        {R"({"version":"1"})", false, "", ""},
        {R"({"brand":"A"})", false, "", ""},
        {R"({"Version":"1","brand":"A"})", false, "", ""},
        {R"({"version":1,"brand":"A"})", false, "", ""},
        {R"({"version":"1","brand":null})", false, "", ""},
        {R"({"version":["1"],"brand":"A"})", false, "", ""},
        {R"({"version":"1","brand":{"a":"A"}})", false, "", ""},
        {R"({"version":"1","brand":true})", false, "", ""},
        {R"([{"version":"1","brand":"A"}])", false, "", ""},
        {R"({"version":"1","brand":"A"} x)", false, "", ""},
        {R"({"version":"1","brand":"A"}{})", false, "", ""},
        {R"({"version":"1","brand":"A")", false, "", ""},
        {"", false, "", ""},
        {"\"text\"", false, "", ""},
        {std::string(200000, '['), false, "", ""},  // deep enough to exhaust a recursive parser's stack
        {R"({"version":"1","brand":"A","x":)" + std::string(200000, '[') + std::string(200000, ']') + "}", true,
         "1", "A"},
    };
    // Invalid cases are only checked to return nothing; version and brand are compared for valid
    // ones.
    for (const auto& c : cases) {
        const auto caps = ParseInstallationData(Text(c.text));
        ASSERT_EQ(caps.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(caps->version, wxString::FromUTF8(c.version)) << c.text;
        EXPECT_EQ(caps->brand, wxString::FromUTF8(c.brand)) << c.text;
    }
}

TEST(ParseInstallationDataTest, TextEndsAtTheFirstNul) {
    const std::string valid = R"({"version":"1","brand":"A"})";
    // The first NUL ends the text, so the garbage after it is never parsed.
    EXPECT_TRUE(ParseInstallationData(Text(valid + std::string("\0 garbage", 9))));
    const char nulInString[] = "{\"version\":\"1\0\",\"brand\":\"A\"}";
    // The NUL inside the version string cuts the text there, leaving an unclosed string, which
    // fails.
    EXPECT_FALSE(ParseInstallationData(Text(std::string(nulInString, sizeof nulInString - 1))));
    EXPECT_FALSE(ParseInstallationData(ByteVector(valid.begin(), valid.end()))) << "no terminating NUL";
}

TEST(ParseInstallationDataTest, InvalidUtf8BrandBecomesEmpty) {
    // Bytes that are not UTF-8 keep the data valid but give an empty brand.
    const auto caps = ParseInstallationData(Text("{\"version\":\"1\",\"brand\":\"A\xff\xfe\"}"));
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->version, "1");
    EXPECT_TRUE(caps->brand.empty());
}

TEST(InflateBufferTest, WholeStreamsOfManyBlocksAndDamagedOrEmptyInput) {
    std::string large;
    // The number list grows to at least 100000 bytes, so the gzip stream spans many deflate
    // blocks.
    for (int i = 0; large.size() < 100000; ++i) large += std::to_string(i * 7919 % 10007) + ",";
    const ByteVector gz = is::Gzip(large);
    EXPECT_EQ(VarnexZDVApp::InflateBuffer(gz.data(), gz.size()), Text(large));
    EXPECT_EQ(InflateToText(gz.data(), gz.size(), wxZLIB_GZIP), Text(large));

    // An empty or null input, and bytes that are not a stream, both give a lone NUL.
    const ByteVector empty = VarnexZDVApp::InflateBuffer(nullptr, 0);
    EXPECT_EQ(empty, ByteVector{'\0'});
    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(VarnexZDVApp::InflateBuffer(garbage, sizeof garbage), ByteVector{'\0'});

    // Damage keeps what was decompressed before it.
    const ByteVector head = InflateToText(gz.data(), gz.size() / 2, wxZLIB_GZIP);
    ASSERT_GT(head.size(), 1u);
    EXPECT_TRUE(std::equal(head.begin(), head.end() - 1, large.begin()));
}

}  // namespace
