#pragma once
// libcurl's process-wide set-up, done once for every part that makes transfers.
#include <curl/curl.h>

#include <mutex>

namespace pf::net {

inline void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace pf::net
