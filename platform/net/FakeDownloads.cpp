/*
 * Plays the network's part for a started download: the test calls answer(), then receive() as
 * often as it likes, then finish(), and these write real files and set the download's own fields
 * before its callbacks run. The verdict of the latest answer is kept per download and decides what
 * receive() and finish() may do. Calls on a download that is not running do nothing. The
 * synchronous fetch is separate: it uses only the served bodies and the list of addresses, both
 * under the mutex.
 */
#include "platform/net/FakeDownloads.h"

#include <fstream>
#include <system_error>

namespace pf::net {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<FakeDownloads>& slot() {
    static std::shared_ptr<FakeDownloads> fake;
    return fake;
}

// A missing or unreadable file counts as 0 bytes, which means nothing to resume.
std::int64_t sizeOf(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

// Without append, empty bytes still create the file or cut an existing one to zero length. A
// directory that can't be made shows up as a failed stream.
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

// Keeping every download here also keeps its address from being reused, and answered_ is keyed by
// that address.
void FakeDownloads::started(std::shared_ptr<Download> download) { started_.push_back(std::move(download)); }

void FakeDownloads::answer(Download& d, int status, Pairs headers) {
    if (!d.running_) return;
    Answered& state = answered_[&d];
    // Each answer starts its own body count, but fromZero stays set, so a second answer that would
    // start over fails instead.
    state.written = false;
    state.bodyBytes = 0;
    const std::int64_t kept = d.request_.method == "POST" ? 0 : sizeOf(d.temporaryPath());
    const bool redirect = status >= 300 && status < 400 && findHeader(headers, "Location");
    // Neither case is judged against the kept bytes: a redirect is followed by another answer, and
    // a headers-only transfer keeps no file.
    if (d.request_.headersOnly || redirect) {
        state.answer = DownloadAnswer{};
        state.answer.verdict = DownloadAnswer::Verdict::Body;
        state.answer.length = DownloadAnswer::number(findHeader(headers, "Content-Length"));
    } else {
        state.answer = DownloadAnswer::judge(d.request_, status, headers, kept, state.fromZero);
    }
    if (state.answer.verdict == DownloadAnswer::Verdict::StartOver) {
        std::error_code ec;
        fs::remove(d.temporaryPath(), ec);
        state.fromZero = true;  // the test answers the request from zero next
        return;
    }
    // A refused 2xx answer fails without its headers being reported, while an error status reports
    // them first and then fails.
    const bool refusedSuccess = state.answer.verdict == DownloadAnswer::Verdict::Fail && status >= 200 && status <= 299;
    if (!refusedSuccess) report(d, status, std::move(headers), kept);
    if (state.answer.verdict == DownloadAnswer::Verdict::Fail) return fail(d, state.answer.error);
}

// Sets the fields the callback may read. A 206 of length 50 after 100 kept bytes gives a total of
// 150 when no "Content-Range" names one.
void FakeDownloads::report(Download& d, int status, Pairs headers, std::int64_t kept) {
    d.status_ = status;
    d.headers_ = std::move(headers);
    d.contentLength_ = DownloadAnswer::number(d.header("Content-Length"));
    d.total_ = std::nullopt;
    if (auto range = d.header("Content-Range"); range && range->find('/') != std::string::npos)
        d.total_ = DownloadAnswer::number(range->substr(range->find('/') + 1));
    else if (d.contentLength_)
        d.total_ = status == 206 ? kept + *d.contentLength_ : *d.contentLength_;
    // A success answer that continues nothing is the whole file, even when no byte of it comes.
    bool wholeFile = status >= 200 && status <= 299 && !answered_[&d].answer.appends && !d.request_.headersOnly;
    // Emptied before the callback, so bytes left by an earlier attempt can't end up in this file.
    // A 206 that appends and a 416 leave the kept bytes alone.
    if (wholeFile) writeFile(d.temporaryPath(), {}, false);
    if (d.onResponseHeaders) d.onResponseHeaders(d);
}

void FakeDownloads::receive(Download& d, std::string_view bytes) {
    if (!d.running_) return;
    Answered& state = answered_[&d];
    if (state.answer.verdict != DownloadAnswer::Verdict::Body) return;  // an error page is never written
    // As libcurl: the announced bytes are written, what follows them fails the transfer.
    const auto room = state.answer.length ? *state.answer.length - state.bodyBytes : std::int64_t(bytes.size());
    const bool excess = static_cast<std::int64_t>(bytes.size()) > room;
    if (excess) bytes = bytes.substr(0, static_cast<std::size_t>(room));
    state.bodyBytes += static_cast<std::int64_t>(bytes.size());
    // The first piece of a whole file replaces what is there; later pieces, and all those of a
    // resumed one, are added at the end.
    bool append = state.written || state.answer.appends;
    state.written = true;
    if (!writeFile(d.temporaryPath(), bytes, append)) return fail(d, "cannot write the temporary file");
    d.received_ = sizeOf(d.temporaryPath());
    if (d.onReceivedBytes) d.onReceivedBytes(d);
    if (excess) fail(d, DownloadAnswer::excessError(*state.answer.length));
}

void FakeDownloads::finish(Download& d) {
    if (!d.running_) return;
    const DownloadAnswer& answer = answered_[&d].answer;
    // Comes before the status check, which would fail this 416. With no answer given at all, the
    // status is still 0 and the transfer fails below.
    if (answer.verdict == DownloadAnswer::Verdict::KeptIsWhole) return moveIntoPlace(d);
    if (d.status_ < 200 || d.status_ > 299) return fail(d, "HTTP status " + std::to_string(d.status_));
    if (d.request_.headersOnly) return d.end(std::nullopt);
    std::error_code ec;
    // The move needs a source file, even for an empty body.
    if (!fs::exists(d.temporaryPath(), ec)) writeFile(d.temporaryPath(), {}, false);
    const std::int64_t size = sizeOf(d.temporaryPath());
    if (auto error = DownloadAnswer::sizeError(size, d.total_)) {
        // A file longer than the named total can't be continued, so it goes. A shorter one stays:
        // 60 of 100 bytes can be resumed from byte 60.
        if (size > *d.total_) fs::remove(d.temporaryPath(), ec);
        return fail(d, *error);
    }
    moveIntoPlace(d);
}

void FakeDownloads::moveIntoPlace(Download& d) {
    // The error from making the directories is overwritten by that of the rename, which fails if
    // they are missing.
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

// The address is recorded before the lookup, so fetches that fail are listed too. The body goes
// straight to the destination, without the temporary file.
std::optional<std::string> FakeDownloads::runSynchronously(const DownloadRequest& request) {
    std::lock_guard lock(mutex_);
    fetches_.push_back(request.url);
    auto body = served_.find(request.url);
    if (body == served_.end()) return "HTTP status 404";
    if (!writeFile(request.destination, body->second, false)) return "cannot write the file";
    return std::nullopt;
}

}  // namespace pf::net
