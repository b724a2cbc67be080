#include "app/player/model/GetVideoUrlModel.h"

#include "app/player/SupportedMedia.h"
#include "app/player/model/VideoRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"

namespace {

const pf::fw::TextRef kVideoUrlAnswerClass("GetVideoUrlRespone");
const char* const kVideoUrlTypeName = "GetVideoUrlModel";

// The server's media files only, each with "FileName" its path and "Urls" the hosts.
// Every file carries the whole host list, so its length multiplies; a video is served from a few
// hosts, and a server naming thousands gets its first ones used.
constexpr std::size_t kMaxHosts = 16;

pf::fw::ObjectList mediaFiles(const CVideoData& record) {
    pf::fw::ObjectList kept;
    pf::fw::ObjectList hostList = record.Hosts.value_or(pf::fw::ObjectList());
    if (hostList.size() > kMaxHosts) hostList.resize(kMaxHosts);
    const pf::Value hosts = pf::fw::Object(std::move(hostList)).toJson();
    for (const auto& file : record.Files.value_or(pf::fw::ObjectList())) {
        pf::Value map = file.toJson();
        const pf::Value* path = map.get("Urls");
        const std::string name = path ? path->toText() : std::string();
        if (!map.isObject() || !isSupportedMediaFormat(name)) continue;
        map.set("FileName", pf::Value(name));
        map.set("Urls", hosts);
        kept.emplace_back(std::move(map));
    }
    return kept;
}

}  // namespace

GetVideoUrlModel::GetVideoUrlModel() : VideoCacheModel(kVideoUrlTypeName, kVideoUrlAnswerClass) {}

void GetVideoUrlModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    video::send(*this, projectPath(video::numberText(courseId) + "/video/getvideourl"),
                {{"videoId", numberValue(videoId)}});
}

void GetVideoUrlModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    video::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    routine.request->addParam(pf::Value(isDownloadTaskRequest), "isDownloadTaskRequest");
    auto answer = std::dynamic_pointer_cast<GetVideoUrlRespone>(routine.respone);
    videoData = answer && answer->Data ? answer->Data : std::make_shared<CVideoData>();
    videoData->Files = mediaFiles(*videoData);
    videoData->videoId = videoId;
    videoData->courseId = courseId;
    videoData->catalogId = catalogId;
    videoData->unitId = unitId;
    videoData->videoTitle = videoTitle;
}

// The learner's answers stay out of the shared record: another account on the device reads the
// record, never them.
void GetVideoUrlModel::saveCache() {
    if (!videoData) return;
    auto shared = std::static_pointer_cast<CVideoData>(videoData->copy());
    shared->Answers.reset();
    pf::fw::ObjectStore::shared().save(*shared, getCacheKey());
    video::storeList(getUserAnswerSaveKey(), pf::fw::Object(videoData->Answers.value_or(pf::fw::ObjectList())).toJson());
}

void GetVideoUrlModel::loadCache() {
    auto stored = pf::fw::ObjectStore::shared().load<CVideoData>(getCacheKey());
    if (!stored) return;
    videoData = stored;
    pf::fw::ObjectList answers;
    for (auto& entry : video::storedList(getUserAnswerSaveKey())) answers.emplace_back(std::move(entry));
    videoData->Answers = std::move(answers);
}
