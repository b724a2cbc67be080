#pragma once
// The month's sign-in record ("v1/<project>/user/getcheckdates"). Sending it is the day's
// sign-in: the server records the day and answers the month. The stored copy, one per account
// for every project, counts only in the month it arrived.
#include <memory>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/signin/model/GetcheckdatesInfo.h"

class GetcheckdatesModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();
    static constexpr const char* kSource = "model/Sigin/GetcheckdatesModel";
    static constexpr std::int64_t kTerminalType = 2;

    std::shared_ptr<GetcheckdatesInfo> checkdatesInfo;

    void load() override;
    // At most one request outstanding: an earlier one still under way is cancelled.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "GetcheckdatesModel&<account>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
};
