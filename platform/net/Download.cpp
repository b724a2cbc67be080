#include "platform/net/Download.h"

#include <curl/curl.h>

#include "platform/foundation/Url.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/DownloadAnswer.h"
#include "platform/net/FakeDownloads.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

namespace pf::net {

namespace fs = std::filesystem;

namespace {

fs::path temporaryFor(const DownloadRequest& r) {
    return r.temporaryPath.empty() ? fs::path(r.destination.string() + ".download") : r.temporaryPath;
}

// The temporary files a transfer is writing. A transfer cancelled on the loop stops on its own
// thread a little later; one started on the same file meanwhile waits for it, or it would read
// an offset the old one then writes past.
class TemporaryFilesInUse {
public:
    static TemporaryFilesInUse& shared() {
        static TemporaryFilesInUse files;
        return files;
    }

    // False when `abort` is set before the file is free.
    bool acquire(const fs::path& temp, const std::atomic<bool>& abort) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return abort.load() || !inUse_.contains(temp); });
        if (abort.load()) return false;
        inUse_.insert(temp);
        return true;
    }

    void release(const fs::path& temp) {
        std::lock_guard lock(mutex_);
        inUse_.erase(temp);
        changed_.notify_all();
    }

    // A waiting transfer re-reads its abort flag.
    void wake() {
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<fs::path> inUse_;
};

}  // namespace

// What the transfer reports while it runs (on its own thread).
struct TransferEvents {
    std::function<void(int status, const Pairs& headers)> headers;
    std::function<void(std::int64_t received, std::optional<std::int64_t> total, std::optional<std::int64_t> length)> bytes;
};

// One transfer on the calling thread: libcurl easy, appending to the temporary file after a 206
// that continues it; any other success answer's body is the whole file (a 200 to a range: the
// server ignored it). DownloadAnswer decides what each final answer does to the kept file; the
// answers it refuses end the transfer at their headers, before a byte of them is written.
struct DownloadTransfer {
    // How the latest pass ended before its body.
    enum class Stop { None, HeadersOnly, StartOver, KeptIsWhole, Refused };

    const DownloadRequest& request;
    const std::atomic<bool>& abort;
    const TransferEvents& events;
    fs::path temp = temporaryFor(request);
    std::int64_t offset = 0;
    std::int64_t received = 0;
    int status = 0;
    Pairs headers;
    DownloadAnswer answer;
    std::FILE* file = nullptr;
    bool writeFailed = false;
    bool fromZero = false;  // this pass started the file over
    bool excess = false;    // libcurl read past the announced length
    Stop stop = Stop::None;
    std::string postBody;
    std::string range;

