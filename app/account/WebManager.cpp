/*
 * Sends the account service's requests and brings each outcome back to its block. A request gets a
 * key and an entry in running_, which its timer and its HTTP completion both refer to; whichever
 * of answer, time-out or cancellation takes the entry out first decides the outcome, and the
 * others then find nothing. interpret turns a finished exchange into a parsed answer or an error.
 * The map is changed without a lock by timers of the main loop, so requests must be started and
 * cancelled on that loop's thread.
 */
#include "app/account/WebManager.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Mask.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Reachability.h"

namespace {

// Guards the two pointers below, not the requests of the manager itself.
std::mutex creationLock;
std::unique_ptr<WebManager> instance;
std::shared_ptr<pf::net::HttpClient> clientForNextManager;

// Parameters whose values the POST log entry never shows.
constexpr std::string_view kMaskedParams[] = {"password",    "newPassword",  "client_secret", "refresh_token",
                                              "third_token", "access_token", "verifycode"};

bool isMaskedParam(std::string_view name) {
    return std::find(std::begin(kMaskedParams), std::end(kMaskedParams), name) != std::end(kMaskedParams);
}

// Builds a separate object for the log, so masking leaves the parameters that are sent untouched.
std::string paramsForLog(const pf::net::Pairs& params) {
    pf::ValueObject shown;
    for (const auto& [name, value] : params)
        shown.set(name, pf::Value(isMaskedParam(name) ? std::string(pf::kCredentialMask) : value));
    return pf::Value(std::move(shown)).description();
}

// The stable sort keeps fields whose names differ at most in case in the order the caller gave
// them.
void sortByName(pf::net::Pairs& params) {
    std::stable_sort(params.begin(), params.end(), [](const auto& a, const auto& b) {
        return pf::compareCaseInsensitive(a.first, b.first) < 0;
    });
}

// Weights fall by 0.1 per language and stop at 0.5: "en", "fr" gives "en;q=1.0, fr;q=0.9", and
// from the sixth language on the weight is 0.5.
std::string acceptLanguageText() {
    std::string text;
    double quality = 1.0;
    for (const std::string& language : pf::Locale::preferredLanguages()) {
        char weight[16];
        std::snprintf(weight, sizeof weight, ";q=%.1f", quality);
        text += (text.empty() ? "" : ", ") + language + weight;
        quality = std::max(0.5, quality - 0.1);
    }
    return text;
}

// Compares the media type alone: "Application/JSON; charset=utf-8" is cut at the semicolon,
// trimmed and lowered to "application/json". Without a semicolon find gives npos and substr keeps
// the whole header.
bool isJsonContentType(const std::optional<std::string>& header) {
    if (!header) return false;
    std::string type = pf::toLower(pf::trim(std::string_view(*header).substr(0, header->find(';'))));
    return type == "application/json" || type == "text/json" || type == "text/javascript" ||
           type == "text/plain" || type == "text/html";
}

YOAError urlError(long long code, std::string text) { return {code, std::move(text), kWebManagerURLErrorDomain, {}}; }
YOAError responseError(long long code, std::string text) {
    return {code, std::move(text), kWebManagerResponseErrorDomain, {}};
}

// Exactly one of answer or error, as the completions expect it.
std::pair<std::optional<pf::Value>, std::optional<YOAError>> interpret(const pf::net::HttpResult& result) {
    using namespace yoa_errors;
    // The checks run from the outside in, since a failed transport has no status to judge and a
    // bad status makes the body irrelevant. An empty 204 answer without a Content-Type passes the
    // status check and ends as kUnacceptableContentType.
    if (result.transportError)
        return {std::nullopt, result.timedOut ? urlError(kTimedOut, "The request timed out.")
                                              : urlError(kCannotConnect, "Could not connect to the server.")};
    const int status = result.response.status;
    if (status < 200 || status > 299)
        return {std::nullopt, responseError(kBadStatus, "Request failed: status " + std::to_string(status))};
    if (!isJsonContentType(result.response.header("Content-Type")))
        return {std::nullopt, responseError(kUnacceptableContentType, "Request failed: unacceptable content type")};
    auto answer = pf::parseJson(result.response.body);
    if (!answer) return {std::nullopt, responseError(kUnreadableJson, "The answer is not JSON.")};
    return {std::move(answer), std::nullopt};
}

}  // namespace

WebManager& WebManager::sharedManager(bool /*debug: has no effect*/, const std::string& baseUrl) {
    std::lock_guard lock(creationLock);
    if (!instance) {
        // The set client is copied, not moved, so managers created after a reset use it too until
        // another is set.
        auto client = clientForNextManager ? clientForNextManager : std::make_shared<pf::net::CurlHttpClient>();
        instance.reset(new WebManager(baseUrl, std::move(client)));
    }
    return *instance;
}

WebManager* WebManager::existingManager() {
    std::lock_guard lock(creationLock);
    return instance.get();
}

// The manager is moved out under the lock but destroyed after its release, so the destructor's
// cancelling never runs while creationLock is held.
void WebManager::resetForTests() {
    std::unique_ptr<WebManager> dropped;
    {
        std::lock_guard lock(creationLock);
        dropped = std::move(instance);
    }
}

void WebManager::setHttpClientForTests(std::shared_ptr<pf::net::HttpClient> client) {
    std::lock_guard lock(creationLock);
    clientForNextManager = std::move(client);
}

