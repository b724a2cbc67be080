#include "app/player/model/SaveVideoStatModel.h"

#include "app/player/model/VideoRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Format.h"

namespace {

const pf::fw::TextRef kVideoStatAnswerClass("SaveVideoStatRespone");
constexpr std::int64_t kTerminalType = 2;

// A placeholder: the server's tag letters and check-digit rule are still to be handed over. Until
// then the tags are v, u, s and e and the digit is the sum of the four numbers modulo 10, which
// the devserver checks the same way. It protects nothing: anyone can compute it.
std::int64_t placeholderCheckDigit(std::int64_t videoId, std::int64_t unitId, std::int64_t start, std::int64_t end) {
    const std::int64_t sum = videoId % 10 + unitId % 10 + start % 10 + end % 10;
    return (sum % 10 + 10) % 10;
}

std::int64_t integerOf(const std::optional<std::string>& text) { return text ? pf::Value(*text).toInt() : 0; }

}  // namespace

void SaveVideoStatModel::load() {
    entityClassLevel1 = kVideoStatAnswerClass;
    SinglePageModel::load();
}

std::string SaveVideoStatModel::encryptVideoId(std::int64_t videoId, std::int64_t unitId, std::int64_t initPosition,
                                               std::int64_t curPosition) {
    return pf::format("v%lldu%llds%llde%lld%lld", videoId, unitId, initPosition, curPosition,
                      placeholderCheckDigit(videoId, unitId, initPosition, curPosition));
}

void SaveVideoStatModel::firstPage() {
    const std::int64_t video = integerOf(videoId);
    const std::string vs = encryptVideoId(video, courseId.value_or(0), startSecond, endSecond);
    track(video::send(*this, projectPath(video::numberText(courseId) + "/video/videostat"),
                      {{"videoId", pf::Value(video)},
                       {"vs", pf::Value(vs)},
                       {"record", textValue(record)},
                       {"terminalType", pf::Value(kTerminalType)}}));
}

PF_DEFINE_CLASS(CVideoStat)
PF_DEFINE_CLASS(SaveVideoStatRespone)
