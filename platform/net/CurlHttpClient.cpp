#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/Reachability.h"

namespace pf::net {

namespace {

std::string trimLineEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

struct Transfer {
    HttpClient::RequestId id = 0;
    CURL* easy = nullptr;
    HttpRequest request;
    std::string url;
    HttpClient::Completion completion;
    HttpResponse response;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string postBody;
    RunLoop::TaskId timeoutTask = 0;
    std::size_t maxBody = 0;
    bool tooLarge = false;

    ~Transfer() {
        if (timeoutTask) RunLoop::main().cancel(timeoutTask);
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }

    // libcurl hands over decoded bytes, so the limit holds for compressed answers too; a short
    // count makes it stop reading.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        if (size * count > t->maxBody - t->response.body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->response.body.append(data, size * count);
        return size * count;
    }

    // A status line starts a new answer: after a redirect only the final answer's headers stay.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            t->response.headers.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            t->response.headers.emplace_back(std::string(line.substr(0, colon)), trimLineEnd(value));
        }
        return size * count;
    }
};

struct CurlHttpClient::Impl {
    CurlHttpClient& owner;
    CURLM* multi = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
    std::set<int> watched;
    // A kept handle and the method and kind of body it was last set up for.
    struct IdleEasy {
        CURL* easy;
        std::string method;
        BodyKind body;
    };
    std::vector<IdleEasy> idleEasy;
    static constexpr std::size_t kIdleEasyLimit = 8;
    // libcurl's one timer, as it last asked (loop time; none when it asked for none), and the
    // loop task that stands for it, which may be due earlier than the timer.
    std::optional<double> timerDue;
    RunLoop::TaskId timerTask = 0;
    double timerTaskDue = 0;
    // From adding a transfer until send has driven it: libcurl's timer is only noted meanwhile.
    bool starting = false;
    RunLoop::TaskId finishTask = 0;
    // Transfers that ended, read from libcurl but not completed yet.
    std::vector<std::pair<RequestId, CURLcode>> ended;
    double backstop = 120;
    RequestId nextId = 1;

    explicit Impl(CurlHttpClient& o) : owner(o) {
        initCurlOnce();
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }

    ~Impl() {
        while (!transfers.empty()) drop(transfers.begin()->first);
        for (const IdleEasy& idle : idleEasy) curl_easy_cleanup(idle.easy);
        RunLoop& loop = RunLoop::main();
        if (timerTask) loop.cancel(timerTask);
        if (finishTask) loop.cancel(finishTask);
        for (int fd : watched) loop.unwatchFd(fd);
        curl_multi_cleanup(multi);
    }

    // The handles of transfers that ended well are kept: a new handle costs several kilobytes
    // allocated and set up, each request. One last set up for the same method and kind of body
    // keeps its options, as a handle does between the transfers of a plain libcurl loop, and the
    // request sets only its own; any other is reset first, so that no method, body or form of an
    // earlier request is left on it. A multipart form is never carried over. Connections and the
    // TLS session cache belong to the multi handle either way.
    struct TakenEasy {
        CURL* easy;
        bool setUp;
    };
    TakenEasy takeEasy(const HttpRequest& request) {
        if (idleEasy.empty()) return {curl_easy_init(), false};
        auto same = std::find_if(idleEasy.begin(), idleEasy.end(), [&](const IdleEasy& idle) {
            return idle.body == request.bodyKind && idle.method == request.method;
        });
        bool setUp = same != idleEasy.end() && request.bodyKind != BodyKind::Multipart;
        if (!setUp) same = idleEasy.end() - 1;
        CURL* easy = same->easy;
        idleEasy.erase(same);
        if (!setUp) curl_easy_reset(easy);
        return {easy, setUp};
    }
    void keepEasy(Transfer& t) {
        if (idleEasy.size() >= kIdleEasyLimit) return;
        idleEasy.push_back({t.easy, t.request.method, t.request.bodyKind});
        t.easy = nullptr;
    }

    static int onSocket(CURL*, curl_socket_t fd, int what, void* self, void*) {
        auto* impl = static_cast<Impl*>(self);
        RunLoop& loop = RunLoop::main();
        if (what == CURL_POLL_REMOVE) {
            loop.unwatchFd(fd);
            impl->watched.erase(fd);
            return 0;
        }
        short events = 0;
        if (what & CURL_POLL_IN) events |= POLLIN;
        if (what & CURL_POLL_OUT) events |= POLLOUT;
        impl->watched.insert(fd);
        loop.watchFd(fd, events, [impl, fd](short revents) {
            int flags = 0;
            if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
            if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
            if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
            impl->act(fd, flags);
        });
        return 0;
    }

