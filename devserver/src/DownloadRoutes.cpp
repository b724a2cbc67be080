// The "downloads" area: sample files for offline keeping, from devserver/data/downloads (and the
// media area's sample clip as "lesson.mp4"), with Range answered (206 and "Content-Range").
//   /downloads/file/<name>       the file; "?pace=<seconds>" spreads it over that long, and
//                                "?drop=<bytes>" closes the connection after that many bytes of
//                                an answer that starts at the beginning (a resumed one completes)
//   /downloads/slow/<name>       the file spread over 30 seconds, for addresses that cannot carry
//                                a query (a video's file name must end in its extension)
//   /downloads/redirect/<name>   302 to the file
//   /downloads/missing/<name>    404
//   /downloads/errorpage/<name>  an HTML error page with 200, whatever the name promises
// Names are one or two components of letters, digits, "_", "-" and "."; nothing leaves the folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "devserver/src/DevServer.h"
#include "platform/foundation/Text.h"

namespace devserver {
namespace {

constexpr const char* kName = "((?:[A-Za-z0-9_-]+/)?[A-Za-z0-9_-][A-Za-z0-9_.-]*)";
constexpr std::size_t kPieces = 20;

const std::map<std::string, std::string> kDownloadContentTypes = {
    {"mp4", "video/mp4"},
    {"pdf", "application/pdf"},
    {"ths", "application/octet-stream"},
    {"html", "text/html; charset=utf-8"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
};

std::optional<std::string> readFile(const DevServer& server, const std::string& name) {
    if (name.find("..") != std::string::npos) return std::nullopt;
    const auto path = name == "lesson.mp4" ? server.mediaDir() / "sample.mp4" : server.dataDir() / "downloads" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void notFound(Response& res) {
    res.status = 404;
    res.contentType = "text/plain";
    res.body = "not found";
}

constexpr double kMostPace = 30;

void file(const DevServer& server, const Request& req, Response& res, double defaultPace = 0) {
    auto body = readFile(server, req.matches.at(0));
    if (!body) return notFound(res);
    res.body = std::move(*body);
    const auto type = kDownloadContentTypes.find(pf::toLower(pf::pathExtension(req.matches.at(0))));
    res.contentType = type == kDownloadContentTypes.end() ? "application/octet-stream" : type->second;
    res.headers.emplace_back("Accept-Ranges", "bytes");
    const auto asked = req.queryValue("pace");
    const double pace = asked ? std::atof(asked->c_str()) : defaultPace;
    const long drop = std::atol(req.queryValue("drop").value_or("0").c_str());
    const bool fromStart = !req.header("Range") || req.header("Range")->starts_with("bytes=0-");
    if (pace <= 0 && (drop <= 0 || !fromStart)) return;
    Response::Pacing pacing;
    pacing.pieceBytes = std::max<std::size_t>(1, res.body.size() / kPieces);
    pacing.pauseSeconds = std::min(pace, kMostPace) / kPieces;
    if (drop > 0 && fromStart) pacing.dropAfterBytes = static_cast<std::size_t>(drop);
    res.pacing = pacing;
}

void installDownloadRoutes(DevServer& server) {
    const std::string name = kName;
    server.route("GET", "/downloads/file/" + name, [&server](const Request& req, Response& res) { file(server, req, res); });
    server.route("GET", "/downloads/slow/" + name,
                 [&server](const Request& req, Response& res) { file(server, req, res, kMostPace); });
    server.route("GET", "/downloads/redirect/" + name, [](const Request& req, Response& res) {
        res.status = 302;
        const std::string host = req.header("Host").value_or("127.0.0.1");
        res.headers.emplace_back("Location", "http://" + host + "/downloads/file/" + req.matches.at(0));
        res.contentType = "text/plain";
        res.body = "moved";
    });
    server.route("GET", "/downloads/missing/" + name, [](const Request&, Response& res) { notFound(res); });
    server.route("GET", "/downloads/errorpage/" + name, [](const Request&, Response& res) {
        res.contentType = "text/html; charset=utf-8";
        res.body = "<html><body><h1>服务暂不可用</h1></body></html>";
    });
}

const RouteArea downloadRoutesArea("downloads", &installDownloadRoutes);

}  // namespace
}  // namespace devserver
