/*
 * Moves one resource from a stored row through an address check and a transfer to a file on disk.
 * downloadResource asks for the headers, which handleCheck judges; startDownloadResource fixes the
 * two paths and builds the transfer, whose callbacks keep status, fileSize and downSize current.
 * The address in use is the entry of urls at curUrlIndex, and a redirect overwrites that entry.
 * Progress, redirect, finish and wrong-size events go out only after the state has been saved.
 */
#include "app/download/model/QLDownloadInfo.h"

#include <system_error>

#include "app/download/model/QLQuestionDownloadInfo.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"

namespace fs = std::filesystem;

namespace {

bool isRedirect(int status) { return status == 300 || status == 301 || status == 302; }

// The error_code overload keeps a folder that can't be created from throwing; the path is returned
// either way.
std::string cachesFolder(const std::string& name) {
    fs::path folder = pf::AppPaths::caches() / name;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder.string();
}

// Absent text, text that does not parse and JSON that is not a list all give an empty list, which
// getCurUrl answers with no address.
std::vector<std::string> urlsFromJson(const std::optional<std::string>& text) {
    std::vector<std::string> list;
    if (!text) return list;
    auto parsed = pf::parseJson(*text);
    if (!parsed || !parsed->listValue()) return list;
    for (const auto& entry : *parsed->listValue()) list.push_back(entry.toText());
    return list;
}

std::string urlsToJson(const std::vector<std::string>& urls) {
    pf::ValueList list;
    for (const auto& u : urls) list.emplace_back(u);
    return pf::writeJson(pf::Value(std::move(list)));
}

// An absolute http or https address for a "Location", resolved against the request's address;
// nothing for any other scheme.
std::optional<std::string> redirectTarget(const std::string& location, const std::string& from) {
    auto parts = pf::parseUrl(location);
    // A location that does not parse by itself is taken only if it starts with "/"; it then gets
    // the scheme and authority of the request's own address.
    if (!parts) {
        auto base = pf::parseUrl(from);
        if (!base || !location.starts_with("/")) return std::nullopt;
        return base->scheme + "://" + base->authority() + location;
    }
    std::string scheme = pf::toLower(parts->scheme);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    return location;
}

}  // namespace

// Null columns become empty strings or 0, except courseId, which stays optional. curUrlIndex is
// not restored, so a task read back begins at its first address.
std::shared_ptr<QLDownloadInfo> QLDownloadInfo::infoWithRecord(const QLDownloadRecord& row) {
    std::shared_ptr<QLDownloadInfo> info;
    if (row.kind.value_or(0) == QLQuestionDownloadInfo::kRecordKind) {
        // These fields belong to the package type, so they are filled through the typed pointer
        // before it is kept as the base type. The urls column is read into questionIds here and
        // into urls below.
        auto package = std::make_shared<QLQuestionDownloadInfo>();
        package->questionIds = urlsFromJson(row.urls);
        package->curDownIndex = static_cast<int>(row.groupIndex.value_or(0));
        package->resourceType = QLQuestionDownloadInfo::kResourceType;
        info = package;
    } else {
        info = std::make_shared<QLDownloadInfo>();
    }
    info->key = row.key.value_or("");
    info->onlySeneque = row.onlySeneque.value_or(0);
    info->fileName = row.fileName.value_or("");
    info->url = row.url.value_or("");
    info->status = row.status.value_or(0);
    info->fileSize = row.fileSize.value_or(0);
    info->downSize = row.downSize.value_or(0);
    info->script1 = row.script1.value_or("");
    info->script2 = row.script2.value_or("");
    info->downTempPath = resetlocalPath(row.downTempPath.value_or(""));
    info->courseId = row.courseId;
    info->urls = urlsFromJson(row.urls);
    info->localPath = resetlocalPath(row.localPath.value_or(""));
    return info;
}

