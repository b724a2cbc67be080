#pragma once
// The real HTTP client: libcurl's multi interface driven by the main run loop (its sockets through
// RunLoop::watchFd, its timer through one RunLoop task), so no thread of its own. Time-outs run on
// the loop clock; libcurl's own time-out is only a longer backstop, and the whole limit of a
// request without a time-out. TLS peer and host verification are always on, and only http and
// https are spoken, also across redirects.
//
// Use it on the real loop clock: on the manual clock its sockets are still polled, but the loop
// clock jumps to libcurl's timers instead of waiting for them.
#include <memory>

#include "platform/net/HttpClient.h"

namespace pf::net {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    RequestId send(HttpRequest request, Completion completion) override;
    void cancel(RequestId id) override;
    void cancelAll() override;
    void cancelPath(const std::string& path) override;
    std::size_t inFlightCount() const override;

    // libcurl's own limit for one request, in seconds (default 120): a backstop behind the loop
    // clock's per-request time-out.
    void setBackstopTimeout(double seconds);

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::net
