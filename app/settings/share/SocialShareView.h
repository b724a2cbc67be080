#pragma once
// A share panel for the individual platforms: over the dimmed screen a body slides up from the
// bottom of the key window with "分享到" and up to seven targets (chat friends and timeline,
// microblog, QQ friends and zone, copy link, browser), those whose client is installed or
// configured packed into the first slots, and a cancel bar under it. A target sends the
// description through the share and open-platform clients and the panel slides away; so do a
// tap outside the body and "取消". No screen presents it yet: live shares use the share sheet.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/DetailInfo.h"
#include "app/settings/share/TmpRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SocialShareView : public pf::ui::View {
public:
    static constexpr double kBodyHeight = 274;
    static constexpr double kCancelHeight = 44;
    static constexpr double kSlideSeconds = 0.38;
    static constexpr int kFirstTag = 101;
    static constexpr int kTargetCount = 7;
    static constexpr const char* kNoWeChat = "您尚未安装微信";
    static constexpr const char* kNoQQ = "您尚未安装QQ";

    static std::shared_ptr<SocialShareView> init();
    std::string className() const override { return "SocialShareView"; }

    std::shared_ptr<DetailInfo> info;

    void showSocialShare();
    void hideSocialShare();
    void socialShareBtnDeal(int tag);

    // The texts sent: "#<hometown>#"; the summary "%@ %@" of topic and content, cut to 136
    // characters from 140 on, always with "..."; the microblog text with its page address.
    static std::string topic();
    std::string summary() const;
    std::string weiboText() const;
    std::optional<std::string> imageAddress() const;
    // Whether the target of the tag is offered now.
    static bool isTargetShown(int tag);

    const std::shared_ptr<pf::ui::View>& body() const { return body_; }
    const std::shared_ptr<pf::ui::View>& cancelBar() const { return cancelBar_; }
    // The target buttons by tag order (101 first) and their captions.
    const std::vector<std::shared_ptr<pf::ui::Button>>& targetButtons() const { return buttons_; }
    const std::vector<TmpRect>& slots() const { return slots_; }
    double gap() const { return gap_; }

private:
    void initSocialShareView();
    void showUPdate();
    void placeCell(std::size_t target, std::size_t slot);
    void viewTapGr(pf::ui::Point location);
    void shareLink(int tag, const std::string& text);
    void sendWeibo();
    void sendQQNews();
    void copyLink();

    std::shared_ptr<pf::ui::View> body_;
    std::shared_ptr<pf::ui::View> cancelBar_;
    std::vector<std::shared_ptr<pf::ui::Button>> buttons_;
    std::vector<std::shared_ptr<pf::ui::Label>> captions_;
    std::vector<TmpRect> slots_;
    double gap_ = 0;
    bool hiding_ = false;
};
