#include "app/download/model/QLQuestionDownloadInfo.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/account/ZAVIRO.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "app/service/config/AppConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {

pf::SerialQueue& imageQueue() {
    static pf::SerialQueue queue("questionPackageImages");
    return queue;
}

std::optional<pf::Value> readJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream body;
    body << in.rdbuf();
    return pf::parseJson(body.str());
}

using Questions = std::vector<std::shared_ptr<CQuestion>>;

// The answering screen takes whatever stands under the paper's own key for the whole paper, so the
// groups of a package under way are kept apart until the last one is in.
std::string arrivedGroupsKey(const GetQuestionModel& paper) { return paper.getCacheKey() + "&packageGroups"; }

Questions arrivedGroups(const std::string& key) {
    auto data = pf::UserDefaults::standard().data(key);
    auto questions = data ? pf::unarchiveList<CQuestion>(*data) : std::nullopt;
    return questions ? std::move(*questions) : Questions();
}

// A question of `from` replaces the one of its id in `into` or is added, so a group fetched again
// is not kept twice and the whole paper never loses a question it held.
void mergeById(Questions& into, const Questions& from) {
    for (const auto& question : from) {
        auto same = std::find_if(into.begin(), into.end(),
                                 [&](const auto& held) { return held->questionId == question->questionId; });
        if (same == into.end())
            into.push_back(question);
        else
            *same = question;
    }
}

}  // namespace

std::shared_ptr<pf::net::Download> QLQuestionDownloadInfo::downloadResource() {
    if (curDownIndex >= static_cast<int>(questionIds.size())) return nullptr;
    saveRecord();
    const AppConfig& config = AppConfig::shareInstance();
    pf::net::DownloadRequest r;
    r.url = pf::format("%@/%@/%@/%@/exercise/questionlist", config.httpUrlBase.value_or(""), "v1",
                       config.projectId.value_or(""), courseId.value_or(0));
    r.method = "POST";
    r.form = {{"accessToken", ZAVIRO::accessToken().value_or("")},
              {"qIds", questionIds[static_cast<std::size_t>(curDownIndex)]}};
    r.userInfo = pf::Value::object({{"key", key}});
    r.destination = pf::AppPaths::tmp() / "questionlist" / (pf::safeFileName(key) + ".json");
    std::error_code ec;
    fs::remove(r.destination, ec);
    auto request = pf::net::Download::create(std::move(r));
    bindCallbacks(*request);
    return request;
}

// The index is recorded even for a paused package, so that resuming asks for the next group; only
// a package still downloading goes on by itself.
void QLQuestionDownloadInfo::downloadNextQuestion() {
    ++curDownIndex;
    auto link = manager();
    if (!link || status != 1) return saveRecord();
    if (curDownIndex < static_cast<int>(questionIds.size()))
        link->questionDownNext(*this);
    else
        link->questionDownFinish(*this);
}

void QLQuestionDownloadInfo::requestFinished(pf::net::Download& request) {
    auto answer = readJson(request.request().destination);
    std::error_code ec;
    fs::remove(request.request().destination, ec);
    if (!answer) failureReason = "the answer is no JSON";
    const pf::Value* code = answer ? answer->get("Code") : nullptr;
    if (code && code->isNumber() && code->toInt() < 1)
        httpRequestSuccess(*answer);
    else
        httpRequestError(answer ? &*answer : nullptr);
}

void QLQuestionDownloadInfo::requestFailed(pf::net::Download& request, const std::string& error) {
    ZTLOG("requestFailed error message : %@ , request = %@", error, request.originalUrl());
    failureReason = error;
    httpRequestError(nullptr);
}

void QLQuestionDownloadInfo::httpRequestError(const pf::Value* answer) {
    const pf::Value* code = answer ? answer->get("Code") : nullptr;
    if (answer) failureReason = code ? "the server answered Code " + code->toText() : "the answer holds no Code";
    if (code && code->isNumber() && code->toInt() == kRefusedCode) {
        status = 5;
        if (auto link = manager()) link->questionDownRefused(*this);
        return;
    }
    if (status != 3) status = 5;
    if (auto link = manager()) link->questionDownFailed(*this);
}

void QLQuestionDownloadInfo::httpRequestSuccess(const pf::Value& answer) {
    std::vector<std::shared_ptr<CQuestion>> group;
    if (const pf::Value* data = answer.get("Data"); data && data->listValue())
        for (const auto& item : *data->listValue())
            if (auto q = CQuestion::objectWithDictionary(&item)) group.push_back(std::move(q));
    auto groups = static_cast<float>(questionIds.size());
    downSize = static_cast<std::int64_t>(static_cast<float>(fileSize) * static_cast<float>(curDownIndex + 1) / groups);
    if (auto link = manager()) link->questionDownDowning(*this);
    std::weak_ptr<QLDownloadInfo> weak = weak_from_this();
    const int index = curDownIndex;
    imageQueue().async([weak, group, index] {
        for (const auto& q : group) replaceImgUrlToLocal(*q);
        pf::SerialQueue::runOnMain([weak, &group, index] {
            auto self = std::static_pointer_cast<QLQuestionDownloadInfo>(weak.lock());
            if (self) self->storeGroup(group, index);
        });
    });
}

