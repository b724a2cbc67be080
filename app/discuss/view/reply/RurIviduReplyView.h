#pragma once
// The party-affairs and hometown article bar: the comment field and a comment-count button
// ("0评论") that the bar controller wires to open the comment list.
#include "app/discuss/view/reply/ReplyView.h"

class RurIviduReplyView : public ReplyView {
public:
    using ReplyView::ReplyView;
    std::string className() const override { return "RurIviduReplyView"; }

    static std::shared_ptr<RurIviduReplyView> createSelf(pf::ui::View& parent) { return place<RurIviduReplyView>(parent); }

    std::shared_ptr<pf::ui::Button> replyBtn;

    void addsubViews() override;
    void addReplyBtn();
};
