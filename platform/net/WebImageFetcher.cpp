#include "platform/net/WebImageFetcher.h"

#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace pf::net {

namespace {

struct SharedFetcher {
    std::mutex mutex;
    std::shared_ptr<WebImageFetcher> fetcher;
};
SharedFetcher& sharedFetcher() {
    static SharedFetcher slot;
    return slot;
}

bool keptInAddress(unsigned char c) {
    if (c <= 0x20 || c >= 0x7F) return false;
    switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}': return false;
    default: return true;
    }
}

}  // namespace

WebImageFetcher& WebImageFetcher::shared() {
    auto& slot = sharedFetcher();
    std::lock_guard lock(slot.mutex);
    if (!slot.fetcher) slot.fetcher = std::make_shared<HttpImageFetcher>();
    return *slot.fetcher;
}

void WebImageFetcher::setShared(std::shared_ptr<WebImageFetcher> fetcher) {
    auto& slot = sharedFetcher();
    std::lock_guard lock(slot.mutex);
    slot.fetcher = std::move(fetcher);
}

std::string escapeAddress(const std::string& address) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : address) {
        if (keptInAddress(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

void HttpImageFetcher::fetch(const std::string& address, Completion completion) {
    HttpClient::shared().send(HttpRequest::get(escapeAddress(address)), [completion](const HttpResult& r) {
        int status = r.response.status;
        if (r.transportError || status < 200 || status > 299 || r.response.body.empty()) {
            completion(std::nullopt);
            return;
        }
        completion(Bytes(r.response.body.begin(), r.response.body.end()));
    });
}

void FakeImageFetcher::fetch(const std::string& address, Completion completion) {
    requested_.push_back(address);
    pending_.emplace(address, std::move(completion));
}

void FakeImageFetcher::serve(const std::string& address, Bytes bytes) { answer(address, std::move(bytes)); }

void FakeImageFetcher::fail(const std::string& address) { answer(address, std::nullopt); }

void FakeImageFetcher::answer(const std::string& address, std::optional<Bytes> bytes) {
    auto [first, last] = pending_.equal_range(address);
    for (auto it = first; it != last; ++it)
        RunLoop::main().schedule(0, [completion = std::move(it->second), bytes] { completion(bytes); }, RunLoopMode::Common);
    pending_.erase(first, last);
}

}  // namespace pf::net