    // Both return 0 once cancelled, so not one more byte reaches the file.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<DownloadTransfer*>(self);
        if (t->abort.load()) return 0;
        t->headerLine(std::string(data, size * count));
        return t->stop != Stop::None ? 0 : size * count;  // 0 ends the transfer before the body
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<DownloadTransfer*>(self);
        return !t->abort.load() && t->write(data, size * count) ? size * count : 0;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<DownloadTransfer*>(self)->abort.load() ? 1 : 0;
    }

    // libcurl reads an announced length and leaves what follows unread; it says so only here.
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        if (type == CURLINFO_TEXT && std::string_view(data, size).starts_with("Excess found"))
            static_cast<DownloadTransfer*>(self)->excess = true;
        return 0;
    }

    void headerLine(std::string line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.starts_with("HTTP/")) {
            headers.clear();
            auto space = line.find(' ');
            status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        } else if (line.empty()) {
            answerComplete();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            headers.emplace_back(line.substr(0, colon), value);
        }
    }

    void answerComplete() {
        if (status >= 100 && status < 200) return;  // an interim answer; the real one follows
        bool redirect = status >= 300 && status < 400 && findHeader(headers, "Location");
        if (request.headersOnly || (redirect && request.followRedirects)) {
            answer = DownloadAnswer{};
            answer.length = DownloadAnswer::number(findHeader(headers, "Content-Length"));
            if (auto r = findHeader(headers, "Content-Range"); r && r->find('/') != std::string::npos)
                answer.total = DownloadAnswer::number(r->substr(r->find('/') + 1));
            else
                answer.total = answer.length;
            events.headers(status, headers);
            if (!redirect || !request.followRedirects) stop = Stop::HeadersOnly;
            return;
        }
        answer = DownloadAnswer::judge(request, status, headers, offset, fromZero);
        if (answer.verdict == DownloadAnswer::Verdict::StartOver) {
            stop = Stop::StartOver;
            return;
        }
        const bool refusedSuccess = answer.verdict == DownloadAnswer::Verdict::Fail && status >= 200 && status <= 299;
        if (!refusedSuccess) events.headers(status, headers);
        if (answer.verdict == DownloadAnswer::Verdict::KeptIsWhole) stop = Stop::KeptIsWhole;
        if (answer.verdict == DownloadAnswer::Verdict::Fail) stop = Stop::Refused;
    }

    bool write(const char* data, size_t n) {
        if (answer.verdict != DownloadAnswer::Verdict::Body) return true;
        if (!file) {
            file = std::fopen(temp.c_str(), answer.appends ? "ab" : "wb");
            received = answer.appends ? offset : 0;
            if (!file) {
                writeFailed = true;
                return false;
            }
        }
        // Flushed at once: what is reported as received is in the file for anyone who reads it.
        if (std::fwrite(data, 1, n, file) != n || std::fflush(file) != 0) {
            writeFailed = true;
            return false;
        }
        received += static_cast<std::int64_t>(n);
        events.bytes(received, answer.total, answer.length);
        return true;
    }

    std::optional<std::string> run() {
        if (!TemporaryFilesInUse::shared().acquire(temp, abort)) return "cancelled";
        auto error = transfer();
        if (stop == Stop::StartOver && !abort.load()) {
            std::error_code ec;
            fs::remove(temp, ec);
            fromZero = true;
            error = transfer();
        }
        TemporaryFilesInUse::shared().release(temp);
        return error;
    }

    void startPass() {
        file = nullptr;
        status = 0;
        headers.clear();
        answer = DownloadAnswer{};
        stop = Stop::None;
        excess = false;
    }

    std::optional<std::string> transfer() {
        startPass();
        std::error_code ec;
        initCurlOnce();
        fs::create_directories(temp.parent_path(), ec);
        if (request.method == "POST") fs::remove(temp, ec);  // an answer is never resumed
        offset = fs::exists(temp, ec) ? static_cast<std::int64_t>(fs::file_size(temp, ec)) : 0;
        CURL* e = curl_easy_init();
        curl_slist* list = nullptr;
        for (const auto& [name, value] : request.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, Download::kStallSeconds);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, Download::kStallSeconds);
        if (request.method == "POST") {
            postBody = formEncode(request.form);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody.c_str());
        } else if (offset > 0 && !request.headersOnly) {
            // Not CURLOPT_RESUME_FROM_LARGE: libcurl would refuse a 200 (a server that ignores
            // ranges) instead of letting it start the file over.
            range = std::to_string(offset) + "-";
            curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
        }
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &DownloadTransfer::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &DownloadTransfer::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &DownloadTransfer::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &DownloadTransfer::onDebug);
        curl_easy_setopt(e, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
        CURLcode code = curl_easy_perform(e);
        curl_easy_cleanup(e);
        curl_slist_free_all(list);
        if (file) std::fclose(file);
        return finish(code);
    }

    std::optional<std::string> finish(CURLcode code) {
        if (abort.load()) return "cancelled";
        switch (stop) {
            case Stop::HeadersOnly: return std::nullopt;
            case Stop::KeptIsWhole: return moveIntoPlace();
            case Stop::Refused: return answer.error;
            case Stop::StartOver: return "the file could not be started over";
            case Stop::None: break;
        }
        if (writeFailed) return "cannot write " + temp.filename().string();
        // A 204's body is no content, whatever came: only an announced length can be exceeded.
        // What was announced stays, as a broken-off answer's bytes do.
        if (excess && answer.length) return DownloadAnswer::excessError(*answer.length);
        if (code != CURLE_OK) return curl_easy_strerror(code);
        if (!file && !answer.appends) {  // an empty body: the file is empty
            std::FILE* empty = std::fopen(temp.c_str(), "wb");
            if (!empty) return "cannot write " + temp.filename().string();
            std::fclose(empty);
        }
        return keepIfWhole();
    }

    // A file of the size the answer named goes into place. A shorter one stays for a resume; a
    // longer one is no prefix of the file and goes.
    std::optional<std::string> keepIfWhole() {
        std::error_code ec;
        const auto size = static_cast<std::int64_t>(fs::file_size(temp, ec));
        if (auto error = DownloadAnswer::sizeError(size, answer.total))
            return size > *answer.total ? drop(*error) : error;
        return moveIntoPlace();
    }

    std::optional<std::string> drop(std::string error) {
        std::error_code ec;
        fs::remove(temp, ec);
        return error;
    }

    std::optional<std::string> moveIntoPlace() {
        std::error_code ec;
        fs::create_directories(request.destination.parent_path(), ec);
        fs::rename(temp, request.destination, ec);
        if (ec) return "cannot move the file into place: " + ec.message();
        return std::nullopt;
    }
};

