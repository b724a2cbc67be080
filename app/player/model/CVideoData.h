#pragma once
// A course video's record as the server knows it for the learner: the hosts and the files by
// quality, the question points, the answers already given, the slide document shown beside the
// video; the client adds the ids and the title it was asked with. After the address request
// every file map holds "FileName" (the file's path on a host) and "Urls" (the record's hosts).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

class CVideoData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CVideoData, pf::fw::ActiveObject)
public:
    std::optional<pf::fw::ObjectList> Hosts;
    std::optional<pf::fw::ObjectList> Files;
    std::optional<pf::fw::ObjectList> Questions;
    std::optional<std::string> SerialId;
    std::optional<pf::fw::ObjectList> Answers;
    std::optional<std::int64_t> LinkDocument;
    std::optional<pf::fw::ObjectList> LinkDocumentTimeSpan;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitId;
    std::optional<std::int64_t> videoId;
    std::optional<std::string> videoTitle;
    PF_FIELDS(Hosts, Files, Questions, SerialId, Answers, LinkDocument, LinkDocumentTimeSpan, courseId, catalogId,
              unitId, videoId, videoTitle)

    // The complete file addresses for the download queue: the preferred quality's first (last
    // host first), then the others from the lowest quality up, each in host order. Leaves `Files`
    // sorted by quality (a stable sort). `preferredQuality` is the configured one when not given.
    std::vector<std::string> getDownloadUrlArr(std::optional<std::int64_t> preferredQuality = std::nullopt);
    // The map the player is configured from; a key only for a field that is present.
    pf::Value getVideoPlayInfo() const;
};
PF_REGISTER_CLASS(CVideoData)

class GetVideoUrlRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetVideoUrlRespone, ResponeActiveObject)
public:
    std::shared_ptr<CVideoData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetVideoUrlRespone)
