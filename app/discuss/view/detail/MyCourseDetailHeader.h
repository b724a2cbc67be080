#pragma once
// The topic detail's table header: the course strip of a course topic, the text with the sticky
// mark, the like pill with the author's picture, name, manager badge and time, the likers' line
// (cut to what fits, unfolding once to all of them or the first 50) and the reply count. It
// measures its own height; the screen rebuilds it for every topic answer.
#include <memory>
#include <string>
#include <vector>

#include "app/discuss/model/DiscussRecords.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

class MyCourseDetailHeader;

class MyCourseDetailHeaderDelegate {
public:
    virtual ~MyCourseDetailHeaderDelegate() = default;
    // The header changed its height.
    virtual void usersBtnClickWithMyCourseDetailHeader(MyCourseDetailHeader& header) = 0;
    virtual void diggBtnClickWithMyCourseDetailHeader(MyCourseDetailHeader& header) = 0;
};

class MyCourseDetailHeader : public pf::ui::View {
public:
    static constexpr int kMaxShownLikers = 50;
    static constexpr double kStripHeight = 35.5;

    explicit MyCourseDetailHeader(pf::ui::Rect frame = {});
    std::string className() const override { return "MyCourseDetailHeader"; }
    static std::shared_ptr<MyCourseDetailHeader> initWithQuizItem(std::shared_ptr<QuizgetItem> item);

    std::weak_ptr<MyCourseDetailHeaderDelegate> delegate;
    std::shared_ptr<QuizgetItem> quizeItem;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    std::shared_ptr<pf::fw::CachingImageView> logoImageView;
    std::shared_ptr<pf::ui::ImageView> replyImgView;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<pf::ui::View> courseView;
    std::shared_ptr<pf::ui::Label> courseLabel;
    std::string str;
    std::shared_ptr<pf::ui::ImageView> stickImgView;
    std::shared_ptr<pf::ui::View> diggBgView;
    std::shared_ptr<pf::ui::ImageView> diggImageView;
    std::shared_ptr<pf::ui::Label> diggLabel;
    std::shared_ptr<pf::ui::Label> diggCountLabel;
    std::shared_ptr<pf::ui::Button> diggBtn;
    std::shared_ptr<pf::ui::Label> timeLabel;
    std::shared_ptr<pf::ui::ImageView> managerImgView;
    std::shared_ptr<pf::ui::Label> userNameLabel;
    std::shared_ptr<pf::ui::Label> diggDetailLabel;
    std::shared_ptr<pf::ui::ImageView> diggDetailImageView;
    bool isExtend = false;
    std::shared_ptr<pf::ui::ImageView> showAllUsersImgView;
    std::shared_ptr<pf::ui::Label> replyLabel;
    std::shared_ptr<pf::ui::Button> userBtn;

    void setNullStr();
    void addAllView();
    void reset();
    void isDigg(bool liked);
    void diggBtnClick();
    void userBtnClick();
    std::string getStringWithArray(const std::vector<std::string>& names);
    static std::string returnCompontString(const std::vector<std::string>& names, std::size_t totalCount);
    bool cutWidth(const std::string& text) const;
    int getContentHeight() const;

    // The likers' names in the server's order.
    std::vector<std::string> likers() const;
    // "999+" from 1000 on.
    static std::string replyCountText(std::int64_t count);

private:
    void addCourseStrip(double width);
    void addDiggPill();
    void placeBelowLikers();
};
