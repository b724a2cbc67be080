#pragma once
// A reply of a topic or a comment on an article: the author's round picture, name, manager badge
// and time, the text folded to five lines behind "显示全文", and the like count in the top right
// corner. The row sends nothing itself: both taps go to the owner screen, which updates its
// records and reloads. Every reset rebuilds the look from the record, so a reused row keeps
// nothing of the previous one.
#include <memory>
#include <optional>
#include <string>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/model/DiscussRecords.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableViewCell.h"

class DiscussDetailReplyTableViewCell;

class DiscussDetailReplyTableViewCellDelegate {
public:
    virtual ~DiscussDetailReplyTableViewCellDelegate() = default;
    // "显示全文" was tapped.
    virtual void btnClick(DiscussDetailReplyTableViewCell& cell) = 0;
    virtual void diggBtnClick(DiscussDetailReplyTableViewCell& cell) = 0;
};

class DiscussDetailReplyTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "DiscussDetailReplyTableViewCell";
    static constexpr int kFoldLines = 5;
    static constexpr double kLineSpacing = 7;

    explicit DiscussDetailReplyTableViewCell(std::string reuseIdentifier = kIdentifier);
    std::string className() const override { return "DiscussDetailReplyTableViewCell"; }
    // Builds the row's views once the row is owned.
    static std::shared_ptr<DiscussDetailReplyTableViewCell> create();

    std::shared_ptr<ReplylistItem> item;
    std::shared_ptr<GetCommentItem> commentItem;
    bool isShowBtn = true;
    std::weak_ptr<DiscussDetailReplyTableViewCellDelegate> delegate;
    std::shared_ptr<pf::fw::CachingImageView> logoImage;
    std::optional<std::string> imageName;
    std::shared_ptr<pf::ui::Label> detailLabel;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<pf::ui::Label> userLabel;
    std::shared_ptr<pf::ui::View> wholeBtn;
    std::shared_ptr<pf::ui::ImageView> diggImgView;
    std::shared_ptr<pf::ui::Label> diggLabel;
    std::shared_ptr<pf::ui::Button> diggBtn;
    std::shared_ptr<pf::ui::ImageView> managerImgView;

    void setItem(std::shared_ptr<ReplylistItem> reply) { item = std::move(reply); }
    void setCommentItem(std::shared_ptr<GetCommentItem> comment) { commentItem = std::move(comment); }
    void setIsShowBtn(bool show) { isShowBtn = show; }
    void setDelegate(std::weak_ptr<DiscussDetailReplyTableViewCellDelegate> d) { delegate = std::move(d); }

    virtual void initSet();
    virtual void reset();

    // The rows' text label as both the row and the height calculator make it.
    static std::shared_ptr<pf::ui::RichTextLabel> makeTextLabel();

protected:
    struct Shown {
        std::optional<std::string> time, content, name, logo;
        std::int64_t diggs = 0;
        bool liked = false;
        bool manager = false;
    };
    Shown shown() const;

private:
    void buildWholeButton(double width);
    void placeLike(const Shown& values);
    void tapped(void (DiscussDetailReplyTableViewCellDelegate::*operation)(DiscussDetailReplyTableViewCell&));
};
