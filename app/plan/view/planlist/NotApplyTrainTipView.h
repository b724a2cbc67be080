#pragma once
// The tip that no training is in progress, with a link "点击这里" to the learner's training page.
// No screen places it yet, and its link leads nowhere. Layouts make it through the same constructor.
#include <memory>
#include <string>

#include "platform/ui/RichTextLabel.h"
#include "platform/ui/View.h"

class NotApplyTrainTipView : public pf::ui::View,
                             public pf::ui::RichTextLabelDelegate {
public:
    explicit NotApplyTrainTipView(pf::ui::Rect frame = {});
    std::string className() const override { return "NotApplyTrainTipView"; }

    std::shared_ptr<pf::ui::RichTextLabel> labelTip;

    void initUI();
    void richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel&, const std::string&) override {}
    // The label's delegate is set once the view is owned, which construction is not yet.
    void didMoveToSuperview() override;
};
