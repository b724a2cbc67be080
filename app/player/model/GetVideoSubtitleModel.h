#pragma once
// The subtitle files of a video ("v1/<project>/course/getvideosubtitle", no course in the path).
// It cancels no other request. Each answer's list is kept once for every account and as the
// learner's own JSON text, from which loadCache reads it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/model/VideoCacheModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/foundation/Value.h"

class VideoSubtitleData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(VideoSubtitleData, pf::fw::ActiveObject)
public:
    std::optional<std::string> Title;
    std::optional<std::int64_t> IsDefault;  // truth value: shown by default
    std::optional<std::string> Url;
    std::optional<std::int64_t> Size;
    std::optional<std::int64_t> StoreObjecctId;
    PF_FIELDS(Title, IsDefault, Url, Size, StoreObjecctId)

    pf::Value getVideoPlayInfo() const { return pf::Value::object({}); }
};
PF_REGISTER_CLASS(VideoSubtitleData)

class VideoSubtitleRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(VideoSubtitleRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;  // "Subtitle": the list of subtitle maps
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(VideoSubtitleRespone)

class GetVideoSubtitleModel : public VideoCacheModel {
public:
    GetVideoSubtitleModel();

    std::vector<std::shared_ptr<VideoSubtitleData>> saveSubtitleDataArr;
    std::shared_ptr<VideoSubtitleData> saveSubtitleData;  // never set by the model

    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    void saveCache() override;
    void loadCache() override;
};
