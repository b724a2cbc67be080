#pragma once
// The document requests: the addresses of a document ("…/document/getdocumenturls"), the
// learner's last page and read seconds ("…/document/getlastviewpage", a project request), the
// reading report ("…/document/documentstat") and the learner's document seconds
// ("…/course/userdocument"), each under "v1/<project>/<course>/". The three single-page ones
// cancel every earlier routine of their own answer class before they send.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/reader/model/CDocumentData.h"
#include "app/service/model/PrjDataModel.h"
#include "app/service/model/SinglePageModel.h"
#include "app/service/offline/StudyTimeReportModel.h"

// The address record is kept per account and document, so a downloaded copy opens without the
// network: make a model, set `documentId`, `loadCache`, read `documentData`.
class GetDocumentUrlModel : public SinglePageModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> documentId;
    std::optional<std::string> documentTitle;
    // Why the addresses were asked for: handed to the observer in the finished routine's
    // parameters, never sent.
    bool isDownloadTaskRequest = false;
    bool isGetVideodDocumentRequest = false;
    std::optional<pf::fw::Dictionary> videoPlayInfo;
    std::shared_ptr<CDocumentData> documentData;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // Upper-case MD5 of "GetDocumentUrlModel&<account>&<document>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
    void clearCache() override;
};

class GetLastViewPageModel : public PrjDataModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> documentId;

    void load() override;
    void requestApi();
    std::shared_ptr<GetLastViewPageInfo> info() const;
};

// A reading report; what happens to one still on its way is `StudyTimeReportModel`'s.
class SaveDocumentStatModel : public StudyTimeReportModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> documentId;
    std::optional<std::int64_t> studySecond;
    std::optional<std::int64_t> currentPage;
    std::optional<std::int64_t> catalogId;  // kept, never sent
    std::optional<std::int64_t> unitId;     // kept, never sent
    std::optional<std::string> taskId;
    std::shared_ptr<CDocumentStatData> documentStatData;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;
};

class CDocumentSecondModel : public SinglePageModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> documentId;
    std::shared_ptr<CDocumentSecondData> SecondData;

    void load() override;
    void GetSecondInfo();
    void firstPage() override { GetSecondInfo(); }
    void onApiRoutine(ApiRoutine& routine) override;

    // Upper-case MD5 of "CDocumentSecondModel&<account>&<document>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
    void clearCache() override;
};