// Drops as many leading parts as the current caches path has and appends the rest to it. With
// caches at /data/B/Library/Caches, a stored /data/A/Library/Caches/MyDownload/f becomes
// /data/B/Library/Caches/MyDownload/f.
std::string QLDownloadInfo::resetlocalPath(const std::string& storedPath) {
    if (storedPath.empty()) return {};
    std::string caches = pf::AppPaths::caches().string();
    auto current = pf::split(caches, "/");
    auto stored = pf::split(storedPath, "/");
    // A data root moved to a folder of another depth: rebase by what follows "Library/Caches".
    std::size_t drop = current.size();
    for (std::size_t i = 0; i + 1 < stored.size(); ++i)
        if (stored[i] == "Library" && stored[i + 1] == "Caches" && i + 2 != current.size()) drop = i + 2;
    std::string path = caches;
    for (std::size_t i = drop; i < stored.size(); ++i) {
        if (stored[i] == "." || stored[i] == "..") return {};
        if (!stored[i].empty()) path = pf::appendingPathComponent(path, stored[i]);
    }
    return path.size() > caches.size() ? path : std::string();
}

// Not a plain getter: it sets url, and also fileName when the entry's last component contains a
// dot. An entry without one counts as a prefix, to which the present fileName is appended, so
// fileName must be set beforehand.
std::optional<std::string> QLDownloadInfo::getCurUrl() {
    if (curUrlIndex < 0 || urls.empty() || curUrlIndex >= static_cast<int>(urls.size())) return std::nullopt;
    const std::string& entry = urls[static_cast<std::size_t>(curUrlIndex)];
    std::string name = pf::lastPathComponent(entry);
    if (name.find('.') != std::string::npos) {
        url = entry;
        // The extension is cut at the query: "clip.MP4?t=1" gives "mp4?t=1" here and ends as
        // "clip.mp4". A name without a query keeps its case.
        std::string ext = pf::toLower(name.substr(name.rfind('.') + 1));
        if (auto q = ext.find('?'); q != std::string::npos)
            name = name.substr(0, name.rfind('.')) + "." + ext.substr(0, q);
        fileName = pf::safeFileName(name);
    } else {
        url = entry + fileName;
    }
    return url;
}

// The index moves even past the last entry, where the answer is empty; initUrlIndex starts the
// round again.
std::optional<std::string> QLDownloadInfo::getNextUrl() {
    ++curUrlIndex;
    return getCurUrl();
}

std::shared_ptr<pf::net::Download> QLDownloadInfo::downloadResource() {
    saveRecord();
    auto address = getCurUrl();
    if (!address) return nullptr;
    pf::net::DownloadRequest r;
    r.url = *address;
    r.headersOnly = true;
    r.tag = kCheckTag;
    r.timeout = kCheckTimeout;
    r.followRedirects = true;
    r.userInfo = pf::Value::object({{"key", key}});
    // A check writes nothing; its paths only keep it out of the finished files.
    r.destination = pf::AppPaths::tmp() / "check" / pf::safeFileName(key);
    auto request = pf::net::Download::create(std::move(r));
    bindCallbacks(*request);
    return request;
}

std::shared_ptr<pf::net::Download> QLDownloadInfo::startDownloadResource() {
    // The paths use fileName as it stands here, before getCurUrl below may set it. Key "7" and
    // file "a.mp4" give "7_a.mp4", and "7_a.mp4.download" in the temporary folder.
    std::string name = keptFileName();
    localPath = pf::appendingPathComponent(cachesFolder(kDownloadFolder), name);
    downTempPath = pf::appendingPathComponent(cachesFolder(pf::format(kTempFolderFormat, kDownloadFolder)),
                                              pf::format("%@.download", name));
    // Saving with both paths set lets a task rebuilt from its row find the partial file again.
    saveRecord();
    auto address = getCurUrl();
    if (!address) return nullptr;
    return downloadFile(localPath, downTempPath, *address, pf::Value::object({{"key", key}}));
}

std::shared_ptr<pf::net::Download> QLDownloadInfo::downloadFile(const std::string& destination,
                                                                const std::string& tempPath,
                                                                const std::string& address, pf::Value userInfo) {
    pf::net::DownloadRequest r;
    r.url = address;
    r.destination = destination;
    r.temporaryPath = tempPath;
    r.userInfo = std::move(userInfo);
    if (fileSize > 0) r.knownTotal = fileSize;
    r.refusePages = !isWebPage();
    auto request = pf::net::Download::create(std::move(r));
    bindCallbacks(*request);
    return request;
}

