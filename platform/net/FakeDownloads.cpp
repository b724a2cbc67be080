#include "platform/net/FakeDownloads.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace pf::net {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<FakeDownloads>& slot() {
    static std::shared_ptr<FakeDownloads> fake;
    return fake;
}

std::optional<std::int64_t> number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    long long n = std::strtoll(text->c_str(), &end, 10);
    if (end == text->c_str() || n < 0) return std::nullopt;
    return n;
}

std::int64_t sizeOf(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

bool writeFile(const fs::path& path, std::string_view bytes, bool append) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::shared_ptr<FakeDownloads> FakeDownloads::installed() { return slot(); }

void FakeDownloads::install(std::shared_ptr<FakeDownloads> fake) { slot() = std::move(fake); }

std::shared_ptr<Download> FakeDownloads::running() const {
    for (auto d = started_.rbegin(); d != started_.rend(); ++d)
        if ((*d)->isRunning()) return *d;
    return nullptr;
}

void FakeDownloads::started(std::shared_ptr<Download> download) { started_.push_back(std::move(download)); }

void FakeDownloads::answer(Download& d, int status, Pairs headers) {
    if (!d.running_) return;
    d.status_ = status;
    d.headers_ = std::move(headers);
    written_[&d] = false;
    d.contentLength_ = number(d.header("Content-Length"));
    std::int64_t offset = d.request_.method == "POST" ? 0 : sizeOf(d.temporaryPath());
    d.total_ = std::nullopt;
    if (auto range = d.header("Content-Range"); range && range->find('/') != std::string::npos)
        d.total_ = number(range->substr(range->find('/') + 1));
    else if (d.contentLength_)
        d.total_ = status == 206 ? offset + *d.contentLength_ : *d.contentLength_;
    // A success answer that is no 206 is the whole file, even when no byte of it comes.
    bool wholeFile = status >= 200 && status <= 299 && status != 206 && !d.request_.headersOnly;
    if (wholeFile) writeFile(d.temporaryPath(), {}, false);
    if (d.onResponseHeaders) d.onResponseHeaders(d);
}

void FakeDownloads::receive(Download& d, std::string_view bytes) {
    if (!d.running_) return;
    bool append = written_[&d] || d.status_ == 206;
    written_[&d] = true;
    if (!writeFile(d.temporaryPath(), bytes, append)) return fail(d, "cannot write the temporary file");
    d.received_ = sizeOf(d.temporaryPath());
    if (d.onReceivedBytes) d.onReceivedBytes(d);
}

void FakeDownloads::finish(Download& d) {
    if (!d.running_) return;
    if (d.status_ == 416) return finishPastTheEnd(d);
    if (d.status_ < 200 || d.status_ > 299) return fail(d, "HTTP status " + std::to_string(d.status_));
    if (!d.request_.headersOnly) {
        std::error_code ec;
        if (!fs::exists(d.temporaryPath(), ec)) writeFile(d.temporaryPath(), {}, false);
        moveIntoPlace(d);
    } else {
        d.end(std::nullopt);
    }
}

// As the real transfer: a kept file of the size the server names ("bytes */N") was whole.
void FakeDownloads::finishPastTheEnd(Download& d) {
    const std::int64_t kept = sizeOf(d.temporaryPath());
    if (kept > 0 && d.header("Content-Range") == "bytes */" + std::to_string(kept)) return moveIntoPlace(d);
    std::error_code ec;
    fs::remove(d.temporaryPath(), ec);
    fail(d, "HTTP status 416");
}

void FakeDownloads::moveIntoPlace(Download& d) {
    std::error_code ec;
    fs::create_directories(d.request_.destination.parent_path(), ec);
    fs::rename(d.temporaryPath(), d.request_.destination, ec);
    if (ec) return fail(d, "cannot move the file into place: " + ec.message());
    d.end(std::nullopt);
}

void FakeDownloads::fail(Download& d, const std::string& error) {
    if (d.running_) d.end(error);
}

void FakeDownloads::serve(const std::string& url, std::string body) {
    std::lock_guard lock(mutex_);
    served_[url] = std::move(body);
}

std::vector<std::string> FakeDownloads::synchronousFetches() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

std::optional<std::string> FakeDownloads::runSynchronously(const DownloadRequest& request) {
    std::lock_guard lock(mutex_);
    fetches_.push_back(request.url);
    auto body = served_.find(request.url);
    if (body == served_.end()) return "HTTP status 404";
    if (!writeFile(request.destination, body->second, false)) return "cannot write the file";
    return std::nullopt;
}

}  // namespace pf::net
