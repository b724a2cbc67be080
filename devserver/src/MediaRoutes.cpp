// The "media" area: files by address, "/media/<folder>/<path>", from its folders only. "video"
// and "mirror" (a second host of the same files) are the sample video that devserver/tools writes
// at build time; "subtitles" are the SRT files of devserver/data; "document" and "documirror" the
// sample course document and slide images written at build time too; "docpages" the pages of the
// three-screen and html documents of devserver/data. A path that leaves its folder,
// by ".." or through a link, is not found. Range requests are answered by the HTTP library
// (206 with Content-Range, 416 past the end).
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

const std::map<std::string, std::string> kMediaContentTypes = {
    {"mp4", "video/mp4"}, {"ts", "video/mp2t"}, {"mp3", "audio/mpeg"}, {"srt", "application/x-subrip"}, {"y4m", "video/x-yuv4mpeg"},
    {"pdf", "application/pdf"}, {"jpg", "image/jpeg"},
    {"html", "text/html; charset=utf-8"}, {"ths", "text/html; charset=utf-8"}};

// The file under `root` that `relative` names, when it stays inside `root` once links are followed.
std::optional<std::filesystem::path> confined(const std::filesystem::path& root, const std::string& relative) {
    for (const auto& part : pf::split(relative, "/"))
        if (part.empty() || part == "." || part == "..") return std::nullopt;
    std::error_code error;
    const auto base = std::filesystem::canonical(root, error);
    if (error) return std::nullopt;
    const auto file = std::filesystem::canonical(base / relative, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto inside = std::filesystem::relative(file, base, error);
    if (error || inside.empty() || *inside.begin() == "..") return std::nullopt;
    return file;
}

void installMediaRoutes(DevServer& server) {
    const std::filesystem::path generated = server.mediaDir();
    const std::map<std::string, std::filesystem::path> folders = {
        {"video", generated}, {"mirror", generated}, {"subtitles", server.dataDir() / "subtitles"},
        {"document", generated / "document"}, {"documirror", generated / "document"},
        {"docpages", server.dataDir() / "docpages"}};
    server.route("GET", "/media/([a-z]+)/(.+)", [folders](const Request& req, Response& res) {
        const auto folder = folders.find(req.matches.at(0));
        const auto file = folder == folders.end() ? std::nullopt : confined(folder->second, req.matches.at(1));
        std::ifstream in;
        if (file) in.open(*file, std::ios::binary);
        if (!file || !in.is_open()) {
            res.status = 404;
            res.contentType = "text/plain";
            res.body = "not found";
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.body = bytes.str();
        const auto type = kMediaContentTypes.find(pf::toLower(pf::pathExtension(file->string())));
        res.contentType = type == kMediaContentTypes.end() ? "application/octet-stream" : type->second;
        res.headers.emplace_back("Accept-Ranges", "bytes");
    });
}

const RouteArea mediaRoutesArea("media", &installMediaRoutes);

}  // namespace
}  // namespace devserver