void QLDownloadInfo::bindCallbacks(pf::net::Download& request) {
    std::weak_ptr<QLDownloadInfo> weak = weak_from_this();
    request.onStarted = [weak](pf::net::Download& d) {
        if (auto self = weak.lock()) self->requestStarted(d);
    };
    request.onResponseHeaders = [weak](pf::net::Download& d) {
        if (auto self = weak.lock()) self->didReceiveResponseHeaders(d);
    };
    request.onReceivedBytes = [weak](pf::net::Download& d) {
        if (auto self = weak.lock()) self->didReceiveBytes(d);
    };
    request.onFinished = [weak](pf::net::Download& d) {
        if (auto self = weak.lock()) self->requestFinished(d);
    };
    request.onFailed = [weak](pf::net::Download& d, const std::string& error) {
        if (auto self = weak.lock()) self->requestFailed(d, error);
    };
}

// The callbacks go first, so that cancel cannot report a failure to the task.
void QLDownloadInfo::clearAndCancel(pf::net::Download& request) {
    request.onStarted = nullptr;
    request.onResponseHeaders = nullptr;
    request.onReceivedBytes = nullptr;
    request.onFinished = nullptr;
    request.onFailed = nullptr;
    request.cancel();
}

void QLDownloadInfo::requestStarted(pf::net::Download& request) {
    ZTLOG("%@ download start", request.originalUrl());
    status = 1;
    saveRecord();
}

// The order matters: a redirect is handled first, so that a redirected check is not judged by the
// redirect answer's headers, and a check leaves before the sizes are touched.
void QLDownloadInfo::didReceiveResponseHeaders(pf::net::Download& request) {
    if (isRedirect(request.status())) return handleRedirect(request);
    if (request.tag() == kCheckTag) return handleCheck(request);
    if (downSize >= 1) downSize = 0;
    // An error answer's length is no size of the file; the next resume compares against this one.
    if (request.status() < 200 || request.status() > 299) return saveRecord();
    // A resumed transfer's Content-Length covers just the remaining part, so the total after the
    // slash is preferred: "bytes 500-999/1000" gives 1000.
    auto range = request.header("Content-Range");
    if (range && range->size() > 1 && range->find('/', 1) != std::string::npos)
        fileSize = std::strtoll(range->c_str() + range->find('/', 1) + 1, nullptr, 10);
    else
        fileSize = downSize + request.contentLength().value_or(0);
    saveRecord();
}

void QLDownloadInfo::handleRedirect(pf::net::Download& request) {
    auto target = redirectTarget(request.header("Location").value_or(""), request.originalUrl());
    // Without a usable target or a current entry to replace, the task fails through reportFailure
    // directly, because requestFailed ignores redirect answers.
    if (!target || curUrlIndex < 0 || curUrlIndex >= static_cast<int>(urls.size())) {
        ZTLOG("%@ download Failed", request.originalUrl());
        auto keep = request.shared_from_this();
        clearAndCancel(request);
        return reportFailure();
    }
    urls[static_cast<std::size_t>(curUrlIndex)] = *target;
    saveRecord();
    // Read before the tag is overwritten; the manager learns from it whether the check or the
    // transfer was redirected.
    bool isCheck = request.tag() == kCheckTag;
    request.setTag(kRedirectedTag);
    auto keep = request.shared_from_this();
    clearAndCancel(request);
    // Observers are not told of a redirect, only the manager.
    tell([this, isCheck](QLDownDelegate& d) { d.loadDownRedirect(*this, isCheck); }, false);
}

// The kinds are compared exactly, except for HTML, where a prefix match admits "text/html;
// charset=utf-8". For an address ending in pdf only "application/pdf" passes, and the prefix test
// on the extension still recognises "pdf?t=1".
bool QLDownloadInfo::checkPasses(pf::net::Download& request) const {
    if (request.status() != 200 && request.status() != 206) return false;
    std::string type = request.header("Content-Type").value_or("");
    if (pf::toLower(pf::pathExtension(request.originalUrl())).starts_with("pdf")) return type == "application/pdf";
    return type == "application/octet-stream" || type == "application/x-mpegURL" || type == "video/mp4" ||
           type == "image/jpeg" || type.starts_with("text/html");
}

