/*
 * Computes hex digests, encrypts short input with an RSA public key, draws random bytes, and seals
 * or opens records with AES-256-GCM. The digest functions share one path, digestHex and then hex,
 * and differ in algorithm, letter case and how much of the input they take. Sealing takes its
 * nonce from a per-thread pool that secureRandomBytes fills and runs a cipher context the thread
 * keeps between calls; opening reads the nonce back from the front of the sealed bytes. Digest and
 * random failures throw, while RSA and AES failures come back as an empty optional.
 */
#include "platform/foundation/Digest.h"

#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/foundation/ProcessMark.h"

namespace pf {
namespace {

// The free function is part of the type, so the pointers below need no stored deleter and each
// early return releases what was made.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Pkey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;

const unsigned char* bytesOf(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string hex(const unsigned char* bytes, unsigned length, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

std::string digestHex(const EVP_MD* md, std::string_view input, bool upper) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    MdCtx ctx(EVP_MD_CTX_new());
    // EVP calls report success as 1. The final call sets the length, 16 bytes for MD5 and 20 for
    // SHA-1, which hex doubles to 32 or 40 digits.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), input.data(), input.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
        throw std::runtime_error("digest failed");
    return hex(out, length, upper);
}

// Both the SubjectPublicKeyInfo ("PUBLIC KEY") and the PKCS#1 ("RSA PUBLIC KEY") forms.
Pkey readPublicKey(std::string_view pem) {
    EVP_PKEY* raw = nullptr;
    // The null structure name leaves the key's form open, which is how both PEM kinds are
    // accepted. The decoder keeps the address of raw and fills it while decoding.
    std::unique_ptr<OSSL_DECODER_CTX, Deleter<OSSL_DECODER_CTX, OSSL_DECODER_CTX_free>> decoder(
        OSSL_DECODER_CTX_new_for_pkey(&raw, "PEM", nullptr, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
    const unsigned char* data = bytesOf(pem);
    std::size_t length = pem.size();
    if (!decoder || OSSL_DECODER_from_data(decoder.get(), &data, &length) != 1) {
        EVP_PKEY_free(raw);
        return nullptr;
    }
    return Pkey(raw);
}

}  // namespace

std::string md5Upper(std::string_view text) { return digestHex(EVP_md5(), text, true); }

std::string md5LowerToZero(std::string_view text) {
    // Without a zero byte, find gives npos and substr keeps the whole text; "ab", a zero and "cd"
    // hash as "ab".
    return digestHex(EVP_md5(), text.substr(0, text.find('\0')), false);
}

std::string sha1Lower(std::string_view bytes) { return digestHex(EVP_sha1(), bytes, false); }

std::optional<Bytes> rsaEncryptPkcs1(std::string_view plain, std::string_view publicKeyPem) {
    Pkey key = readPublicKey(publicKeyPem);
    if (!key) return std::nullopt;
    PkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return std::nullopt;
    std::size_t length = 0;
    // With no output buffer the call only reports how much room the block may need; the second
    // call encrypts and sets the length really used.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &length, bytesOf(plain), plain.size()) != 1) return std::nullopt;
    Bytes out(length);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, bytesOf(plain), plain.size()) != 1) return std::nullopt;
    out.resize(length);
    return out;
}

Bytes secureRandomBytes(std::size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("secure random generator failed");
    return out;
}

namespace {

// Random nonces from a pool that one call to the generator fills: a call costs far more than the
// twelve bytes a seal needs, and a queue saves with a seal per answer. The pool belongs to one
// thread of one process; a forked child draws its own, so no nonce is handed out twice.
void drawNonce(std::uint8_t* out) {
    constexpr std::size_t kPoolBytes = 64 * AesGcm::nonceSize;
    thread_local struct {
        Bytes bytes;
        std::size_t used = kPoolBytes;
        std::uint64_t process = 0;
    } pool;
    const std::uint64_t process = processMark();
    // The pool starts out as used up, so a thread's first call fills it; 768 bytes then serve 64
    // seals. A nonce used twice with one key breaks GCM, hence the process check after a fork.
    if (pool.used == kPoolBytes || pool.process != process) {
        pool.bytes = secureRandomBytes(kPoolBytes);
        // Changed only once the draw has succeeded: if it throws, the next call still finds the
        // pool spent or foreign and draws again.
        pool.used = 0;
        pool.process = process;
    }
    std::memcpy(out, pool.bytes.data() + pool.used, AesGcm::nonceSize);
    pool.used += AesGcm::nonceSize;
}

// A thread's sealing and opening contexts keep the key they were last given: a store seals and
// opens every record with one key, and setting a key up costs more than a short record.
class KeptCipher {
public:
    // The values are the ones OpenSSL's init call takes for its direction argument.
    enum Direction { Open = 0, Seal = 1 };
    explicit KeptCipher(Direction direction) : direction_(direction) {}
    KeptCipher(const KeptCipher&) = delete;
    KeptCipher& operator=(const KeptCipher&) = delete;
    ~KeptCipher() { forget(); }

