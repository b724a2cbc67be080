#pragma once
// Digests, RSA public-key encryption, AES-256-GCM and secure random bytes, on OpenSSL 3's EVP
// interfaces.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// MD5 of the text's bytes as 32 upper-case hex digits: the form of every storage key.
std::string md5Upper(std::string_view text);
// MD5 of the bytes before the first zero byte, as 32 lower-case hex digits.
std::string md5LowerToZero(std::string_view text);
// SHA-1 of the bytes as 40 lower-case hex digits.
std::string sha1Lower(std::string_view bytes);

// Encrypts one PKCS#1 v1.5 block with the public key of a PEM text ("BEGIN PUBLIC KEY" or
// "BEGIN RSA PUBLIC KEY"). Nothing when the key does not read or the input is longer than one
// block holds (key size - 11 bytes).
std::optional<Bytes> rsaEncryptPkcs1(std::string_view plain, std::string_view publicKeyPem);

// Bytes from the operating system's secure generator; throws std::runtime_error when it fails,
// because no caller can go on safely without them.
Bytes secureRandomBytes(std::size_t count);

// AES-256-GCM with a fresh random 96-bit nonce per call. The sealed form is
// nonce (12 bytes) + cipher text + tag (16 bytes); the associated data is authenticated, not stored.
struct AesGcm {
    static constexpr std::size_t keySize = 32;
    static constexpr std::size_t nonceSize = 12;
    static constexpr std::size_t tagSize = 16;

    // Nothing when the key is not 32 bytes.
    static std::optional<Bytes> seal(const Bytes& key, std::string_view plain, std::string_view associated);
    // Nothing when the key, the nonce, the tag or the associated data do not match.
    static std::optional<Bytes> open(const Bytes& key, const Bytes& sealed, std::string_view associated);
};

}  // namespace pf
