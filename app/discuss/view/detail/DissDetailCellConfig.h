#pragma once
// The heights of both reply rows from the record alone, with one measuring label made like the
// rows' text label, so the table can ask before any row exists.
#include <memory>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/model/DiscussRecords.h"
#include "platform/ui/RichTextLabel.h"

class DissDetailCellConfig {
public:
    DissDetailCellConfig();

    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;

    double getReplyheightWithItem(const ReplylistItem* item, bool showBtn);
    double getReplyheightWithItem(const GetCommentItem* item, bool showBtn);
    double getReplyToReplyheightWithItem(const ReplylistItem* item, bool showBtn);
    double getReplyToReplyheightWithItem(const GetCommentItem* item, bool showBtn);

private:
    // Folded: the five lines' height plus `folded`; else the whole text's plus `whole`.
    double height(const std::optional<std::string>& content, bool showBtn, double folded, double whole);
};
