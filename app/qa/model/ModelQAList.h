#pragma once
// The question list of a course (or of every course) by list type. Several list requests may run
// at once: it cancels nothing. Each successful page is stored per account, course and list type,
// so a list shows the last visit's questions at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qa/model/QARecords.h"
#include "app/service/model/BaseModel.h"

class ModelQAList : public BaseModel {
public:
    std::vector<std::shared_ptr<EntityQAList3>> contentArray;
    std::shared_ptr<EntityQAList1> dataLevel1;
    std::shared_ptr<EntityQAList2> dataLevel2;
    std::optional<std::int64_t> m_QAtype;
    std::optional<std::string> courseId;

    void load() override;
    // "v1/<project>/quiz/list": courseId, quizType, pageIndex, pageSize. No course records "0".
    void getData_Pstart(const std::optional<std::int64_t>& pageIndex, const std::optional<std::int64_t>& pageSize,
                        const std::optional<std::string>& course, const std::optional<std::int64_t>& quizType);
    void onApiRoutine(ApiRoutine& routine) override;

    // Upper-case MD5 of "ModelQAList&<account>&<courseId>&<type>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
};
