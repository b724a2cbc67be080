#include "devserver/src/DevServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/foundation/Text.h"

namespace devserver {

namespace {

// The sizes are compared first, as std::equal would otherwise read past the end of a shorter b.
// The casts are needed because std::tolower is undefined for negative char values.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// When a name occurs more than once, the first one wins.
std::optional<std::string> findPair(const Pairs& pairs, const std::string& name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return v;
    return std::nullopt;
}

// In wire order (httplib's own parser sorts by name), "+" read as a space.
Pairs decodePairs(const std::string& text) {
    // "a=1&&b=x+y&c" gives a with "1", b with "x y" and c with empty text; the empty piece between
    // the two "&" is dropped. Splitting comes before decoding, so an encoded "&" or "=" stays part
    // of its name or value.
    Pairs out;
    std::size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. Empty text takes one round and
    // adds nothing.
    while (start <= text.size()) {
        std::size_t amp = text.find('&', start);
        if (amp == std::string::npos) amp = text.size();
        std::string piece = text.substr(start, amp - start);
        start = amp + 1;
        if (piece.empty()) continue;
        std::size_t eq = piece.find('=');
        std::string name = piece.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : piece.substr(eq + 1);
        out.emplace_back(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
    }
    return out;
}

// Copies all that handlers may need, so a recorded Request stays usable after httplib has dropped
// its own.
Request convert(const httplib::Request& req) {
    Request r;
    r.method = req.method;
    r.path = req.path;
    // The query is taken from the raw target, since path no longer contains it.
    if (auto q = req.target.find('?'); q != std::string::npos) r.query = decodePairs(req.target.substr(q + 1));
    for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
    r.body = req.body;
    std::string type = req.get_header_value("Content-Type");
    if (type.starts_with("application/x-www-form-urlencoded")) r.form = decodePairs(req.body);
    for (const auto& [key, file] : req.files) {
        r.parts.push_back({file.name, file.filename, file.content_type, file.content});
        // A multipart part without a file name is an ordinary field, so it also joins the form,
        // where param() finds it.
        if (file.filename.empty()) r.form.emplace_back(file.name, file.content);
    }
    // Index 0 is the whole path and is skipped: matches[0] of a Request is the first bracketed
    // part of the pattern.
    for (std::size_t i = 1; i < req.matches.size(); ++i) r.matches.push_back(req.matches[i].str());
    return r;
}

// httplib calls the provider after the handler has returned and its Response is gone, so the body
// and the byte count live in shared pointers and the pacing is copied.
void applyPaced(const Response& from, httplib::Response& to) {
    auto body = std::make_shared<std::string>(from.body);
    auto sent = std::make_shared<std::size_t>(0);
    const Response::Pacing pacing = *from.pacing;
    to.set_content_provider(body->size(), from.contentType,
                            [body, sent, pacing](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                // Returning false breaks off the transfer. With a body of 100
                                // bytes, pieces of 40 and a drop after 50, the writes are 40 and
                                // then 10 bytes, and the next call fails.
                                if (pacing.dropAfterBytes && *sent >= *pacing.dropAfterBytes) return false;
                                std::size_t n = std::min({length, pacing.pieceBytes, body->size() - offset});
                                // The check above guarantees that sent is below the limit, so this
                                // unsigned subtraction cannot wrap.
                                if (pacing.dropAfterBytes) n = std::min(n, *pacing.dropAfterBytes - *sent);
                                if (!sink.write(body->data() + offset, n)) return false;
                                *sent += n;
                                if (pacing.pauseSeconds > 0)
                                    std::this_thread::sleep_for(std::chrono::duration<double>(pacing.pauseSeconds));
                                return true;
                            });
}

// Chunked, so the library neither cuts the body to the Range nor turns the status into a 206.
void applyWhole(const Response& from, httplib::Response& to) {
    to.status = from.status;
    auto body = std::make_shared<std::string>(from.body);
    // The first call writes the whole body and marks the end at once. An empty body skips the
    // write and goes straight to the end.
    to.set_chunked_content_provider(from.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
        if (offset < body->size() && !sink.write(body->data() + offset, body->size() - offset)) return false;
        sink.done();
        return true;
    });
}

// A range starting at or past the end: 416 with "bytes */<size>", so a client learns the size
// (the library would send a range that ends before it starts).
bool rangePastTheEnd(const httplib::Request& req, const Response& from) {
    // For a body of 100 bytes, "bytes=100-" is past the end and "bytes=99-" is not. A suffix range
    // such as "bytes=-10" has a negative first and is left to the library, as are several ranges
    // in one request.
    return from.status == 200 && !from.pacing && req.ranges.size() == 1 && req.ranges[0].first >= 0 &&
           static_cast<std::size_t>(req.ranges[0].first) >= from.body.size();
}

// The handler's headers are set before the cases part, so the whole, 416, paced and plain answers
// all carry them.
void apply(const httplib::Request& req, const Response& from, httplib::Response& to) {
    for (const auto& [name, value] : from.headers) to.set_header(name, value);
    if (from.ignoresRange) return applyWhole(from, to);
    if (rangePastTheEnd(req, from)) {
        to.status = 416;
        to.set_header("Content-Range", "bytes */" + std::to_string(from.body.size()));
        return to.set_content("", "text/plain");
    }
    // A plain 200 is left to the library, which answers a Range request with 206 by itself.
    to.status = from.status == 200 ? -1 : from.status;
    if (from.pacing) return applyPaced(from, to);
    to.set_content(from.body, from.contentType);
}

using Areas = std::vector<std::pair<std::string, RouteInstaller>>;
// The list is created on first use. RouteArea objects in different source files are constructed in
// no fixed order, so a plain global might not exist yet when the first of them registers.
Areas& areas() {
    static Areas list;
    return list;
}

}  // namespace

// ---- Request / Response ----

std::optional<std::string> Request::formValue(const std::string& name) const { return findPair(form, name); }

std::optional<std::string> Request::queryValue(const std::string& name) const { return findPair(query, name); }

// A form field hides a query value of the same name, even when the field is empty.
std::optional<std::string> Request::param(const std::string& name) const {
    if (auto v = formValue(name)) return v;
    return queryValue(name);
}

std::optional<std::string> Request::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (sameIgnoringCase(n, name)) return v;
    return std::nullopt;
}

