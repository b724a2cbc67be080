#pragma once
// The answers of one question, page by page, kept in memory only. A new request cancels the
// unfinished one, so only the latest page request is answered.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/qa/model/QARecords.h"
#include "app/service/model/BaseModel.h"

class ModelQAContent : public BaseModel {
public:
    std::vector<std::shared_ptr<EntityQAConteList3>> contentAnswer;
    std::shared_ptr<EntityQAConteList1> dataLevel1;
    std::shared_ptr<EntityQAConteList2> dataLevel2;

    void load() override;
    // "v1/<project>/quiz/replylist": quizId, pageIndex, pageSize.
    void getData_Pstart(const std::optional<std::int64_t>& pageIndex, const std::optional<std::int64_t>& pageSize,
                        const std::optional<std::int64_t>& quizId);
    void onApiRoutine(ApiRoutine& routine) override;
};
