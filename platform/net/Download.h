#pragma once
// A file download: written to a temporary path (resumed from what it already holds with a Range
// request) and moved to its destination before the success callback runs, only once what is kept
// is the file (DownloadAnswer judges each answer): an answer in 200-299 of the size it names; a
// partial answer that starts where the kept bytes end; a 416 whose "Content-Range" names the kept
// size ("bytes */N", the size known before too), which finishes with the kept file, still
// reporting the 416. A partial answer that starts elsewhere, or a 416 while the kept file is not
// whole, drops the kept file and asks again from the first byte, once. Every other answer fails
// without writing a byte: an error status, a web page where the material is none, a body longer
// than it announces; a file of another size than the answer named fails and is never moved into
// place. A cancelled transfer writes nothing more. The transfer runs on a thread of its own;
// every callback runs on the main loop, none after cancel(). Headers are reported for every answer
// it follows, ends on or keeps, redirects (301/302 with "Location") and errors included, but not
// for one it starts over from nor for a success answer it refuses (a web page, a range from
// elsewhere on the request from zero): their reason is the failure's.
//
// A transfer that gets no byte, or no connection, for kStallSeconds fails, so a dead connection reaches onFailed
// instead of holding a one-at-a-time queue for ever. A headers-only transfer (a check of what an
// address serves) ends on its worker at the first answer that is not a redirect, before a body
// byte is written, and finishes without a file. A form POST sends its fields encoded as the HTTP
// client encodes forms and keeps the answer body at the destination.
//
// Tests script transfers through FakeDownloads (same callbacks, on the manual clock).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace pf::net {

struct DownloadRequest {
    std::string url;
    std::filesystem::path destination;
    std::filesystem::path temporaryPath;  // empty: destination + ".download"
    Pairs headers;
    std::string method = "GET";  // "GET" or "POST"
    Pairs form;                  // the POST body's fields
    bool headersOnly = false;
    bool followRedirects = true;
    double timeout = 0;  // loop seconds for the whole transfer; 0 = none
    // The whole file's size an earlier answer named: a 416 ends with a kept file of this size only.
    std::optional<std::int64_t> knownTotal;
    // The material is no web page: a success answer of type text/html is an error page.
    bool refusePages = false;
    std::int64_t tag = 0;
    Value userInfo;
};

class FakeDownloads;

class Download : public std::enable_shared_from_this<Download> {
public:
    static constexpr long kStallSeconds = 30;

    using Callback = std::function<void(Download&)>;

    static std::shared_ptr<Download> create(DownloadRequest request);
    ~Download();

    Callback onStarted;
    Callback onResponseHeaders;  // each answer's status and headers, redirects included
    Callback onReceivedBytes;    // receivedBytes() and expectedTotal() are current
    Callback onFinished;         // the file is at its destination
    std::function<void(Download&, const std::string& error)> onFailed;

    void start();
    void cancel();

    bool isRunning() const { return running_; }
    bool isFinished() const { return finished_; }
    bool isCancelled() const { return cancelled_; }

    int status() const { return status_; }
    const Pairs& responseHeaders() const { return headers_; }
    std::optional<std::string> header(const std::string& name) const;
    // The announced length of the latest answer's body ("Content-Length"), if any.
    std::optional<std::int64_t> contentLength() const { return contentLength_; }
    // Bytes in the temporary file (resumed ones included) and the whole file's size when known:
    // the total after "/" in "Content-Range", else the content length plus the resume offset.
    std::int64_t receivedBytes() const { return received_; }
    std::optional<std::int64_t> expectedTotal() const { return total_; }

    const DownloadRequest& request() const { return request_; }
    const std::string& originalUrl() const { return request_.url; }
    std::int64_t tag() const { return request_.tag; }
    void setTag(std::int64_t tag) { request_.tag = tag; }
    const Value& userInfo() const { return request_.userInfo; }
    std::filesystem::path temporaryPath() const;

    // The same transfer on the calling thread, without callbacks: answers the error, or nothing
    // once the file is at its destination.
    static std::optional<std::string> runSynchronously(const DownloadRequest& request);

    // For a queue: told once after the finished or failed callback (not after cancel).
    void setDoneHook(std::function<void()> hook) { doneHook_ = std::move(hook); }

    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

private:
    explicit Download(DownloadRequest request);
    friend struct DownloadTransfer;
    friend class FakeDownloads;

    void post(std::function<void(Download&)> event);
    void stopWorker();  // it ends at its next step and writes nothing more
    void end(std::optional<std::string> error);

    DownloadRequest request_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> abort_ = std::make_shared<std::atomic<bool>>(false);
    RunLoop::TaskId timeoutTask_ = 0;
    bool running_ = false;
    bool finished_ = false;
    bool ended_ = false;  // finished or failed
    bool cancelled_ = false;
    int status_ = 0;
    Pairs headers_;
    std::optional<std::int64_t> contentLength_;
    std::int64_t received_ = 0;
    std::optional<std::int64_t> total_;
    std::function<void()> doneHook_;
};

}  // namespace pf::net