    // Starts one message and lends the context, which stays owned here and is gone after forget.
    // Null means that it could not be set up.
    EVP_CIPHER_CTX* begin(const Bytes& key, const std::uint8_t* nonce) {
        bool sameKey = ctx_ && key_ == key;
        if (!sameKey) forget();
        if (!ctx_) ctx_.reset(EVP_CIPHER_CTX_new());
        if (!ctx_) return nullptr;
        // A null cipher and key tell OpenSSL to keep those already set, so a repeated key costs
        // only the change of nonce.
        const EVP_CIPHER* cipher = sameKey ? nullptr : EVP_aes_256_gcm();
        if (EVP_CipherInit_ex2(ctx_.get(), cipher, sameKey ? nullptr : key.data(), nonce, direction_, nullptr) != 1) {
            forget();
            return nullptr;
        }
        // Remembered only after a successful init, so a key that failed to set up never counts as
        // the same key.
        if (!sameKey) key_ = key;
        return ctx_.get();
    }
    void forget() {
        // Wiped before clear, which would leave the key's bytes in the freed or reused memory.
        OPENSSL_cleanse(key_.data(), key_.size());
        key_.clear();
        ctx_.reset();
    }

private:
    int direction_;
    Bytes key_;
    CipherCtx ctx_;
};

}  // namespace

std::optional<Bytes> AesGcm::seal(const Bytes& key, std::string_view plain, std::string_view associated) {
    if (key.size() != keySize) return std::nullopt;
    Bytes out(nonceSize + plain.size() + tagSize);
    drawNonce(out.data());
    thread_local KeptCipher sealing(KeptCipher::Seal);
    EVP_CIPHER_CTX* ctx = sealing.begin(key, out.data());
    int length = 0;
    // The null output marks the associated data, which must go in before the text. The tag exists
    // only after the final call; five bytes of text give 12 + 5 + 16 = 33 sealed bytes.
    if (!ctx || EVP_EncryptUpdate(ctx, nullptr, &length, bytesOf(associated), static_cast<int>(associated.size())) != 1 ||
        EVP_EncryptUpdate(ctx, out.data() + nonceSize, &length, bytesOf(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx, out.data() + nonceSize + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(tagSize), out.data() + nonceSize + plain.size()) != 1) {
        sealing.forget();
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> AesGcm::open(const Bytes& key, const Bytes& sealed, std::string_view associated) {
    // An empty text seals to 28 bytes, so anything shorter is refused; this also keeps the
    // subtraction below from wrapping.
    if (key.size() != keySize || sealed.size() < nonceSize + tagSize) return std::nullopt;
    const std::size_t cipherLength = sealed.size() - nonceSize - tagSize;
    Bytes tag(sealed.end() - static_cast<long>(tagSize), sealed.end());
    Bytes out(cipherLength);
    thread_local KeptCipher opening(KeptCipher::Open);
    EVP_CIPHER_CTX* ctx = opening.begin(key, sealed.data());
    int length = 0;
    // The final call compares the tag, so it must be set before that. Until then the decrypted
    // bytes are unproven, and a mismatch returns none of them.
    if (!ctx || EVP_DecryptUpdate(ctx, nullptr, &length, bytesOf(associated), static_cast<int>(associated.size())) != 1 ||
        EVP_DecryptUpdate(ctx, out.data(), &length, sealed.data() + nonceSize, static_cast<int>(cipherLength)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(tagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx, out.data() + length, &length) != 1) {
        opening.forget();
        return std::nullopt;
    }
    return out;
}

}  // namespace pf
