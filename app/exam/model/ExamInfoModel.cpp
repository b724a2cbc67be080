/*
 * Requests one exam's information and keeps the first record of the answer; load() names the
 * record classes.
 */
#include "app/exam/model/ExamInfoModel.h"

#include "app/exam/model/ExamRequest.h"
#include "app/service/request/ZTApiRoutine.h"

void ExamInfoModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&ExamInfoEntity::staticClass());
}

void ExamInfoModel::getExamInfo(const std::string& examId) {
    if (mpApi) mpApi->addParam_key("examId", pf::Value(examId));
    postWithUrl(exam_request::path("getexaminfo"));
}

void ExamInfoModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // Successful answers from other paths leave entity untouched.
    if (routine.requestUrl.value_or("").find("exam/getexaminfo") == std::string::npos) return;
    // An empty answer or a first record of another class clears it.
    entity = resultArray.empty() ? nullptr : std::dynamic_pointer_cast<ExamInfoEntity>(resultArray.front());
}