    static int onTimer(CURLM*, long timeoutMs, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (timeoutMs < 0) {
            impl->timerDue.reset();
            return 0;
        }
        impl->timerDue = RunLoop::main().now() + static_cast<double>(timeoutMs) / 1000.0;
        if (!impl->starting) impl->armTimer();
        return 0;
    }

    // libcurl moves its timer at every step of every transfer: due at once as one is added, at
    // the backstop while it runs, none when it ends. The loop's task moves only to come earlier:
    // one that comes before the timer waits again, one that finds no timer does nothing.
    void armTimer() {
        if (!timerDue) return;
        RunLoop& loop = RunLoop::main();
        if (timerTask && loop.isScheduled(timerTask)) {
            if (timerTaskDue <= *timerDue) return;
            loop.cancel(timerTask);
        }
        timerTaskDue = *timerDue;
        timerTask = loop.scheduleAt(
            timerTaskDue,
            [this] {
                timerTask = 0;
                onTimerTask();
            },
            RunLoopMode::Common);
    }

    void onTimerTask() {
        if (!timerDue) return;
        if (*timerDue > RunLoop::main().now()) return armTimer();
        timerDue.reset();
        act(CURL_SOCKET_TIMEOUT, 0);
    }

    void act(curl_socket_t fd, int flags) {
        int running = 0;
        curl_multi_socket_action(multi, fd, flags, &running);
        finishDone();
    }

    // A transfer added starts at once instead of at the timer libcurl asks for as it is added:
    // on a kept connection the request is on its way before send returns, and the loop is asked
    // for the timer libcurl wants after that. What ends already (a refused connection) completes
    // at the loop's next turn, never inside send.
    void start() {
        int running = 0;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
        starting = false;
        armTimer();
        readEnded();
        if (ended.empty() || finishTask) return;
        finishTask = RunLoop::main().schedule(
            0,
            [this] {
                finishTask = 0;
                finishDone();
            },
            RunLoopMode::Common);
    }