void Response::setJson(const pf::Value& value) {
    body = pf::writeJson(value);
    contentType = "application/json; charset=utf-8";
}

// The common shape of the JSON answers: callers supply Code, Message and Data, and Detail is
// always empty text.
void Response::setEnvelope(pf::Value data, std::int64_t code, std::string message) {
    setJson(pf::Value::object({{"Code", code}, {"Message", std::move(message)}, {"Detail", ""}, {"Data", std::move(data)}}));
}

RouteArea::RouteArea(std::string name, RouteInstaller install) { areas().emplace_back(std::move(name), install); }

// ---- DevServer ----

namespace {
constexpr std::size_t kKeepAliveRequests = 100000;
}  // namespace

struct DevServer::Impl {
    httplib::Server server;
};

// The installers run inside the constructor and may already read data files, so the directories
// and impl_ have to be set before the body. Handlers keep the address of this object, which must
// therefore stay in place.
DevServer::DevServer(std::filesystem::path dataDir, std::filesystem::path mediaDir)
    : dataDir_(std::move(dataDir)), mediaDir_(std::move(mediaDir)), impl_(std::make_unique<Impl>()) {
    installRoutes();
}

// Destroying a std::thread that is still joinable ends the program, so the listener is stopped and
// joined first.
DevServer::~DevServer() { stop(); }

std::filesystem::path DevServer::defaultDataDir() { return DEVSERVER_DATA_DIR; }

