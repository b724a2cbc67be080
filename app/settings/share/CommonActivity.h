#pragma once
// The base of the share sheet's own activities: an action that performs with any text, URL or
// image and keeps the last item of each kind it was prepared with.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Activity.h"

class CommonActivity : public pf::ui::Activity {
public:
    pf::ui::ActivityCategory activityCategory() const override { return pf::ui::ActivityCategory::Action; }
    bool canPerformWithActivityItems(const std::vector<pf::ui::ActivityItem>& items) const override;
    void prepareWithActivityItems(const std::vector<pf::ui::ActivityItem>& items) override;

    // The URL's absolute text, the text and the image of the last preparation.
    std::optional<std::string> url;
    std::optional<std::string> title;
    std::shared_ptr<pf::ui::Image> image;
};

// "复制链接": the link goes to the general pasteboard.
class CopyLinkActivity : public CommonActivity {
public:
    static constexpr const char* kCopied = "复制链接成功";
    static constexpr const char* kNotCopied = "复制链接失败";

    std::string activityType() const override { return "CopyLinkActivity"; }
    std::string activityTitle() const override { return "复制链接"; }
    std::shared_ptr<pf::ui::Image> activityImage() const override;
    void performActivity() override;
};

// "浏览器打开": the link opens outside the application, a web address only.
class ChromeActivity : public CommonActivity {
public:
    std::string activityType() const override { return "ChromeActivity"; }
    std::string activityTitle() const override { return "浏览器打开"; }
    std::shared_ptr<pf::ui::Image> activityImage() const override;
    void performActivity() override;

    // http or https, in any case.
    static bool isWebAddress(const std::optional<std::string>& address);
};