    void readEnded() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) ended.emplace_back(t->id, msg->data.result);
        }
    }

    // Collected first: a completion may cancel or start other transfers.
    void finishDone() {
        readEnded();
        std::vector<std::pair<RequestId, CURLcode>> done = std::move(ended);
        ended.clear();
        for (auto [id, code] : done) {
            if (!transfers.count(id)) continue;
            HttpResult result;
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(transfers[id]->easy, CURLINFO_RESPONSE_CODE, &status);
                result.response = std::move(transfers[id]->response);
                result.response.status = static_cast<int>(status);
            } else {
                result.transportError = true;
                result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
                // libcurl's generic text: the detailed buffer may quote parts of the address.
                bool tooLarge = transfers[id]->tooLarge || code == CURLE_FILESIZE_EXCEEDED;
                result.errorText = tooLarge ? kAnswerTooLargeText : curl_easy_strerror(code);
            }
            complete(id, std::move(result));
        }
    }

    void complete(RequestId id, HttpResult&& result) {
        auto it = transfers.find(id);
        if (it == transfers.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers.erase(it);
        curl_multi_remove_handle(multi, t->easy);
        if (!result.transportError) keepEasy(*t);
        owner.log(t->request, result);
        Completion completion = std::move(t->completion);
        t.reset();
        if (completion) completion(std::move(result));
    }

    void drop(RequestId id) {
        auto it = transfers.find(id);
        if (it == transfers.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        transfers.erase(it);
    }

    void timeOut(RequestId id) {
        if (auto it = transfers.find(id); it != transfers.end()) it->second->timeoutTask = 0;
        HttpResult result;
        result.transportError = true;
        result.timedOut = true;
        result.errorText = "The request timed out.";
        complete(id, std::move(result));
    }

    void setBody(Transfer& t) {
        const HttpRequest& r = t.request;
        CURL* e = t.easy;
        if (r.bodyKind == BodyKind::Multipart) {
            t.mime = curl_mime_init(e);
            for (const auto& [name, value] : r.form) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            for (const auto& f : r.files) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, f.fieldName.c_str());
                curl_mime_filedata(part, f.path.c_str());
                curl_mime_filename(part, f.fileName.c_str());
                curl_mime_type(part, f.contentType.c_str());
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
            return;
        }
        if (r.bodyKind == BodyKind::Form) t.postBody = formEncode(r.form);
        else if (r.bodyKind == BodyKind::Json || r.bodyKind == BodyKind::Raw) t.postBody = r.body;
        else if (r.method != "POST") return;  // a bodiless PUT or DELETE
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
    }

    void setHeaders(Transfer& t) {
        for (const auto& [name, value] : owner.effectiveHeaders(t.request)) {
            // "Name;" is libcurl's form for a header sent with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        t.headers = curl_slist_append(t.headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    }

    // What every request of this client asks of a handle.
    static void setCommonOptions(CURL* e) {
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    }

    void configure(Transfer& t, bool setUp) {
        CURL* e = t.easy;
        if (!setUp) setCommonOptions(e);
        curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.request.followRedirects ? 1L : 0L);
        t.maxBody = owner.maxAnswerBytes();
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
        // A request without a time-out of its own has the backstop alone.
        double limit = t.request.timeout > 0 ? std::max(backstop, t.request.timeout + 30) : backstop;
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limit * 1000));
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        const std::string& m = t.request.method;
        if (m == "GET") curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        else if (m == "POST") curl_easy_setopt(e, CURLOPT_POST, 1L);
        else curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
        setBody(t);
        setHeaders(t);
    }

    RequestId send(HttpRequest request, Completion completion) {
        if (Reachability::shared().isNetworkCut()) return refuse(std::move(request), std::move(completion));
        auto t = std::make_unique<Transfer>();
        t->id = nextId++;
        auto [easy, setUp] = takeEasy(request);
        t->easy = easy;
        t->url = request.method == "GET" ? appendQuery(request.url, request.form) : request.url;
        t->request = std::move(request);
        t->completion = std::move(completion);
        configure(*t, setUp);
        RequestId id = t->id;
        if (t->request.timeout > 0)
            t->timeoutTask = RunLoop::main().schedule(t->request.timeout, [this, id] { timeOut(id); }, RunLoopMode::Common);
        transfers.emplace(id, std::move(t));
        starting = true;
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            starting = false;
            armTimer();
            transfers[id]->easy = nullptr;
            curl_easy_cleanup(easy);
            RunLoop::main().schedule(0, [this, id] { failUnstarted(id, "The request could not be started."); }, RunLoopMode::Common);
            return id;
        }
        start();
        return id;
    }

    // A device off the network sends nothing: the request fails at the loop's next turn.
    RequestId refuse(HttpRequest request, Completion completion) {
        auto t = std::make_unique<Transfer>();
        RequestId id = t->id = nextId++;
        t->request = std::move(request);
        t->completion = std::move(completion);
        transfers.emplace(id, std::move(t));
        RunLoop::main().schedule(0, [this, id] { failUnstarted(id, Reachability::kNetworkCutText); }, RunLoopMode::Common);
        return id;
    }

    void failUnstarted(RequestId id, const char* errorText) {
        HttpResult result;
        result.transportError = true;
        result.errorText = errorText;
        auto it = transfers.find(id);
        if (it == transfers.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers.erase(it);
        Completion completion = std::move(t->completion);
        t.reset();
        if (completion) completion(std::move(result));
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>(*this)) {}

CurlHttpClient::~CurlHttpClient() = default;

HttpClient::RequestId CurlHttpClient::send(HttpRequest request, Completion completion) {
    return impl_->send(std::move(request), std::move(completion));
}

void CurlHttpClient::cancel(RequestId id) { impl_->drop(id); }

void CurlHttpClient::cancelAll() {
    while (!impl_->transfers.empty()) impl_->drop(impl_->transfers.begin()->first);
}

void CurlHttpClient::cancelPath(const std::string& path) {
    std::string want = normalisePath(path);
    std::vector<RequestId> ids;
    for (const auto& [id, t] : impl_->transfers)
        if (requestTarget(t->url).path == want) ids.push_back(id);
    for (auto id : ids) impl_->drop(id);
}

std::size_t CurlHttpClient::inFlightCount() const { return impl_->transfers.size(); }

void CurlHttpClient::setBackstopTimeout(double seconds) { impl_->backstop = seconds; }

}  // namespace pf::net
