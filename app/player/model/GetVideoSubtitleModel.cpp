/*
 * Fetches a video's subtitle list and keeps it in saveSubtitleDataArr, which the request, the
 * answer handler and both cache methods share. A successful answer replaces the list, saveCache
 * writes it out in two forms, and loadCache rebuilds it from the JSON form alone.
 */
#include "app/player/model/GetVideoSubtitleModel.h"

#include "app/player/model/VideoRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"

namespace {
const pf::fw::TextRef kAnswerClass("VideoSubtitleRespone");
const char* const kTypeName = "GetVideoSubtitleModel";
}  // namespace

GetVideoSubtitleModel::GetVideoSubtitleModel() : VideoCacheModel(kTypeName, kAnswerClass) {}

void GetVideoSubtitleModel::firstPage() {
    video::send(*this, projectPath("course/getvideosubtitle"), {{"videoId", numberValue(videoId)}});
}

void GetVideoSubtitleModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    video::logAnswer(*this, routine);
    // A failed or unfinished request leaves the current list as it was.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // Cleared before the answer is examined, so a successful answer without a "Subtitle" list ends
    // with no subtitles rather than those of an earlier request.
    saveSubtitleDataArr.clear();
    // The cast gives null when the answer is absent or of another class; the data is then an empty
    // value.
    auto answer = std::dynamic_pointer_cast<VideoSubtitleRespone>(routine.respone);
    const pf::Value data = answer && answer->Data ? answer->Data->toJson() : pf::Value();
    const pf::Value* list = data.get("Subtitle");
    if (!list || !list->listValue()) return;
    for (const auto& map : *list->listValue())
        if (auto subtitle = pf::fw::fromJson<VideoSubtitleData>(map)) saveSubtitleDataArr.push_back(subtitle);
}

void GetVideoSubtitleModel::saveCache() {
    // The store takes a list of the base pointer type, so the pointers are copied into one; the
    // objects themselves are shared.
    std::vector<pf::fw::ActiveObjectPtr> list(saveSubtitleDataArr.begin(), saveSubtitleDataArr.end());
    pf::fw::ObjectStore::shared().saveList(VideoSubtitleData::staticClass(), list, getCacheKey());
    pf::ValueList json;
    for (const auto& subtitle : saveSubtitleDataArr) json.push_back(subtitle->toJson());
    video::storeList(getUserAnswerSaveKey(), pf::Value(std::move(json)));
}

void GetVideoSubtitleModel::loadCache() {
    // With nothing stored the list ends up empty, and entries that do not convert are skipped, so
    // the list holds no null pointers.
    saveSubtitleDataArr.clear();
    for (const auto& map : video::storedList(getUserAnswerSaveKey()))
        if (auto subtitle = pf::fw::fromJson<VideoSubtitleData>(map)) saveSubtitleDataArr.push_back(subtitle);
}

PF_DEFINE_CLASS(VideoSubtitleData)
PF_DEFINE_CLASS(VideoSubtitleRespone)
