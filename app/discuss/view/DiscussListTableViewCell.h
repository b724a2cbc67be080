#pragma once
// A topic row of the topic lists: the text in at most two lines (after the pinned mark's room for
// a pinned topic), an arrow, and under the text the author's round picture, name and manager mark
// on the left and the time, reply count and like count with its button on the right. The owner
// sets itself as delegate, sets `item` and calls reset; a tap on the like goes to the owner, and
// the row shows a new state only when the owner fills it again.
#include <memory>
#include <optional>
#include <string>

#include "app/discuss/model/DiscussRecords.h"
#include "app/discuss/view/DissListCellConfig.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableViewCell.h"

class DiscussListTableViewCell;

class DiscussListTableViewCellDelegate {
public:
    virtual ~DiscussListTableViewCellDelegate() = default;
    virtual void discussListTableViewCell_diggBtnClick(DiscussListTableViewCell& cell) = 0;
};

class DiscussListTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "DiscussListTableViewCell";

    DiscussListTableViewCell();
    std::string className() const override { return "DiscussListTableViewCell"; }

    // In the learner's published list: no separator left of the reply icon.
    bool fromMyPublic = false;
    std::shared_ptr<QuizItem> item;
    std::weak_ptr<DiscussListTableViewCellDelegate> delegate;
    std::optional<std::string> imageName;
    std::string str;
    DissListCellConfig cellConfig;
    void setItem(std::shared_ptr<QuizItem> topic) { item = std::move(topic); }
    void setFromMyPublic(bool mine) { fromMyPublic = mine; }

    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    std::shared_ptr<pf::fw::CachingImageView> logoImage;
    std::shared_ptr<pf::ui::ImageView> replyImgView;
    std::shared_ptr<pf::ui::ImageView> rightImageView;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<pf::ui::Label> diggLabel;
    std::shared_ptr<pf::ui::ImageView> diggImageView;
    std::shared_ptr<pf::ui::Button> diggBtn;
    std::shared_ptr<pf::ui::View> rightLine;
    std::shared_ptr<pf::ui::Label> replyLabel;
    std::shared_ptr<pf::ui::View> leftLine;
    std::shared_ptr<pf::ui::Label> timeLabel;
    std::shared_ptr<pf::ui::Label> userNameLabel;
    std::shared_ptr<pf::ui::ImageView> managerImgView;
    std::shared_ptr<pf::ui::ImageView> stickImgView;

    void reset();
    void rejustLabelSize();
    void isDigg(bool liked);
    void diggBtnClick();

    // "999+" from 1000 replies on.
    static std::string replyCountText(std::int64_t count);
    // The relative time of the last reply, or of the last change without one.
    static std::string timeText(const QuizItem& topic);

private:
    void placeCountsRow();
    void placeAuthor();
};
