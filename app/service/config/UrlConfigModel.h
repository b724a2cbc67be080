#pragma once
// The request that would fetch the account options from the server and merge them into the
// stored URL configuration. Its request operation sends nothing, so the merge runs only when an
// answer is handed to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/service/config/UrlConfigRecords.h"

class UrlConfigModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::shared_ptr<CCountInfo> cUrlConfig;
    std::optional<std::int64_t> projectId;
    std::optional<std::string> k;

    void load() override;
    // The launch screen calls it when the network is reachable; no request is defined for it.
    void firstPage() override {}
    void onApiRoutine(ApiRoutine& routine) override;
    // Writes the options of `cUrlConfig` into the stored "URLConfigDiction" (fields the answer
    // lacks are skipped) and flushes. The shared UrlConfig changes only at its next load.
    void saveUrlConfig();
};
