#pragma once
// The QR code that downloads the application ("v1/<project>/common/qrcode"), and the page it
// leads to. The last answer is kept per account, so the code shows at once on the next visit;
// loading the stored answer replays nothing to the observer.
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/settings/model/QRcodeEntity.h"

class ShareAppQRcodeModel : public PrjDataModel {
public:
    std::optional<std::string> qrcodeSrc;
    std::optional<std::string> shareUrl;

    void load() override;
    // "url" goes only when given and not empty.
    void getQRcode(const std::optional<std::string>& url);
    void onPrjApiRoutine(PrjApiRoutine& routine) override;

    // MD5 (upper-case hex) of "<model class>&<account>".
    std::string getCacheKey() const override;
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;

private:
    void takeFirstRecord();
};
