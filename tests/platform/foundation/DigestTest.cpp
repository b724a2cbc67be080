/*
 * Checks the digests, the RSA encryption of short texts and the sealing of data with AES-GCM.
 * Digests are compared with known values. RSA output changes from call to call, so the tests make
 * a key pair, hand the public half over as PEM text and open the result with the private half
 * through OpenSSL. Sealed data is opened again with AesGcm itself, and its leading nonce is
 * collected to show that none comes twice, even across a fork.
 */
#include "platform/foundation/Digest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>

#include "platform/foundation/Base64.h"

namespace {

using pf::AesGcm;
using pf::Bytes;

struct DigestCase {
    const char* input;
    // In bytes and not in characters: the two Chinese characters take 6 in UTF-8.
    std::size_t length;
    const char* md5Upper;
    const char* md5LowerToZero;
    // Null where the row does not check this digest.
    const char* sha1;
};

// Expected values computed with md5sum and sha1sum over the same bytes.
TEST(Digest, KnownDigests) {
    const DigestCase cases[] = {
        {"OfflineData&alice", 17, "FA46BBF85253881B16B1BE36F39E1726", "fa46bbf85253881b16b1be36f39e1726", nullptr},
        {"abc", 3, "900150983CD24FB0D6963F7D28E17F72", "900150983cd24fb0d6963f7d28e17f72",
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", 0, "D41D8CD98F00B204E9800998ECF8427E", "d41d8cd98f00b204e9800998ecf8427e",
         "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"培训", 6, "FB4E1405D53AAED6E5120F25201BDEE7", "fb4e1405d53aaed6e5120f25201bdee7", nullptr},
    };
    for (const auto& c : cases) {
        std::string_view input(c.input, c.length);
        EXPECT_EQ(pf::md5Upper(input), c.md5Upper) << input;
        EXPECT_EQ(pf::md5LowerToZero(input), c.md5LowerToZero) << input;
        if (c.sha1) {
            EXPECT_EQ(pf::sha1Lower(input), c.sha1) << input;
        }
    }
}

TEST(Digest, LowerMd5StopsAtTheFirstZeroByteWhileTheOthersReadEverything) {
    // Three letters, a zero byte and three more letters; the explicit length keeps what follows
    // the zero. The digests below are those of "abc" alone, which only the lower-case MD5 may
    // give.
    const std::string withZero("abc\0def", 7);
    EXPECT_EQ(pf::md5LowerToZero(withZero), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(pf::md5Upper(withZero), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_NE(pf::sha1Lower(withZero), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;

// The service's key reaches the client as two 64-character lines that the client wraps in the
// public-key marker lines; a 512-bit key is exactly that long.
std::string pemFromTwoLines(EVP_PKEY* key) {
    // Starting from null makes i2d_PUBKEY allocate the buffer itself, which is why it has to go
    // back through OPENSSL_free.
    unsigned char* der = nullptr;
    int length = i2d_PUBKEY(key, &der);
    std::string body = pf::base64Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(length)));
    OPENSSL_free(der);
    // The 94 bytes of such a key make 32 groups of three, the last one padded, and so 32 x 4 = 128
    // characters.
    EXPECT_EQ(body.size(), 128u);
    return "-----BEGIN PUBLIC KEY-----\n" + body.substr(0, 64) + "\n" + body.substr(64) + "\n-----END PUBLIC KEY-----\n";
}

std::string decrypt(EVP_PKEY* key, const Bytes& cipher) {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY_decrypt_init(ctx.get());
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
    std::size_t length = 0;
    // With no output buffer this call only reports how much room is needed. The second call stores
    // the true length, shorter once the padding is gone, and the string is cut to it.
    EVP_PKEY_decrypt(ctx.get(), nullptr, &length, cipher.data(), cipher.size());
    std::string out(length, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, cipher.data(),
                         cipher.size()) != 1)
        return "<failed>";
    out.resize(length);
    return out;
}

TEST(Rsa, EncryptsOneBlockThatThePrivateKeyOpens) {
    Key key(EVP_RSA_gen(512));
    ASSERT_TRUE(key);
    const std::string pem = pemFromTwoLines(key.get());
    const std::string password = "secret-pass:1489000000000";

    auto first = pf::rsaEncryptPkcs1(password, pem);
    auto second = pf::rsaEncryptPkcs1(password, pem);
    ASSERT_TRUE(first && second);
    // The output is as long as the key: 512 bits are 64 bytes, whatever the length of the
    // password.
    EXPECT_EQ(first->size(), 64u);
    EXPECT_NE(*first, *second) << "PKCS#1 v1.5 padding is random";
    EXPECT_EQ(decrypt(key.get(), *first), password);
}

TEST(Rsa, RefusesBadKeysAndInputLongerThanOneBlock) {
    Key key(EVP_RSA_gen(512));
    const std::string pem = pemFromTwoLines(key.get());
    // This padding takes at least 11 bytes of the block, which leaves 64 - 11 = 53 for the text;
    // one more must be refused.
    EXPECT_TRUE(pf::rsaEncryptPkcs1(std::string(53, 'x'), pem));
    EXPECT_FALSE(pf::rsaEncryptPkcs1(std::string(54, 'x'), pem));
    EXPECT_FALSE(pf::rsaEncryptPkcs1("x", "-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n"));
    EXPECT_FALSE(pf::rsaEncryptPkcs1("x", ""));
}

TEST(AesGcm, SealsWithAFreshNonceAndOpensOnlyWithTheSameKeyAndAssociatedData) {
    const Bytes key = pf::secureRandomBytes(AesGcm::keySize);
    auto sealed = AesGcm::seal(key, "token-abc", "item-1");
    auto again = AesGcm::seal(key, "token-abc", "item-1");
    ASSERT_TRUE(sealed && again);
    // A sealed value is the nonce, the encrypted text and the tag in a row. The text keeps its
    // length, 9 bytes for "token-abc".
    EXPECT_EQ(sealed->size(), AesGcm::nonceSize + 9 + AesGcm::tagSize);
    EXPECT_NE(Bytes(sealed->begin(), sealed->begin() + 12), Bytes(again->begin(), again->begin() + 12));

    auto opened = AesGcm::open(key, *sealed, "item-1");
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "token-abc");

    EXPECT_FALSE(AesGcm::open(key, *sealed, "item-2"));
    EXPECT_FALSE(AesGcm::open(pf::secureRandomBytes(AesGcm::keySize), *sealed, "item-1"));
    Bytes tampered = *sealed;
    // Flips one bit in the first byte after the nonce, which is encrypted text; the tag must then
    // no longer match.
    tampered[AesGcm::nonceSize] ^= 1;
    EXPECT_FALSE(AesGcm::open(key, tampered, "item-1"));
    // Ten bytes cannot even hold the nonce, so open must refuse them before it reads any part.
    EXPECT_FALSE(AesGcm::open(key, Bytes(10, 0), "item-1"));
    // AES itself knows keys of 16 bytes, but seal accepts only keySize.
    EXPECT_FALSE(AesGcm::seal(Bytes(16, 0), "x", ""));
}

// Sealing keeps a key between calls and draws nonces from a pool: keys taken in turn each seal
// what only they open, and no nonce comes twice, past the pool's refills and across a fork.
TEST(AesGcm, NoncesNeverRepeatAndEachKeyOpensOnlyItsOwn) {
    const Bytes first = pf::secureRandomBytes(AesGcm::keySize);
    const Bytes second = pf::secureRandomBytes(AesGcm::keySize);
    std::set<Bytes> nonces;
    for (int i = 0; i < 300; ++i) {
        // The second key is used for every third record and the first for the other two, so a key
        // is both repeated and replaced between calls.
        const Bytes& key = i % 3 ? first : second;
        auto sealed = AesGcm::seal(key, "record " + std::to_string(i), "journal");
        ASSERT_TRUE(sealed);
        // insert reports false in its second member when the nonce is already in the set.
        EXPECT_TRUE(nonces.insert(Bytes(sealed->begin(), sealed->begin() + AesGcm::nonceSize)).second) << i;
        auto opened = AesGcm::open(key, *sealed, "journal");
        ASSERT_TRUE(opened) << i;
        EXPECT_EQ(std::string(opened->begin(), opened->end()), "record " + std::to_string(i));
        EXPECT_FALSE(AesGcm::open(i % 3 ? second : first, *sealed, "journal")) << i;
    }

    // The child's memory is its own after the fork, so its nonce can reach the parent's set only
    // through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports by exit code and leaves through _exit, so it neither returns into the
        // test runner nor runs the parent's exit handlers.
        auto sealed = AesGcm::seal(first, "child", "journal");
        bool written = sealed && ::write(pipeEnds[1], sealed->data(), AesGcm::nonceSize) == AesGcm::nonceSize;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    Bytes childNonce(AesGcm::nonceSize);
    // The parent has closed its own write end by now; otherwise a child that died without writing
    // would leave this read waiting for ever.
    ASSERT_EQ(::read(pipeEnds[0], childNonce.data(), childNonce.size()), static_cast<ssize_t>(AesGcm::nonceSize));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Sealed after the fork with the same key. Both processes inherited the same pool, so if the
    // child simply went on drawing from it, the two nonces could be equal.
    auto parent = AesGcm::seal(first, "parent", "journal");
    ASSERT_TRUE(parent);
    EXPECT_TRUE(nonces.insert(childNonce).second);
    EXPECT_TRUE(nonces.insert(Bytes(parent->begin(), parent->begin() + AesGcm::nonceSize)).second);
}

TEST(SecureRandom, GivesTheAskedCountOfUnrepeatedBytes) {
    // Asking for nothing is valid and gives an empty result.
    EXPECT_EQ(pf::secureRandomBytes(0).size(), 0u);
    EXPECT_EQ(pf::secureRandomBytes(32).size(), 32u);
    EXPECT_NE(pf::secureRandomBytes(16), pf::secureRandomBytes(16));
}

}  // namespace
