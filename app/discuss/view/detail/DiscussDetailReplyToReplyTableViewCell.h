#pragma once
// The reply row for a reply or comment that answers a named user: "回复：" and that user's name on
// a line of their own above the text.
#include "app/discuss/view/detail/DiscussDetailReplyTableViewCell.h"

class DiscussDetailReplyToReplyTableViewCell : public DiscussDetailReplyTableViewCell {
public:
    static constexpr const char* kIdentifier = "DiscussDetailReplyToReplyTableViewCell";

    DiscussDetailReplyToReplyTableViewCell() : DiscussDetailReplyTableViewCell(kIdentifier) {}
    std::string className() const override { return "DiscussDetailReplyToReplyTableViewCell"; }
    static std::shared_ptr<DiscussDetailReplyToReplyTableViewCell> create();

    std::shared_ptr<pf::ui::Label> replyLabel;
    std::shared_ptr<pf::ui::Label> replyName;

    void initSet() override;
    void reset() override;
};