std::filesystem::path DevServer::defaultMediaDir() {
#ifdef DEVSERVER_MEDIA_DIR
    return DEVSERVER_MEDIA_DIR;
#else
    return {};
#endif
}

// httplib takes the first pattern that matches, so the order of installation decides between
// overlapping routes. Sorting by name keeps it independent of the order in which the areas
// registered. A copy is sorted, and the shared list stays as it is for further servers.
void DevServer::installRoutes() {
    Areas sorted = areas();
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, install] : sorted) install(*this);
}

// Wraps the handler in the steps common to all routes. "*" registers the pattern for GET, POST,
// PUT and DELETE.
void DevServer::route(const std::string& method, const std::string& pattern, Handler handler) {
    auto wrapped = [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        Request request = convert(req);
        // Recorded before the handler runs, so a request that is still being held already shows up
        // in received().
        record(request);
        Response response;
        handler(request, response);
        // The kind is read once, so the test and the call use the same value even if it changes in
        // between. Only JSON answers are altered; pictures and other content go out as the handler
        // made them.
        if (const Hostility kind = hostility_; kind != Hostility::None && response.contentType.starts_with("application/json"))
            response.body = hostileBody(request.path, response.body, kind, hostileReach_);
        apply(req, response, res);
    };
    auto& s = impl_->server;
    if (method == "GET" || method == "*") s.Get(pattern, wrapped);
    if (method == "POST" || method == "*") s.Post(pattern, wrapped);
    if (method == "PUT" || method == "*") s.Put(pattern, wrapped);
    if (method == "DELETE" || method == "*") s.Delete(pattern, wrapped);
}

namespace {
constexpr std::size_t kWorkers = 32;
}  // namespace

// Port 0 lets the system pick a free port, and the return value tells which. A call while running
// changes nothing and returns the current port. A failed bind throws before the thread exists, so
// isRunning() stays false.
int DevServer::start(int port) {
    if (isRunning()) return port_;
    {
        std::lock_guard lock(mutex_);
        // Cleared for a start after a stop(); left set, it would let every held request through at
        // once.
        stopping_ = false;
    }
    // Routes stay in the httplib server across stop() and start(), so the fallback is added only
    // once. A route added after it would come behind ".*" and not be reached for the methods the
    // two share.
    if (!fallbackInstalled_) installFallback();
    auto& s = impl_->server;
    // Each kept-alive connection holds a worker until it idles out; a screen that loads its
    // pictures at once (the main screen's module icons) opens more connections than the default
    // pool has workers, and the requests behind them would wait for the idle ones to time out.
    s.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Each answer leaves in two sends; with Nagle on, the body waits for the delayed ACK of the
    // headers (about 40 ms). Accepted sockets take the flag from the listening one.
    s.set_tcp_nodelay(true);
    // A replayed queue or a screen of paged lists sends many requests over one connection.
    s.set_keep_alive_max_count(kKeepAliveRequests);
    if (port == 0) {
        port_ = s.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("devserver: no free port on 127.0.0.1");
    } else {
        if (!s.bind_to_port("127.0.0.1", port)) throw std::runtime_error("devserver: cannot bind 127.0.0.1:" + std::to_string(port));
        port_ = port;
    }
    // The socket listens once bound: connections made before the thread runs wait in its backlog.
    thread_ = std::thread([&s] { s.listen_after_bind(); });
    // httplib's stop() only takes effect once its accept loop runs: wait for it to come up.
    for (int i = 0; i < 5000 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Also reached when the wait runs out, after 5000 rounds of at least a millisecond each.
    return port_;
}

// Does nothing when not running, so the destructor may call it after an explicit stop().
void DevServer::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex: otherwise a held request could check the flag, miss the
        // notification and only then go to sleep.
        stopping_ = true;
    }
    // Held requests must be woken before the join, because the listening thread ends only after
    // its workers have finished their requests.
    heldCv_.notify_all();
    impl_->server.stop();
    thread_.join();
}

