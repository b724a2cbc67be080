#pragma once
// The questions of an exam paper: "exam/getquestions" with the token and every question id in the
// query (the last id first, each value percent-encoded) and "examId" in the form; without ids the
// token goes into the form. An empty question list counts as a failure. The questions are kept
// per account and exam as a keyed archive.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/exam/model/ExamRecords.h"
#include "app/question/record/CQuestion.h"
#include "app/service/model/SinglePageModel.h"

class GetExamModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::string> examId;
    std::optional<std::vector<std::string>> questionIds;
    std::optional<std::string> unitId;      // never set by a caller
    std::optional<std::string> questionId;  // never set by a caller
    pf::fw::ObjectList questionArr;
    std::vector<std::shared_ptr<CQuestion>> questionArrs;
    std::map<std::string, std::shared_ptr<CQuestion>> questionDic;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // The query part for the ids: "&questionIds=<id>" per id, each before the ones already written.
    static std::string idPart(const std::vector<std::string>& ids);
    // MD5 of "<account>&GetExamModel&<exam id>&<unit id>", "(null)" for what is absent.
    std::string getCacheKey() const;
    void saveCache() override;
    // The stored questions, or an empty dictionary.
    void loadCache() override;
    void clearCache() override;
};
