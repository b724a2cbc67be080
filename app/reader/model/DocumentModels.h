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
#include <vector>

#include "app/reader/model/CDocumentData.h"
#include "app/service/model/PrjDataModel.h"
#include "app/service/model/SinglePageModel.h"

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

// A report still on its way is not cancelled by the next one: each carries its own seconds. A
// report cancelled before its answer (its screen went away) waits in the offline queue as study
// time. A failed one is the reader's to queue.
class SaveDocumentStatModel : public SinglePageModel {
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
    // The reports still on their way go to the offline queue before the model lets them go.
    void unload() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

private:
    void queue(const ApiRoutine& routine);

    std::vector<std::weak_ptr<ApiRoutine>> sent_;
    bool unloading_ = false;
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