// Last, so every other route matches first; unknown paths are recorded too.
void DevServer::installFallback() {
    fallbackInstalled_ = true;
    // Has to come before ".*", which would otherwise answer this path with 404.
    route("*", "/test/hold", [this](const Request&, Response& res) {
        waitWhileHeld();
        res.setJson(pf::Value::object({{"held", true}}));
    });
    route("*", ".*", [](const Request& req, Response& res) {
        res.status = 404;
        res.setJson(pf::Value::object({{"error", "no route"}, {"path", req.path}}));
    });
}

// True from a successful start() until stop() has joined the thread.
bool DevServer::isRunning() const { return thread_.joinable(); }

std::string DevServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DevServer::record(const Request& request) {
    std::lock_guard lock(mutex_);
    received_.push_back(request);
}

// Returns a copy made under the lock, so the caller can walk it while further requests are being
// recorded.
std::vector<Request> DevServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t DevServer::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

// The path must be equal as a whole, and it carries no query. The requests come in the order they
// were recorded.
std::vector<Request> DevServer::receivedAt(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Request> out;
    std::copy_if(received_.begin(), received_.end(), std::back_inserter(out), [&](const Request& r) { return r.path == path; });
    return out;
}

void DevServer::clearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

// Reads the file anew on each call, so an area that calls this per request sees changes at once,
// while one that keeps the result does not. A file that cannot be opened gives nothing.
std::optional<pf::Value> DevServer::data(const std::string& fileName) const {
    std::ifstream in(dataDir_ / fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return pf::parseJson(text);
}

void DevServer::setTokenResolver(TokenResolver resolver) {
    std::lock_guard lock(mutex_);
    tokenResolver_ = std::move(resolver);
}

// The resolver is copied under the lock and called without it, so it may itself use methods that
// take the mutex, such as now(), and a slow one does not block other requests. Without a resolver
// no token has an account.
std::optional<std::string> DevServer::accountOfToken(const std::string& token) const {
    TokenResolver resolver;
    {
        std::lock_guard lock(mutex_);
        resolver = tokenResolver_;
    }
    return resolver ? resolver(token) : std::nullopt;
}

// Seconds since 1970 with their fraction, from the fixed time if one is set and otherwise from the
// system clock.
double DevServer::now() const {
    std::lock_guard lock(mutex_);
    if (fixedNow_) return *fixedNow_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// An empty value returns to the system clock.
void DevServer::setNow(std::optional<double> secondsSince1970) {
    std::lock_guard lock(mutex_);
    fixedNow_ = secondsSince1970;
}

// Frees the requests waiting at this moment. The release is not stored for later ones, since each
// waits for the count to move on from the value it saw on arrival.
void DevServer::releaseHeld() {
    {
        std::lock_guard lock(mutex_);
        ++releases_;
    }
    heldCv_.notify_all();
}

void DevServer::waitWhileHeld() {
    std::unique_lock lock(mutex_);
    // A request that arrives at count 3 waits until the count is no longer 3. One that arrives
    // after that release sees 4 and waits for the next. The lock is given up during the wait, so
    // recording and releasing go on.
    std::uint64_t seen = releases_;
    // Bounded, so a forgotten release cannot keep a server thread forever.
    heldCv_.wait_for(lock, std::chrono::seconds(30), [&] { return stopping_ || releases_ != seen; });
}

// The Host header includes the port the client used, so addresses built from it lead back here.
// The fallback has no port.
std::string serverAddress(const Request& req) { return "http://" + req.header("Host").value_or("127.0.0.1"); }

pf::Value withServer(const pf::Value& value, const std::string& server) {
    if (const std::string* text = value.text()) return pf::Value(pf::replaceAll(*text, "{server}", server));
    pf::Value copy = value;
    if (auto* list = copy.listValue())
        for (auto& item : *list) item = withServer(item, server);
    if (auto* object = copy.objectValue())
        for (auto& entry : *object) entry.second = withServer(entry.second, server);
    return copy;
}

}  // namespace devserver
