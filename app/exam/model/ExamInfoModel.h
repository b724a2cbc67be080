#pragma once
// What the information screen shows of an exam: "v1/<project>/exam/getexaminfo" with "examId",
// the project family's token and version, no paging.
#include <memory>
#include <string>

#include "app/exam/model/ExamRecords.h"
#include "app/service/model/PrjDataModel.h"

class ExamInfoModel : public PrjDataModel {
public:
    // The first record of the last answer; none when it held nothing.
    std::shared_ptr<ExamInfoEntity> entity;

    void load() override;
    void getExamInfo(const std::string& examId);
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
};