void QLDownloadInfo::handleCheck(pf::net::Download& request) {
    bool passed = checkPasses(request);
    // Holds the request through the cancel, as requestFailed below still reads its address, status
    // and tag.
    auto keep = request.shared_from_this();
    clearAndCancel(request);
    if (passed)
        tell([this](QLDownDelegate& d) { d.loadCheckSuccess(*this); }, true);
    else
        requestFailed(request, "the address does not serve the expected content");
}

void QLDownloadInfo::didReceiveBytes(pf::net::Download&) {
    status = 1;
    // Measured on the temporary file rather than summed from the chunks, so bytes kept from an
    // earlier attempt count too.
    downSize = static_cast<std::int64_t>(PubFunction::sizeOfFileWithPath(downTempPath));
    saveRecord();
    auto second = static_cast<std::int64_t>(pf::WallClock::now());
    // Progress goes out at most once per whole second, though the record is saved on every call:
    // after a notice at 100.2 one at 100.9 is held back, and 101.0 passes.
    if (second > lastNoticeTime) {
        lastNoticeTime = second;
        tell([this](QLDownDelegate& d) { d.loadDownDowning(*this); }, true);
    }
}

void QLDownloadInfo::requestFinished(pf::net::Download& request) {
    ZTLOG("%@ download Finished", request.originalUrl());
    // The client finishes a 416 only when the kept file was already whole, of the size known.
    bool answered = (request.status() >= 200 && request.status() <= 299) || request.status() == 416;
    if (!answered) return requestFailed(request, "HTTP status " + std::to_string(request.status()));
    const bool there = PubFunction::isFileExisted(localPath);
    auto onDisk = static_cast<std::int64_t>(PubFunction::sizeOfFileWithPath(localPath));
    // With no size known there is nothing to compare with, so the file's own size stands for the
    // total.
    if (request.status() == 416 && fileSize == 0) fileSize = onDisk;
    if (!there || onDisk != fileSize) return refuseFinishedFile(onDisk);
    // Makes downSize equal to fileSize, which checkResouceIsDown demands of a finished task.
    downSize = onDisk;
    failureReason.clear();
    // A package is finished only once it is unpacked, which the manager records.
    if (!isHtmlPackage()) status = 2;
    saveRecord();
    tell([this](QLDownDelegate& d) { d.loadDownFinish(*this); }, true);
}

// Unlike reportFailure, this sets status 5 even on a paused task and saves the record before the
// event. The file is deleted, so the next attempt cannot mistake it for a finished one.
void QLDownloadInfo::refuseFinishedFile(std::int64_t onDisk) {
    failureReason = pf::format("the file has %lld bytes, not the %lld the server named", static_cast<long long>(onDisk),
                               static_cast<long long>(fileSize));
    PubFunction::deleteFile(localPath);
    downSize = 0;
    status = 5;
    saveRecord();
    tell([this](QLDownDelegate& d) { d.loadDownFailed(*this); }, true);
}

void QLDownloadInfo::requestFailed(pf::net::Download& request, const std::string& error) {
    ZTLOG("%@ download Failed", request.originalUrl());
    // handleRedirect has already dealt with these, and a second failure event would count against
    // a task that is moving to its new address.
    if (isRedirect(request.status()) || request.tag() == kRedirectedTag) return;
    failureReason = error;
    reportFailure();
}

void QLDownloadInfo::reportFailure() {
    // A paused task stays at 3, so a failure arriving after the pause does not change its state;
    // the event is sent all the same.
    if (status != 3) status = 5;
    tell([this](QLDownDelegate& d) { d.loadDownFailed(*this); }, true);
}

// The kind decides which type infoWithRecord rebuilds: 0 gives a plain task, so an override for
// another type has to write its own kind.
void QLDownloadInfo::fillRecord(QLDownloadRecord& row) const {
    row.onlySeneque = onlySeneque;
    row.key = key;
    row.fileName = fileName;
    row.url = url;
    row.status = status;
    row.script1 = script1;
    row.script2 = script2;
    row.fileSize = fileSize;
    row.downSize = downSize;
    row.localPath = localPath;
    row.downTempPath = downTempPath;
    row.urls = urlsToJson(urls);
    row.kind = 0;
}

