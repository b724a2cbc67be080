#pragma once
// The loopback training server: cpp-httplib on 127.0.0.1 only, on a given port or a free one, run
// on its own thread so a test can start and stop it in-process. Every request it receives is
// recorded (thread-safely) before it is answered, so a test that has its answer can read the record.
//
// Routes come in areas, one file per area (CommonRoutes.cpp, ...). An area registers itself under
// names taken from its file, as the folder's files compile together in units:
//
//   namespace {
//   void installCourseRoutes(devserver::DevServer& server) {
//       server.route("POST", "/v1/([^/]+)/course/list", [&server](const Request& req, Response& res) {
//           res.setEnvelope(server.data("course_list.json"));
//       });
//   }
//   const devserver::RouteArea courseRoutesArea("course", &installCourseRoutes);
//   }
//
// Handlers run on the server's threads: they may read the server's data and the request, nothing
// of the client. Data file names come from route code only, never from a request.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/src/HeadImages.h"
#include "devserver/src/HostileAnswers.h"
#include "platform/foundation/Value.h"

namespace devserver {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct UploadedPart {
    std::string name;
    std::string fileName;  // empty for a plain field
    std::string contentType;
    std::string content;
};

struct Request {
    std::string method;
    std::string path;  // decoded, without the query
    Pairs query;       // from the address
    Pairs form;        // from a form body, or the plain fields of a multipart body
    Pairs headers;
    std::string body;
    std::vector<UploadedPart> parts;
    std::vector<std::string> matches;  // the route pattern's capture groups

    std::optional<std::string> formValue(const std::string& name) const;
    std::optional<std::string> queryValue(const std::string& name) const;
    // A form field, else a query parameter of that name.
    std::optional<std::string> param(const std::string& name) const;
    std::optional<std::string> header(const std::string& name) const;  // case-insensitive
};

struct Response {
    int status = 200;
    Pairs headers;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";

    // A body sent in pieces (the download area's paced and broken answers): `pieceBytes` at a
    // time, `pauseSeconds` apart; with `dropAfterBytes` the connection closes once that many bytes
    // of this answer are out. Range requests are still answered with 206.
    struct Pacing {
        std::size_t pieceBytes = 16384;
        double pauseSeconds = 0;
        std::optional<std::size_t> dropAfterBytes;
    };
    std::optional<Pacing> pacing;
    // Sent whole with this status whatever Range the request asks (a server that ignores ranges).
    bool ignoresRange = false;

    void setJson(const pf::Value& value);
    // {"Code":code,"Message":message,"Detail":"","Data":data}
    void setEnvelope(pf::Value data, std::int64_t code = 0, std::string message = "");
};

class DevServer;
using Handler = std::function<void(const Request&, Response&)>;
using RouteInstaller = void (*)(DevServer&);

// Declared as a namespace-scope constant in an area's file; installed by every DevServer.
struct RouteArea {
    RouteArea(std::string name, RouteInstaller install);
};

class DevServer {
public:
    // `mediaDir`: the generated sample media (videos, clips, the course document); by default the
    // build tree's folder that devserver/tools writes.
    explicit DevServer(std::filesystem::path dataDir = defaultDataDir(), std::filesystem::path mediaDir = defaultMediaDir());
    ~DevServer();

    // Binds 127.0.0.1 on `port` (0: a free one), starts serving on a thread; answers the port.
    // Throws std::runtime_error when the port cannot be bound.
    int start(int port = 0);
    void stop();
    bool isRunning() const;
    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

    // `pattern` is a regular expression over the whole path; method "*" serves GET, POST, PUT and
    // DELETE. Add routes before start().
    void route(const std::string& method, const std::string& pattern, Handler handler);

    // Every JSON answer of the training server leaves turned so (none: as the routes made it).
    void setHostility(Hostility kind, HostileReach reach = HostileReach::LaunchToo) {
        hostileReach_ = reach;
        hostility_ = kind;
    }

    // Every request received, in arrival order (copies: the server may be receiving more).
    std::vector<Request> received() const;
    std::size_t receivedCount() const;
    std::vector<Request> receivedAt(const std::string& path) const;
    void clearReceived();

    // Sample data: a JSON file of the data folder (no value when missing or not JSON).
    std::optional<pf::Value> data(const std::string& fileName) const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& mediaDir() const { return mediaDir_; }
    static std::filesystem::path defaultMediaDir();

    // The server's clock in seconds since 1970: the system clock unless fixed by a test.
    double now() const;
    void setNow(std::optional<double> secondsSince1970);

    // Where the areas keep what must outlive the process (the account service's issued tokens, so
    // that a client's sign-in holds when the server is started again); none by default, and then
    // nothing is kept. Set it before start().
    void setStateFolder(std::filesystem::path folder) { stateFolder_ = std::move(folder); }
    const std::optional<std::filesystem::path>& stateFolder() const { return stateFolder_; }

    // The account an access token of the account service belongs to (the account area answers
    // it), so the other areas can answer per account.
    using TokenResolver = std::function<std::optional<std::string>(const std::string& token)>;
    void setTokenResolver(TokenResolver resolver);
    std::optional<std::string> accountOfToken(const std::string& token) const;

    // "/test/hold" answers only once released (or at stop): lets tests keep a request in flight.
    void releaseHeld();

    static std::filesystem::path defaultDataDir();

    // The head images uploaded to this server.
    HeadImages& headImages() { return headImages_; }

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

private:
    struct Impl;
    void record(const Request& request);
    void installRoutes();
    void installFallback();
    void waitWhileHeld();

    std::filesystem::path dataDir_;
    std::filesystem::path mediaDir_;
    std::optional<std::filesystem::path> stateFolder_;
    std::unique_ptr<Impl> impl_;
    std::atomic<Hostility> hostility_ = Hostility::None;
    std::atomic<HostileReach> hostileReach_ = HostileReach::LaunchToo;
    std::thread thread_;
    int port_ = 0;
    HeadImages headImages_;
    bool fallbackInstalled_ = false;

    mutable std::mutex mutex_;
    std::vector<Request> received_;
    std::optional<double> fixedNow_;
    TokenResolver tokenResolver_;
    std::condition_variable heldCv_;
    std::uint64_t releases_ = 0;
    bool stopping_ = false;
};

// The address a request came to ("http://<Host>"), and a value whose texts have "{server}" turned
// into it: the sample data's addresses point back at this server, whatever its port.
std::string serverAddress(const Request& req);
pf::Value withServer(const pf::Value& value, const std::string& server);

}  // namespace devserver
