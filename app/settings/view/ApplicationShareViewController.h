#pragma once
// Application sharing ("应用分享"): the QR code another phone downloads the application with, on a
// grey page, and the share button that hands the download page, the project's title and the QR
// picture to the share sheet. The code of the account's last answer shows at once; the request
// goes out again at every appearance, and a tap on the picture retries.
#include <memory>

#include "app/screen/controller/BaseViewController.h"
#include "app/settings/model/ShareAppQRcodeModel.h"
#include "app/settings/share/SystemSocial.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"

class ApplicationShareViewController : public BaseViewController {
public:
    static constexpr const char* kScanText = "扫一扫直接下载";
    static constexpr const char* kRetryText = "点击屏幕,重新加载";

    ApplicationShareViewController();
    std::string className() const override { return "ApplicationShareViewController"; }

    std::shared_ptr<ShareAppQRcodeModel> qrcodeModel;
    std::shared_ptr<pf::ui::View> qrcodeView;
    std::shared_ptr<pf::fw::CachingImageView> qrcodeImageView;
    std::shared_ptr<pf::ui::Label> qrcodeLabel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void reloadQrcode();
    void onPrjApiRoutine(PrjApiRoutine& routine);

    // The share of tag 2: the sheet with the description below. Before any answer it shares the
    // project title alone.
    std::shared_ptr<SystemSocial> share();
    std::shared_ptr<DetailInfo> shareDescription() const;

private:
    void createViews();
    void freeData();
    bool qrPictureCached() const;
    void showScanCaption();
};
