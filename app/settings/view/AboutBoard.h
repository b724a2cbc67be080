#pragma once
// The about page ("关于"): on a light grey page the project's logo, title and version, and at the
// bottom a rich-text line whose links open outside the application (for builds whose bundle
// identifier names no project), then the copyright. Built once for the board's life; it sends
// no request.
#include <memory>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextView.h"

class AboutBoard : public BaseViewController, public pf::ui::RichTextLabelDelegate {
public:
    std::string className() const override { return "AboutBoard"; }

    std::shared_ptr<pf::ui::View> container;
    std::shared_ptr<pf::ui::ImageView> _logo1;
    std::shared_ptr<pf::ui::Label> nameLabel;
    std::shared_ptr<pf::ui::Label> versionLabel;
    std::shared_ptr<pf::ui::RichTextLabel> urlLabel;
    std::shared_ptr<pf::ui::Label> copyrightLabel;
    std::shared_ptr<pf::ui::TextView> textViewComment;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel& label, const std::string& address) override;

    // "Version v<bundle version> for iPhone".
    static std::string versionText();

private:
    void createViews();
};
