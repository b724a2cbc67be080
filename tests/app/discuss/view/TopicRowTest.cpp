// The topic row filled from a record: one, two and three lines of text, a pinned topic's prefix,
// mark and height, reply counts below and from 1000, the time fallback, the manager mark, both
// like looks, the published list's missing separator and the placeholder avatar; the height
// calculator gives the laid-out row's height in every case.
#include <gtest/gtest.h>

#include "app/discuss/view/DiscussListTableViewCell.h"
#include "app/discuss/view/DiscussText.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Repeat.h"

using namespace discuss_test;

namespace {

using tc::test::repeat;

// A plain topic with three replies and four likes, changed just now. The last reply time, the like
// and the avatar address are left out, and tests add what they need.
std::shared_ptr<QuizItem> topic(const std::string& text) {
    auto item = std::make_shared<QuizItem>();
    item->Id = 1;
    item->Content = text;
    item->ReplyCount = 3;
    item->DiggCount = 4;
    item->UpdateTime = pf::formatDate(pf::currentDate(), "yyyy-MM-dd HH:mm:ss");
    item->User = std::make_shared<QuizUser>();
    item->User->UserName = "李";
    return item;
}

class TopicRow : public QAFixture {
protected:
    // Lays out a fresh row each time. Which list it is for and its topic must be set before
    // reset(), so a changed topic needs another call to fill().
    std::shared_ptr<DiscussListTableViewCell> fill(const std::shared_ptr<QuizItem>& item, bool mine = false) {
        auto cell = pf::ui::make<DiscussListTableViewCell>();
        cell->setFromMyPublic(mine);
        cell->setItem(item);
        cell->reset();
        return cell;
    }
    DissListCellConfig config;
};

// One text length and the lines it may show. The name becomes part of the test's name, so it must
// be unique and made of letters, digits and underscores.
struct Lines {
    const char* name;
    int characters;
    bool pinned;
    int shownLines;
};

class TopicRowLines : public TopicRow, public ::testing::WithParamInterface<Lines> {};

// Sixty characters would need four lines of 18 and show two. Seventeen fit on one line, but a
// pinned topic's prefix makes it about nineteen and a half, so they wrap.
TEST_P(TopicRowLines, AreAtMostTwoAndTheCalculatorAgreesWithTheRow) {
    auto item = topic(repeat("字", GetParam().characters));
    item->IsStick = GetParam().pinned ? 1 : 0;
    auto cell = fill(item);
    EXPECT_EQ(cell->contentLabel->visibleLines().size(), static_cast<std::size_t>(GetParam().shownLines));
    // The calculator works from the topic alone, without a row. It must give exactly the laid-out
    // height, or the list would cut rows off or leave gaps.
    EXPECT_EQ(config.getListCellheightWithItem(*item), cell->frame().size.height);
    // All but the text has a fixed height of 65.5, so only the number of lines makes one row
    // taller than another.
    EXPECT_EQ(cell->frame().size.height, cell->contentLabel->frame().size.height + 65.5);
    EXPECT_EQ(cell->logoImage->frame().origin.y, cell->contentLabel->frame().maxY() + 15);
    EXPECT_EQ(cell->stickImgView->hidden(), !GetParam().pinned);
}

// At 320 points a line holds 18 characters of 15 points; the prefix takes about two and a half.
INSTANTIATE_TEST_SUITE_P(, TopicRowLines,
                         ::testing::Values(Lines{"one", 6, false, 1}, Lines{"two", 25, false, 2},
                                           Lines{"three", 60, false, 2}, Lines{"pinned_one", 6, true, 1},
                                           Lines{"pinned_wraps", 17, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopicRow, APinnedTopicStartsAfterThePrefixBesideItsMark) {
    auto item = topic("置顶");
    item->IsStick = 1;
    auto cell = fill(item);
    EXPECT_EQ(cell->stickImgView->frame(), (pf::ui::Rect{15, 15, 35, 15}));
    EXPECT_EQ(cell->contentLabel->text(), cell->str + "置顶");
    EXPECT_FALSE(cell->str.empty());
    // The prefix keeps the space for the mark, which is 35 wide. At 36 or more the first character
    // starts clear of it; a narrower prefix would let the two overlap.
    EXPECT_GE(pf::ui::TextMetrics::sizeOf(cell->str, pf::ui::Font::systemFont(15), {1000, 40}).width, 36);
}

TEST_F(TopicRow, RepliesTimeAndAuthorMarks) {
    auto item = topic("话题");
    item->ReplyCount = 999;
    // An empty last reply time counts as none, so the row shows the time of the last change, which
    // topic() set to now.
    item->LastReplyTime = "";
    item->User->IsManager = 1;
    auto cell = fill(item);
    EXPECT_EQ(cell->replyLabel->text(), "999");
    EXPECT_EQ(cell->timeLabel->text(), "刚刚");  // the last change, without a last reply
    EXPECT_FALSE(cell->managerImgView->hidden());
    EXPECT_EQ(cell->managerImgView->frame().origin.x, cell->userNameLabel->frame().maxX() + 5);
    EXPECT_EQ(cell->userNameLabel->frame().origin.x, cell->logoImage->frame().maxX() + 5);

    // The first count that is cut short: 999 is still shown in full, 1000 becomes "999+". The old
    // reply time shows its date without the hour.
    item->ReplyCount = 1000;
    item->LastReplyTime = "2020-03-04 05:06:07";
    item->User->IsManager = 0;
    cell = fill(item);
    EXPECT_EQ(cell->replyLabel->text(), "999+");
    EXPECT_EQ(cell->timeLabel->text(), "2020-03-04");
    EXPECT_TRUE(cell->managerImgView->hidden());
}

TEST_F(TopicRow, BothLikeLooksThePublishedListsSeparatorAndThePlaceholderAvatar) {
    auto item = topic("话题");
    item->IsDigg = 1;
    auto cell = fill(item);
    EXPECT_EQ(cell->diggLabel->textColor, pf::ui::Color::rgb255(226, 62, 43));
    EXPECT_EQ(cell->diggImageView->image(), pf::ui::Image::named("discuss_diggClick.png"));
    // The count ends 15 from the right edge, and the button begins where the picture does, so a
    // tap on the picture also likes.
    EXPECT_EQ(cell->diggLabel->frame().maxX(), pf::ui::mainScreenBounds().size.width - 15);
    EXPECT_EQ(cell->diggBtn->frame().origin.x, cell->diggImageView->frame().origin.x);
    // Without an avatar address the row still gives the picture one, "1", which leaves the
    // placeholder showing.
    EXPECT_EQ(cell->logoImage->address(), std::optional<std::string>("1"));
    EXPECT_FALSE(cell->leftLine->hidden());

    item->IsDigg = 0;
    item->User->UserLogo = "http://server/head.png";
    // Filled as a row of the learner's own published list, which has no separator.
    cell = fill(item, true);
    EXPECT_EQ(cell->diggLabel->textColor, pf::ui::Color::hex(0x777777));
    EXPECT_EQ(cell->diggImageView->image(), pf::ui::Image::named("discuss_digg.png"));
    EXPECT_EQ(cell->logoImage->address(), std::optional<std::string>("http://server/head.png"));
    EXPECT_TRUE(cell->leftLine->hidden());
}

TEST_F(TopicRow, LearnersTextKeepsItsLineBreaksOnly) {
    // Line breaks in either case and plain newlines all become the same tag. Any other opening
    // bracket turns into its full-width form, so the tag after it is shown as text and has no
    // effect; closing brackets stay.
    EXPECT_EQ(discuss::learnerMarkup("一<br>二<BR/>三\n<font color='#ff0000'>红</font><a href=x>链</a>"),
              "一<br>二<br>三\n＜font color='#ff0000'>红＜/font>＜a href=x>链＜/a>");
    auto cell = fill(topic("<font size=40>大</font>"));
    // A font tag that still worked would give its run a size. One run without a size shows that
    // the learner's tag was taken as plain text.
    EXPECT_EQ(cell->contentLabel->runs().size(), 1u);
    EXPECT_FALSE(cell->contentLabel->runs().front().size);
}

}  // namespace