void QLQuestionDownloadInfo::storeGroup(const std::vector<std::shared_ptr<CQuestion>>& group, int index) {
    // A pause and resume while the pictures were fetched asked for the same group again; the first
    // answer to come back is kept and the index has moved past it.
    if (index != curDownIndex) return;
    if (keepGroup(group)) {
        downloadNextQuestion();
        return;
    }
    ZTLOG("question package %@: group %d could not be stored", key, curDownIndex);
    failureReason = "the group's questions could not be stored";
    // A paused package asks again only when resumed.
    if (status == 1) httpRequestError(nullptr);
}

// Asking for the next group records this one as fetched at once, so its questions must be on disk
// first: a kill before the defaults' own write would otherwise skip the group on resume.
bool QLQuestionDownloadInfo::keepGroup(const std::vector<std::shared_ptr<CQuestion>>& group) const {
    GetQuestionModel paper;
    paper.qIds = questionIds;
    paper.courseId = courseId;
    const std::string groupsKey = arrivedGroupsKey(paper);
    Questions arrived = curDownIndex > 0 ? arrivedGroups(groupsKey) : Questions();
    mergeById(arrived, group);
    pf::UserDefaults& defaults = pf::UserDefaults::standard();
    if (curDownIndex + 1 < static_cast<int>(questionIds.size())) {
        defaults.set(groupsKey, pf::Value(pf::archivedList(arrived)));
        return defaults.synchronize();
    }
    paper.loadCache();
    mergeById(paper.questionsDataArray, arrived);
    paper.saveCache();
    if (!defaults.synchronize()) return false;
    defaults.remove(groupsKey);
    return true;
}

void QLQuestionDownloadInfo::replaceImgUrlToLocal(CQuestion& question) {
    if (!question.body.empty()) question.body = downloadImg(question.body);
    if (!question.explanation.empty()) question.explanation = downloadImg(question.explanation);
    for (const auto& sub : question.subQquestions) {
        if (!sub) continue;
        if (!sub->body.empty()) sub->body = downloadImg(sub->body);
        if (!sub->explanation.empty()) sub->explanation = downloadImg(sub->explanation);
        std::vector<std::string> options;
        for (const auto& option : sub->options)
            if (!option.empty()) options.push_back(downloadImg(option));
        sub->options = std::move(options);
    }
}

std::string QLQuestionDownloadInfo::imageFileName(const std::string& address) {
    std::string ext = pf::safeFileName(pf::pathExtension(address));
    std::string name = pf::toLower(pf::md5Upper(address));
    return pf::pathExtension(address).empty() ? name : name + "." + ext;
}

std::string QLQuestionDownloadInfo::downloadImg(const std::string& html) {
    static const std::string kStart = "src=\"h";
    std::string text = html;
    std::size_t from = 0;
    // Every attribute start is visited once, left to right: an address whose fetch failed stays
    // remote, a fetched one is replaced everywhere (its "file://" form is no attribute start).
    while (true) {
        std::size_t at = text.find(kStart, from);
        if (at == std::string::npos) break;
        std::size_t begin = at + kStart.size() - 1;
        std::size_t end = text.find('"', begin);
        if (end == std::string::npos || end == begin) break;
        std::string address = text.substr(begin, end - begin);
        std::string path = SynchronousDownloadFile(imageFileName(address), kImageFolder, address);
        from = at + 1;
        if (path.empty()) continue;
        std::string local = pf::format("%@%@", "file://", path);
        for (std::size_t p = text.find(address); p != std::string::npos; p = text.find(address, p + local.size()))
            text.replace(p, address.size(), local);
    }
    return text;
}

std::string QLQuestionDownloadInfo::SynchronousDownloadFile(const std::string& name, const std::string& folder,
                                                            const std::string& address, bool) {
    fs::path target = pf::AppPaths::caches() / folder;
    fs::path temp = pf::AppPaths::caches() / pf::format(kTempFolderFormat, folder);
    std::error_code ec;
    fs::create_directories(target, ec);
    fs::create_directories(temp, ec);
    fs::path destination = target / name;
    if (fs::exists(destination, ec)) return destination.string();
    pf::net::DownloadRequest r;
    r.url = address;
    r.destination = destination;
    r.temporaryPath = temp / pf::format("%@.download", name);
    r.refusePages = true;  // a picture: a web page in its place is a server's error page
    if (pf::net::Download::runSynchronously(r)) return {};
    return destination.string();
}

void QLQuestionDownloadInfo::fillRecord(QLDownloadRecord& row) const {
    QLDownloadInfo::fillRecord(row);
    row.kind = kRecordKind;
    row.groupIndex = curDownIndex;
}
