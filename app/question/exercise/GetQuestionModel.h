#pragma once
// The questions of an attempt by their ids, fetched in batches of at most 100 ids, each batch a
// request of its own and all of them under way at once. The questions are cached per account and
// id list; the cache is written only once every batch of a loading has come in, so a loading that
// lost a batch never stands for the whole paper later. The package download sets the questions it
// fetched itself and saves them through the same cache once all its groups are in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/record/CQuestion.h"
#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class GetQuestionRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetQuestionRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;  // question maps
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetQuestionRespone)

class GetQuestionModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();
    static constexpr std::size_t kBatchSize = 100;

    std::vector<std::string> qIds;
    std::optional<std::int64_t> courseId;
    pf::ValueList questionArr;  // the latest answer's question maps
    // Every question parsed for this loading, in the order the answers arrived.
    std::vector<std::shared_ptr<CQuestion>> questionsDataArray;

    void load() override;
    // POST "v1/<project>/<course>/exercise/questionlist?accessToken=<token>&qIds=…" per batch.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "GetQuestionModel&<account>&<description of qIds>".
    std::string getCacheKey() const;
    // Writes the questions unless a batch of the current loading is still awaited or was lost.
    void saveCache() override;
    // The cached questions of this account and id list; empty when none are stored.
    void loadCache() override;

private:
    void sendBatch(const std::vector<std::string>& ids);

    std::vector<std::shared_ptr<ApiRoutine>> awaited_;
    bool incomplete_ = false;
};
