#pragma once
// One in-video question by its id, kept on the device once fetched so that it can be shown
// offline. The cache holds no account: one fetched question serves every learner here. Several of
// these requests may be under way at once (the download prefetch sends one per question), so a
// send cancels nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/record/CQuestion.h"
#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class GetVideoQuestionRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetVideoQuestionRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;  // question maps
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetVideoQuestionRespone)

class GetVideoQuestionModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> courseId;
    std::optional<std::string> qIds;  // one question id, in decimal
    pf::ValueList questionArr;
    std::shared_ptr<CQuestion> question;  // the first question answered, parsed

    void load() override;
    // POST "v1/<project>/<course>/video/videoquestionlist" with the token and "qIds".
    void firstPage() override;
    // An answer without questions is turned into a failure before the observers hear it.
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "GetVideoQuestionModel&<qIds>".
    std::string getCacheKey() const;
    // Stores `question` under `qIds`; a fetched question under the id its own request carried,
    // which is not `qIds` once another question has been asked for meanwhile.
    void saveCache() override;
    // The cached question of the id, or nothing.
    void loadCache() override;

    // The question ids of a video's question points ("QuestionIds" of each) whose question is not
    // on the device yet, in order: what a download still has to fetch.
    static std::vector<std::string> uncachedQuestionIds(const pf::ValueList& questionPoints);

private:
    static std::optional<std::string> askedId(const ApiRoutine& routine);
    static std::string cacheKeyOf(const std::optional<std::string>& id);

    struct Fetched {
        std::shared_ptr<CQuestion> question;
        std::optional<std::string> id;  // the "qIds" its request carried
    };
    Fetched fetched_;  // the question of the last answer
};