// ---- Download ----

Download::Download(DownloadRequest request) : request_(std::move(request)) {}

std::shared_ptr<Download> Download::create(DownloadRequest request) {
    return std::shared_ptr<Download>(new Download(std::move(request)));
}

Download::~Download() {
    stopWorker();
    if (timeoutTask_) RunLoop::main().cancel(timeoutTask_);
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path Download::temporaryPath() const { return temporaryFor(request_); }

std::optional<std::string> Download::header(const std::string& name) const { return findHeader(headers_, name); }

void Download::post(std::function<void(Download&)> event) {
    std::weak_ptr<Download> weak = weak_from_this();
    RunLoop::main().post([weak, event = std::move(event)] {
        if (auto self = weak.lock(); self && self->running_) event(*self);
    });
}

void Download::start() {
    if (running_ || ended_ || worker_.joinable()) return;  // a download runs once
    running_ = true;
    if (request_.timeout > 0) {
        std::weak_ptr<Download> weak = weak_from_this();
        timeoutTask_ = RunLoop::main().schedule(request_.timeout, [weak] {
            if (auto self = weak.lock(); self && self->running_) {
                self->timeoutTask_ = 0;
                self->stopWorker();
                self->end("timed out");
            }
        });
    }
    post([](Download& d) {
        if (d.onStarted) d.onStarted(d);
    });
    if (auto fake = FakeDownloads::installed()) {
        fake->started(shared_from_this());
        return;
    }
    auto events = std::make_shared<TransferEvents>();
    events->headers = [this](int status, const Pairs& headers) {
        post([status, headers](Download& d) {
            d.status_ = status;
            d.headers_ = headers;
            // The answer's announced length is known from its headers on.
            d.contentLength_ = DownloadAnswer::number(findHeader(headers, "Content-Length"));
            if (d.onResponseHeaders) d.onResponseHeaders(d);
        });
    };
    events->bytes = [this](std::int64_t received, std::optional<std::int64_t> total, std::optional<std::int64_t> length) {
        post([received, total, length](Download& d) {
            d.received_ = received;
            d.total_ = total;
            d.contentLength_ = length;
            if (d.onReceivedBytes) d.onReceivedBytes(d);
        });
    };
    // The worker reaches this object only through post(), whose tasks hold it weakly; the
    // destructor joins the worker, so `this` outlives every use on that thread.
    worker_ = std::thread([this, events, abort = abort_] {
        DownloadTransfer transfer{request_, *abort, *events};
        std::optional<std::string> error = transfer.run();
        post([error](Download& d) { d.end(error); });
    });
}

void Download::end(std::optional<std::string> error) {
    running_ = false;
    ended_ = true;
    if (timeoutTask_) RunLoop::main().cancel(timeoutTask_);
    timeoutTask_ = 0;
    auto keep = shared_from_this();  // a callback may drop the last outside reference
    if (error) {
        if (onFailed) onFailed(*this, *error);
    } else {
        finished_ = true;
        if (onFinished) onFinished(*this);
    }
    if (auto hook = std::move(doneHook_)) hook();
}

void Download::stopWorker() {
    abort_->store(true);
    TemporaryFilesInUse::shared().wake();
}

void Download::cancel() {
    if (!running_) return;
    cancelled_ = true;
    running_ = false;
    stopWorker();
    if (timeoutTask_) RunLoop::main().cancel(timeoutTask_);
    timeoutTask_ = 0;
}

std::optional<std::string> Download::runSynchronously(const DownloadRequest& request) {
    if (auto fake = FakeDownloads::installed()) return fake->runSynchronously(request);
    std::atomic<bool> never{false};
    TransferEvents quiet{[](int, const Pairs&) {}, [](std::int64_t, std::optional<std::int64_t>, std::optional<std::int64_t>) {}};
    DownloadTransfer transfer{request, never, quiet};
    return transfer.run();
}

}  // namespace pf::net