std::string WebManager::userAgentText() {
    const pf::Bundle& bundle = pf::Bundle::main();
    const pf::Device& device = pf::Device::current();
    char scale[32];
    std::snprintf(scale, sizeof scale, "%0.2f", device.screenScale());
    return "corvane_" + bundle.identifier() + "/" + bundle.version() + " (" + device.model() + "; iOS " +
           device.systemVersion() + "; Scale/" + scale + ")";
}

WebManager::WebManager(std::string baseUrl, std::shared_ptr<pf::net::HttpClient> client)
    : baseUrl_(std::move(baseUrl)), client_(std::move(client)) {
    client_->setUserAgent(userAgentText());
    client_->setAcceptLanguage(acceptLanguageText());
}

// Both the request and the timer hold callbacks with this manager's address, so both are cancelled
// before the map goes. The blocks are destroyed uncalled.
WebManager::~WebManager() {
    for (auto& [key, running] : running_) {
        client_->cancel(running.request);
        pf::RunLoop::main().cancel(running.timer);
    }
}

bool WebManager::isConn() const {
    auto& reachability = pf::net::Reachability::shared();
    return reachability.isReachableViaWiFi() || reachability.isReachable();
}

// Takes only scheme and authority from the base address; a path within the base does not become
// part of the request's URL.
std::string WebManager::urlFor(const std::string& path) const {
    const pf::UrlParts base = pf::parseUrl(baseUrl_).value_or(pf::UrlParts{});
    return base.scheme + "://" + base.authority() + pf::normalisePath(path);
}

void WebManager::request4PostAction(const std::string& path, pf::net::Pairs params, Block block) {
    sortByName(params);
    // Has to come before the send, which moves the parameters away.
    pf::DebugSink::writeLine("ZAVIRO action = " + baseUrl_ + path + " \n params = " + paramsForLog(params));
    send(pf::net::HttpRequest::postForm(urlFor(path), std::move(params)), path, std::move(block));
}

void WebManager::request4GetAction(const std::string& path, pf::net::Pairs params, Block block) {
    sortByName(params);
    send(pf::net::HttpRequest::get(urlFor(path), std::move(params)), path, std::move(block));
}

void WebManager::send(pf::net::HttpRequest request, const std::string& path, Block block) {
    // Callbacks carry this key rather than a pointer or iterator, so one that comes late looks up
    // a missing entry instead of touching a removed one. Keys count upwards and are not reused.
    const std::uint64_t key = nextKey_++;
    Running running{0, 0, pf::normalisePath(path), std::move(block)};
    running.timer = pf::RunLoop::main().schedule(kTimeoutSeconds, [this, key] { timeOut(key); }, pf::RunLoopMode::Common);
    // The entry must exist before the client starts, or a completion delivered from within
    // client_->send would find nothing and its block would be lost.
    running_.emplace(key, std::move(running));
    const auto id = client_->send(std::move(request), [this, key](const pf::net::HttpResult& result) { finish(key, result); });
    // The entry may already be gone if the request completed inside send, hence the second lookup.
    // Until this point its request id is 0.
    if (auto found = running_.find(key); found != running_.end()) found->second.request = id;
}

// Removing the entry is what gives the right to call its block, so finish, timeOut and
// cancelRunning must all go through here for a block to run at most once.
std::optional<WebManager::Running> WebManager::take(std::uint64_t key) {
    auto found = running_.find(key);
    if (found == running_.end()) return std::nullopt;
    Running running = std::move(found->second);
    running_.erase(found);
    return running;
}

void WebManager::finish(std::uint64_t key, const pf::net::HttpResult& result) {
    auto running = take(key);
    if (!running) return;
    pf::RunLoop::main().cancel(running->timer);
    auto [answer, error] = interpret(result);
    // The entry has left the map by now, so the block may start or cancel other requests, and
    // runningCount no longer includes this one.
    running->block(answer, error);
}

void WebManager::timeOut(std::uint64_t key) {
    auto running = take(key);
    if (!running) return;
    // Cancelling after take means that a completion the client might still deliver finds no entry
    // and is ignored.
    client_->cancel(running->request);
    running->block(std::nullopt, urlError(yoa_errors::kTimedOut, "The request timed out."));
}

void WebManager::cancelRunning(const std::function<bool(const Running&)>& picks) {
    // Keys are gathered first because take erases from the map, which would invalidate the
    // iterator of a loop still running over it.
    std::vector<std::uint64_t> keys;
    for (const auto& [key, running] : running_)
        if (picks(running)) keys.push_back(key);
    for (auto key : keys) {
        auto running = take(key);
        client_->cancel(running->request);
        pf::RunLoop::main().cancel(running->timer);
        // The task owns the block and captures nothing of the manager, so it can still run after
        // the manager is destroyed.
        pf::dispatchAsyncMain([block = std::move(running->block)] {
            block(std::nullopt, urlError(yoa_errors::kCancelled, "cancelled"));
        });
    }
}

void WebManager::cancelAllHttpOperations() {
    cancelRunning([](const Running&) { return true; });
}

// Both sides are normalised, and parameters play no part: cancelling "/v1/oauth/token" stops
// running sign-ins and token refreshes alike.
void WebManager::cancelHttpOperationWithPath(const std::string& path) {
    const std::string wanted = pf::normalisePath(path);
    cancelRunning([&wanted](const Running& running) { return running.path == wanted; });
}
