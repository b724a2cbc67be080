#pragma once
// The account service's HTTP session: one per process, bound to the base address given at its
// creation. Form POSTs and GETs with fields in case-insensitive name order, a 10 s time-out on the
// loop clock (code -1001), only 2xx answers of a JSON content type count, and exactly one of answer
// or error reaches each completion on the main loop. It judges no envelope.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/account/YOAError.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

class WebManager {
public:
    using Block = std::function<void(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error)>;
    static constexpr double kTimeoutSeconds = 10;

    // The one client; the first call creates it with `baseUrl`, later calls ignore their arguments.
    static WebManager& sharedManager(bool debug, const std::string& baseUrl);
    // The client when it exists.
    static WebManager* existingManager();
    // Drops the client, cancelling its requests without completions (tests only).
    static void resetForTests();
    // The HTTP client that the next created manager sends through; nullptr: a new libcurl client.
    static void setHttpClientForTests(std::shared_ptr<pf::net::HttpClient> client);

    // "corvane_<bundle id>/<bundle version> (<model>; iOS <system version>; Scale/<scale %.2f>)".
    static std::string userAgentText();

    const std::string& baseUrl() const { return baseUrl_; }
    // A Wi-Fi link, else any internet route.
    bool isConn() const;

    void request4PostAction(const std::string& path, pf::net::Pairs params, Block block);
    void request4GetAction(const std::string& path, pf::net::Pairs params, Block block);
    void cancelAllHttpOperations();
    void cancelHttpOperationWithPath(const std::string& path);
    std::size_t runningCount() const { return running_.size(); }

    void loginWithUsername(const std::string& username, const std::string& password,
                           const std::optional<std::string>& verifyCode, const std::optional<std::string>& solution,
                           const std::string& sessionID, const std::string& grantType, const std::string& responseType,
                           const std::string& terminalCode, const std::string& appID, const std::string& appSecret,
                           Block block);
    void loginWithThirdToken(const std::string& thirdToken, const std::string& solution, const std::string& grantType,
                             const std::string& responseType, const std::string& terminalCode,
                             const std::string& appID, const std::string& appSecret, Block block);
    void refreshToken(const std::string& refreshToken, const std::string& grantType, const std::string& responseType,
                      const std::string& terminalCode, const std::string& appID, const std::string& appSecret,
                      Block block);
    void userInfoWithToken(const std::string& accessToken, Block block);
    void validToken(const std::string& accessToken, Block block);
    void verifyCodeWithAppID(const std::string& appID, Block block);
    void changePwdWithToken(const std::string& accessToken, const std::string& oldPwd, const std::string& newPwd,
                            const std::optional<std::string>& solution, Block block);
    void getServerTime(Block block);

    ~WebManager();
    WebManager(const WebManager&) = delete;
    WebManager& operator=(const WebManager&) = delete;

private:
    struct Running {
        pf::net::HttpClient::RequestId request = 0;
        pf::RunLoop::TaskId timer = 0;
        std::string path;
        Block block;
    };

    WebManager(std::string baseUrl, std::shared_ptr<pf::net::HttpClient> client);
    void send(pf::net::HttpRequest request, const std::string& path, Block block);
    void finish(std::uint64_t key, const pf::net::HttpResult& result);
    void timeOut(std::uint64_t key);
    std::optional<Running> take(std::uint64_t key);
    // Cancels every running request the predicate picks; each block hears "cancelled" on a later
    // turn of the loop, never inside the caller's own call.
    void cancelRunning(const std::function<bool(const Running&)>& picks);
    std::string urlFor(const std::string& path) const;

    std::string baseUrl_;
    std::shared_ptr<pf::net::HttpClient> client_;
    std::map<std::uint64_t, Running> running_;
    std::uint64_t nextKey_ = 1;
};
