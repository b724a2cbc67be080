#pragma once
// One share through the system share sheet: the description's text, page address and first
// picture become the sheet's items, and copy link and open in the browser its own activities.
// The caller makes one, fills `info`, calls showSocialShare once and may let it go: the sheet
// and its activities keep what they need.
//
// The picture is fetched through the image cache before the sheet opens; the sheet is presented
// when the picture has come or failed (a cached one at once), so the main loop never waits on
// the network. A description without a page address that reads as one offers the other items.
#include <memory>

#include "app/article/model/DetailInfo.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/ViewController.h"

class SystemSocial : public std::enable_shared_from_this<SystemSocial> {
public:
    // The screen is not kept alive by the share: it outlives the call.
    static std::shared_ptr<SystemSocial> initWithViewController(const std::shared_ptr<pf::ui::ViewController>& screen);

    std::shared_ptr<DetailInfo> info = std::make_shared<DetailInfo>();
    bool fromSetting = false;

    void showSocialShare();

    // The picture's address for `info`: the first photo, else (not from the settings) the cover.
    std::optional<std::string> imageAddress() const;
    // The text and the URL items, with the picture after them when there is one.
    std::vector<pf::ui::ActivityItem> activityItems(const std::shared_ptr<pf::ui::Image>& picture) const;

private:
    void present(const std::shared_ptr<pf::ui::Image>& picture);

    std::weak_ptr<pf::ui::ViewController> viewController_;
};