// An existing row is updated rather than doubled; a new one is made only when the key is not
// found.
std::shared_ptr<QLDownloadRecord> QLDownloadInfo::getDownloadRecord(const std::string& recordKey) {
    record = QLDownloadRecord::findByKey(recordKey);
    if (!record) record = std::make_shared<QLDownloadRecord>();
    fillRecord(*record);
    // fillRecord has just written the task's own key, and the key asked for must win.
    record->key = recordKey;
    record->markChanged();
    record->courseId = courseId;
    return record;
}

void QLDownloadInfo::saveRecord() { getDownloadRecord(key)->save(); }

// Removes the files and the row but stops no request. A callback that saves afterwards finds no
// row and creates it again, so the request's callbacks have to be cleared first.
void QLDownloadInfo::deleteResourceDownInfo() {
    PubFunction::deleteFile(localPath);
    PubFunction::deleteFile(downTempPath);
    // With an empty localPath the zip path would be just ".zip", hence the second condition.
    if (isHtmlPackage() && !localPath.empty()) PubFunction::deleteFile(packageZipPath());
    if (auto row = QLDownloadRecord::findByKey(key)) pf::fw::RecordStore::shared().remove(*row);
    record.reset();
}

std::string QLDownloadInfo::keptFileName() const {
    auto safe = [](const std::string& part) {
        // The explicit length of 3 keeps the NUL in the search set; without it the string would
        // end after the backslash.
        const bool leaves = part.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
                            part.find("..") != std::string::npos;
        return leaves ? pf::safeFileName(part) : part;
    };
    return pf::format("%@_%@", safe(key), safe(fileName));
}

std::int64_t QLDownloadInfo::keptProgress() const {
    return static_cast<std::int64_t>(PubFunction::sizeOfFileWithPath(downTempPath));
}

// Call it once per failure, as each call moves the mark. From -1, failures with 0, 0, 500, 300 and
// 400 bytes kept answer true, false, true, false, true: a shrunken file lowers the mark to 300.
bool QLDownloadInfo::gotFurtherSinceLastFailure() {
    const std::int64_t kept = keptProgress();
    const bool further = kept > keptAtLastFailure_;
    keptAtLastFailure_ = kept;
    return further;
}

void QLDownloadInfo::startCountingFailures() {
    failedCounts = 0;
    keptAtLastFailure_ = -1;
}

bool QLDownloadInfo::isWebPage() const {
    const std::string extension = pf::toLower(pf::pathExtension(fileName));
    return extension == "html" || extension == "htm";
}

// Judged by url, which getCurUrl rewrites, so the answer follows the address in use; the
// comparison is case-sensitive.
bool QLDownloadInfo::isHtmlPackage() const { return pf::pathExtension(url) == "ths"; }

// "7_a.ths" becomes "7_a.zip", and a path without that ending simply gets ".zip" added.
std::string QLDownloadInfo::packageZipPath() const {
    return (localPath.ends_with(".ths") ? localPath.substr(0, localPath.size() - 4) : localPath) + ".zip";
}

// The record alone is not enough, since the file may have been removed from the caches folder
// after status became 2.
bool QLDownloadInfo::checkResouceIsDown() const {
    return status == 2 && fileSize == downSize && !localPath.empty() && PubFunction::isFileExisted(localPath);
}

// Adding the same observer twice has no effect; otherwise it would hear each event twice.
void QLDownloadInfo::addDelegate(const std::shared_ptr<QLDownDelegate>& observer) {
    if (!observer) return;
    for (const auto& held : delegateArr)
        if (held.lock() == observer) return;
    delegateArr.push_back(observer);
}

// Sweeps out observers that no longer exist along with the given one, so a null argument just
// tidies the list.
void QLDownloadInfo::removeFromDelegateArr(const QLDownDelegate* observer) {
    std::erase_if(delegateArr, [observer](const auto& held) {
        auto o = held.lock();
        return !o || o.get() == observer;
    });
}
