#pragma once
// Opens an attempt of an exam (or finds the open one) and yields its paper: "exam/start" with the
// token and "examId". The last start record is kept per account and exam in the framework's
// object store under `ExamStartData`.
#include <memory>
#include <optional>
#include <string>

#include "app/exam/model/ExamRecords.h"
#include "app/service/model/SinglePageModel.h"

class ExamStartModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::string> examId;
    std::shared_ptr<ExamStartData> examStartData;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "<account>&ExamStartModel&<exam id>".
    std::string getCacheKey() const;
    void saveCache() override;
    // The stored record of this account and exam, or none.
    void loadCache() override;
};
