#pragma once
// The address request of a course video ("v1/<project>/<course>/video/getvideourl"). A new
// request cancels every earlier one still under way, whichever model sent it. The answer's record
// keeps only the media files, each with its path as "FileName" and the record's hosts as "Urls",
// and is kept on the device: the record once for every account (without the learner's answers),
// the answers under the learner's own key.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/player/model/CVideoData.h"
#include "app/player/model/VideoCacheModel.h"

class GetVideoUrlModel : public VideoCacheModel {
public:
    GetVideoUrlModel();

    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitId;
    std::optional<std::string> videoTitle;
    // Wanted for the download queue rather than for playing; handed to the observer in the
    // finished routine's parameters, never sent.
    bool isDownloadTaskRequest = false;
    std::shared_ptr<CVideoData> videoData;

    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    void saveCache() override;
    void loadCache() override;
};
