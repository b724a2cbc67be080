/*
 * Turns an image address into bytes and hands them to a completion, all or nothing. The HTTP
 * fetcher escapes the address, sends a GET and folds every kind of failure into one empty answer.
 * The fake parks completions by address until a test serves or fails that address, then answers
 * through the main loop.
 */
#include "platform/net/WebImageFetcher.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedSlot.h"
#include "platform/foundation/Url.h"
#include "platform/net/HttpClient.h"

namespace pf::net {

namespace {

pf::SharedSlot<WebImageFetcher>& sharedFetcher() {
    static pf::SharedSlot<WebImageFetcher> slot;
    return slot;
}

// Printable ASCII but for the marks no URL may carry raw; "%" stays, so an address that is
// already escaped is not escaped twice.
constexpr std::string_view kAddressMarks = "!#$%&'()*+,-./:;=?@[]_~";

}  // namespace

WebImageFetcher& WebImageFetcher::shared() {
    return *sharedFetcher().get([] { return std::make_shared<HttpImageFetcher>(); });
}

void WebImageFetcher::setShared(std::shared_ptr<WebImageFetcher> fetcher) { sharedFetcher().set(std::move(fetcher)); }

std::string escapeAddress(const std::string& address) { return percentEncode(address, kAddressMarks); }

void HttpImageFetcher::fetch(const std::string& address, Completion completion) {
    HttpClient::shared().send(HttpRequest::get(escapeAddress(address)), [completion](const HttpResult& r) {
        int status = r.response.status;
        // An empty body counts as a failure even with a 2xx status, so a 204 gives nothing, just
        // as a 304 or a 404 does.
        if (r.transportError || status < 200 || status > 299 || r.response.body.empty()) {
            completion(std::nullopt);
            return;
        }
        completion(Bytes(r.response.body.begin(), r.response.body.end()));
    });
}

void FakeImageFetcher::fetch(const std::string& address, Completion completion) {
    requested_.push_back(address);
    // Two fetches of one address keep two entries here, and one answer reaches both.
    pending_.emplace(address, std::move(completion));
}

void FakeImageFetcher::serve(const std::string& address, Bytes bytes) { answer(address, std::move(bytes)); }

void FakeImageFetcher::fail(const std::string& address) { answer(address, std::nullopt); }

void FakeImageFetcher::answer(const std::string& address, std::optional<Bytes> bytes) {
    auto [first, last] = pending_.equal_range(address);
    for (auto it = first; it != last; ++it)
        RunLoop::main().schedule(0, [completion = std::move(it->second), bytes] { completion(bytes); }, RunLoopMode::Common);
    // The completions run on a later turn, so a completion that fetches the same address again
    // adds a new entry after this erase and waits for the next answer.
    pending_.erase(first, last);
}

}  // namespace pf::net
