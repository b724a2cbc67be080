#pragma once
// Fetches the bytes of a web image by its address and delivers them on the main loop; decoding is
// the UI layer's. The process-wide fetcher is injectable: the real one goes through the shared
// HTTP client, tests install FakeImageFetcher.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf::net {

class WebImageFetcher {
public:
    // Bytes of a 2xx answer, or nothing (failure, error status, empty answer).
    using Completion = std::function<void(std::optional<Bytes>)>;
    virtual ~WebImageFetcher() = default;
    virtual void fetch(const std::string& address, Completion completion) = 0;

    static WebImageFetcher& shared();
    static void setShared(std::shared_ptr<WebImageFetcher> fetcher);
};

// Escapes spaces, non-ASCII bytes and characters that may not stand in an address; keeps "%",
// reserved characters and the rest as they are, so an address escaped already stays the same.
std::string escapeAddress(const std::string& address);

class HttpImageFetcher : public WebImageFetcher {
public:
    void fetch(const std::string& address, Completion completion) override;
};

// Test fake: records every address asked for and answers when the test says so.
class FakeImageFetcher : public WebImageFetcher {
public:
    void fetch(const std::string& address, Completion completion) override;

    const std::vector<std::string>& requested() const { return requested_; }
    std::size_t pendingCount() const { return pending_.size(); }
    // Answers every pending fetch of the address (on the main loop, at its next turn).
    void serve(const std::string& address, Bytes bytes);
    void fail(const std::string& address);

private:
    void answer(const std::string& address, std::optional<Bytes> bytes);
    std::vector<std::string> requested_;
    std::multimap<std::string, Completion> pending_;
};

}  // namespace pf::net
