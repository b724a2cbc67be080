#pragma once
// What the video address and subtitle requests share: the video they ask about, their answer
// class, and the two keys they store under: the record's, shared by every account on the device,
// and the learner's own, per account.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"

class VideoCacheModel : public SinglePageModel {
public:
    std::optional<std::int64_t> videoId;

    void load() override;
    std::string getCacheKey() const;
    std::string getUserAnswerSaveKey() const;

protected:
    // `typeName` names the keys.
    VideoCacheModel(std::string typeName, pf::fw::TextRef answerClass);

private:
    std::string typeName_;
    pf::fw::TextRef answerClass_;
};
