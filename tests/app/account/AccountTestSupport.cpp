/*
 * Builds the surroundings in which the account tests run and the helpers they share. SetUp fixes
 * the clock, the network state and the client registration; tests then add stub answers, start an
 * operation with the two handlers of an Outcome, and look at what was recorded. Password forms are
 * checked from the service's side, by decrypting them with the devserver's private key.
 */
#include "tests/app/account/AccountTestSupport.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fstream>
#include <sstream>

#include "platform/foundation/Base64.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"

namespace account_test {

std::optional<std::string> decryptWithDevserverKey(const std::string& base64) {
    std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "account_private_key.pem");
    std::stringstream pem;
    pem << in.rdbuf();
    const std::string text = pem.str();
    auto cipher = pf::base64Decode(base64);
    // A key file that can't be opened leaves the text empty, so a missing file and undecodable
    // Base64 both end as nothing.
    if (!cipher || text.empty()) return std::nullopt;
    // The BIO reads straight from text without copying it, so text must outlive the BIO.
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key) return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    std::size_t length = 0;
    std::optional<std::string> plain;
    // The first decrypt call has no output buffer and just asks for the size needed. That size is
    // an upper bound; the second call sets length to the real count, and the resize cuts the rest
    // off.
    if (ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_decrypt(ctx, nullptr, &length, cipher->data(), cipher->size()) == 1) {
        std::string out(length, '\0');
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &length, cipher->data(),
                             cipher->size()) == 1) {
            out.resize(length);
            plain = out;
        }
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return plain;
}

pf::Value tokenData(const std::string& access, const std::string& refresh, std::int64_t created, std::int64_t life) {
    return pf::Value::object({{"client_id", 10001},
                              {"access_token", access},
                              {"refresh_token", refresh},
                              {"expire_in", life},
                              {"create_timestamp", created},
                              {"user_id", 1001}});
}

ZAVIRO::Success Outcome::success() {
    // The handler holds the address of this Outcome. The object must stay alive and in place until
    // the operation has reported, which matters for answers that arrive from the run loop.
    return [this](const YOAInfo& received) {
        info = received;
        ++reports;
    };
}

ZAVIRO::Failure Outcome::failure() {
    return [this](const YOAError& received) {
        error = received;
        ++reports;
    };
}

void AccountFixture::SetUp() {
    TestWorld::SetUp();
    pf::WallClock::set(kLaunchTime);
    setOnline(true);
    ZAVIRO::registerAppID("10001", "dev-client-secret", false);
}

void AccountFixture::storeToken(const std::string& access, const std::string& refresh, std::int64_t created,
                                std::int64_t life) {
    // setAccessToken takes its numbers as texts, hence to_string. It has no user id argument, so a
    // record stored this way keeps the id of the one before it.
    ZAVIRO::setAccessToken(access, refresh, std::to_string(created), std::to_string(life), "10001");
}

void AccountFixture::setOnline(bool online) {
    pf::net::Reachability::shared().setStatusForTests(online ? pf::net::ReachableViaWiFi : pf::net::NotReachable);
}

void AccountFixture::answerUserRecord(const std::string& userName) {
    stub->on("GET", "/v1/user/me",
             pf::net::StubAnswer::envelope(pf::Value::object({{"UserId", 1001}, {"UserName", userName}})));
}

}  // namespace account_test
