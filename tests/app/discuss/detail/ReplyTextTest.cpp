// What a reply's text becomes on screen: learner markup reduced to line breaks, and the fold of
// the reply rows at exactly five lines with both heights matching the height calculator's.
#include <gtest/gtest.h>

#include "app/discuss/view/DiscussText.h"
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"
#include "app/discuss/view/detail/DissDetailCellConfig.h"
#include "tests/app/screen/ScreenFixture.h"

namespace {

// typed is the text as a learner entered it; shown is the exact string learnerMarkup must return
// for it.
struct Markup {
    const char* typed;
    const char* shown;
};
class LearnerMarkup : public ::testing::TestWithParam<Markup> {};

// The result is parsed as well as compared, since the label decides what counts as markup: no run
// may come out as a link or with its own size or colour.
TEST_P(LearnerMarkup, OnlyLineBreaksStayMarkup) {
    EXPECT_EQ(discuss::learnerMarkup(GetParam().typed), GetParam().shown);
    const auto runs = pf::ui::RichTextLabel::parse(discuss::learnerMarkup(GetParam().typed));
    for (const auto& run : runs) {
        EXPECT_FALSE(run.link);
        EXPECT_FALSE(run.size);
        EXPECT_FALSE(run.color);
    }
}

// Every spelling of a line break becomes <br>. Any other < turns into the full-width ＜ while >
// stays, so "1 < 2 and 3 > 2" changes in one place. "<br" without its closing bracket is no tag
// and is escaped too.
INSTANTIATE_TEST_SUITE_P(Texts, LearnerMarkup,
                         ::testing::Values(Markup{"一<br>二<BR/>三<br />四", "一<br>二<br>三<br>四"},
                                           Markup{"<font size=40 color='#ff0000'>大</font>", "＜font size=40 color='#ff0000'>大＜/font>"},
                                           Markup{"<a href=http://x>点我</a>", "＜a href=http://x>点我＜/a>"},
                                           Markup{"1 < 2 and 3 > 2", "1 ＜ 2 and 3 > 2"}, Markup{"<br", "＜br"}));

class ReplyFold : public tc::test::ScreenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ReplyFold, FoldsFromFiveLinesAndHeightsMatchTheCalculator) {
    const int lines = GetParam();
    std::string text = "第1行";
    // Each <br> starts a new line, so lines = 5 gives four breaks and five short lines.
    for (int i = 2; i <= lines; ++i) text += "<br>第" + std::to_string(i) + "行";
    auto reply = std::make_shared<ReplylistItem>();
    reply->Content = text;
    DissDetailCellConfig config;
    for (bool showBtn : {true, false}) {
        auto plain = DiscussDetailReplyTableViewCell::create();
        plain->setItem(reply);
        plain->setIsShowBtn(showBtn);
        plain->reset();
        // The fold needs both the flag and five lines: with showBtn false even seven lines stay
        // open.
        const bool folded = showBtn && lines >= 5;
        EXPECT_EQ(!plain->wholeBtn->hidden(), folded) << lines << showBtn;
        EXPECT_DOUBLE_EQ(config.getReplyheightWithItem(reply.get(), showBtn), plain->line->frame().maxY())
            << lines << showBtn;
        auto answer = DiscussDetailReplyToReplyTableViewCell::create();
        answer->setItem(reply);
        answer->setIsShowBtn(showBtn);
        answer->reset();
        // The folded answer row ends at its separator; the unfolded one leaves 10 below it.
        EXPECT_DOUBLE_EQ(config.getReplyToReplyheightWithItem(reply.get(), showBtn),
                         answer->line->frame().maxY() + (folded ? 0 : 10))
            << lines << showBtn;
    }
}

// 4 and 5 sit on either side of the fold's threshold; 7 lies well past it.
INSTANTIATE_TEST_SUITE_P(Lines, ReplyFold, ::testing::Values(4, 5, 7));

}  // namespace
