// The party-affairs article view in its page, read as a person reads it: the tags per row on a
// small and a middle screen, the rich text's replacements written back, the pictures (addresses,
// sizes, the reader's photos, index and titles), the layout without pictures and its height,
// links opened only for web addresses, and missing texts left empty.
#include <gtest/gtest.h>

#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/party/RurIviduArticleDetailView.h"
#include "platform/foundation/Device.h"
#include "platform/framework/CachingImageView.h"
#include "platform/framework/ImageCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/party/PartyTestSupport.h"
#include "tests/support/Shots.h"

using namespace party_test;
using View = RurIviduArticleDetailView;

namespace {

constexpr const char* kDetail = "rurividu/detail";

// Looks at direct children only, in the order they were added, so the tests can address them by
// index. The cast also takes subclasses of T.
template <class T>
std::vector<std::shared_ptr<T>> childrenOf(const pf::ui::View& parent) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& child : parent.subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
    return out;
}

// The tag buttons: the buttons that take no touches.
std::vector<std::shared_ptr<pf::ui::Button>> tagsOf(const View& view) {
    std::vector<std::shared_ptr<pf::ui::Button>> out;
    for (const auto& button : childrenOf<pf::ui::Button>(view))
        if (!button->userInteractionEnabled) out.push_back(button);
    return out;
}

// The other half of tagsOf: the buttons that do take touches, which lie over the pictures. They
// come in the order they were added, and the picture test relies on that when it pairs button i
// with picture i.
std::vector<std::shared_ptr<pf::ui::Button>> pictureButtonsOf(const View& view) {
    std::vector<std::shared_ptr<pf::ui::Button>> out;
    for (const auto& button : childrenOf<pf::ui::Button>(view))
        if (button->userInteractionEnabled) out.push_back(button);
    return out;
}

// The one-point lines, top to bottom.
std::vector<double> linesOf(const View& view) {
    std::vector<double> out;
    // The exact class name keeps out labels and buttons that happen to be one point high. Nothing
    // is sorted here: the order is the one in which the view added its lines, so front() is the
    // top line only as long as the view builds from top to bottom.
    for (const auto& child : view.subviews())
        if (child->className() == "View" && child->frame().size.height == 1) out.push_back(child->frame().origin.y);
    return out;
}

std::shared_ptr<pf::ui::Label> labelWith(const View& view, const std::string& prefix) {
    // rfind with position 0 can match only at the start, so this is a prefix test. The first
    // matching label wins, and null comes back when there is none.
    for (const auto& label : childrenOf<pf::ui::Label>(view))
        if (label->text().rfind(prefix, 0) == 0) return label;
    return nullptr;
}

Value detailWith(int tags, pf::ValueList pictures, const std::string& rich) {
    // Starts from the complete party record and overwrites just the three fields these tests vary.
    // Tag ids and titles count from 1, so two tags are \"类型1\" and \"类型2\"; with 0 the list is
    // present but empty.
    Value detail = detailJson(31, "支部季度组织生活会", 0);
    pf::ValueList types;
    for (int i = 0; i < tags; ++i) types.push_back(typeJson(i + 1, "类型" + std::to_string(i + 1)));
    detail.set("Types", Value(types));
    detail.set("ImgUrls", Value(std::move(pictures)));
    detail.set("RichTextContent", Value(rich));
    return detail;
}

class PartyArticleViewTest : public PartyFixture {
protected:
    std::shared_ptr<RurIviduDetailViewController> open(const Value& detail) {
        // The answer must be registered before the screen is shown, because showing the page sends
        // the request. The id set below matches the 31 of the record.
        stub->on("POST", path(kDetail), StubAnswer::envelope(detail));
        auto screen = pf::fw::makeBoard<RurIviduDetailViewController>();
        screen->setArticleId(31);
        show(screen, 0.6);
        return screen;
    }
};

// Tags are 56 wide and step by 61, and a row takes another tag as long as its left edge is inside
// the screen. At 320 the sixth would start at 15 + 5 * 61 = 320, so it wraps. At 375 the same 320
// is still inside, so the sixth stays although its right edge reaches 376.
TEST_F(PartyArticleViewTest, TagsStandFiveOrSixToARowByTheirLeftEdge) {
    struct Case {
        double width;
        std::vector<double> lefts;  // of the first row
        double secondRowLeft;
    };
    for (const auto& c : {Case{320, {15, 76, 137, 198, 259}, 15}, Case{375, {15, 76, 137, 198, 259, 320}, 15}}) {
        // The width has to be in place before the page opens, since the tags are laid out for the
        // screen of that moment. Seven tags give a second row at both widths: five and two, or six
        // and one.
        pf::Device::current().setScreen(c.width, 667, 2);
        auto screen = open(detailWith(7, {}, ""));
        const auto tags = tagsOf(*screen->detailView);
        ASSERT_EQ(tags.size(), 7u) << c.width;
        const double y0 = tags[0]->frame().origin.y;
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            EXPECT_EQ(tags[i]->frame().origin.x, c.lefts[i]) << c.width << " tag " << i;
            EXPECT_EQ(tags[i]->frame().origin.y, y0);
        }
        // The index after the last expected left edge is the first tag of the second row: tag 5 at
        // 320, tag 6 at 375. It starts again at 15 and 19 points lower, which is the 14 of the tag
        // and a gap of 5.
        const auto& wrapped = tags[c.lefts.size()];
        EXPECT_EQ(wrapped->frame().origin.x, c.secondRowLeft);
        EXPECT_EQ(wrapped->frame().origin.y, y0 + 19) << c.width;
        EXPECT_EQ(tags[0]->frame().size, (pf::ui::Size{56, 14}));
        EXPECT_EQ(tags[0]->currentTitle(), "类型1");
        // The first line stands one tag row and 15 points under the last row.
        EXPECT_EQ(linesOf(*screen->detailView).front(), y0 + 19 + 14 + 15);
    }
}

TEST_F(PartyArticleViewTest, TheRichTextIsWrittenBackWithSpacesAndBreaks) {
    // The text holds one of each replaced piece: a non-breaking space entity, which becomes a
    // plain space, and a newline, which becomes a break tag.
    auto screen = open(detailWith(1, {}, "<p>第一段&nbsp;内容</p>\n<p>第二段</p>"));
    const std::string replaced = "<p>第一段 内容</p><br/><p>第二段</p>";
    ASSERT_TRUE(screen->detailView->info);
    // The replaced text is stored in the record itself and not just in the label, so whoever uses
    // the record later gets the changed text.
    EXPECT_EQ(screen->detailView->info->RichTextContent, replaced);
    ASSERT_TRUE(screen->detailView->contentLabel);
    EXPECT_GT(screen->detailView->contentLabel->frame().size.height, 0);
    // A second view built from the same record shows the same text.
    auto again = View::initWithFrame({0, 0, 320, 400});
    // This view receives a record that was already rewritten. Neither the entity nor the newline
    // is left in it, so a second pass must change nothing and the label must get the same frame.
    again->initUIWithInfo(screen->detailView->info);
    EXPECT_EQ(again->info->RichTextContent, replaced);
    EXPECT_EQ(again->contentLabel->frame(), screen->detailView->contentLabel->frame());
}

TEST_F(PartyArticleViewTest, PicturesLoadConvertedAndTheReaderGetsThePlainAddresses) {
    pf::Device::current().setScreen(320, 568, 2);
    auto stored = pf::ui::Image::blank({200, 100}, 1);
    // The cache key is the converted address, the one the view loads, and not the address in the
    // record. The second picture therefore has its real size of 200 by 100 without a download.
    pf::fw::ImageCache::shared().storeImage(stored, "http://img/b.png!f280x0.jpg");
    auto screen = open(detailWith(1, {Value("http://img/a.png"), Value("http://img/b.png"), Value("http://img/c.png")}, "<p>正文</p>"));
    auto& view = *screen->detailView;
    const auto pictures = childrenOf<pf::fw::CachingImageView>(view);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0]->address(), "http://img/a.png!f280x0.jpg");
    EXPECT_EQ(pictures[1]->frame().size, (pf::ui::Size{200, 100}));
    // 160 is the middle of the 320-point screen, so the 200-point picture runs from 60 to 260.
    EXPECT_EQ(pictures[1]->frame().midX(), 160);
    EXPECT_EQ(pictures[1]->frame().origin.y, pictures[0]->frame().maxY() + 5);
    const auto buttons = pictureButtonsOf(view);
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each button covers its picture exactly, and its tag is the picture's index. If the two
        // lists got out of step, a tap would open the reader at another picture.
        EXPECT_EQ(buttons[i]->frame(), pictures[i]->frame());
        EXPECT_EQ(buttons[i]->tag, static_cast<int>(i));
    }
    ASSERT_EQ(view.photos.size(), 3u);
    // The reader's photos keep the address as the record gave it, without the suffix used for the
    // pictures in the page.
    EXPECT_EQ(view.photos[1]->address(), "http://img/b.png");
    tc::test::shot(*window, "party_article_view");

    // The learner scrolls to the second picture and taps it.
    view.setContentOffset({0, std::max(0.0, buttons[1]->frame().origin.y - 100)});
    pf::ui::tap(*buttons[1]);
    settle(0.6);
    auto reader = std::dynamic_pointer_cast<ImageGroupReader>(nav->topViewController());
    ASSERT_TRUE(reader);
    // The view keeps the reader it pushed, and the calls below pass that same object back to the
    // view as its data source.
    EXPECT_EQ(reader, view.browser);
    EXPECT_EQ(reader->currentIndex(), 1u);
    EXPECT_TRUE(reader->displayActionButton);
    EXPECT_EQ(view.numberOfPhotosInPhotoBrowser(*reader), 3u);
    // Titles count from 1 while indexes count from 0, so index 1 of three photos reads \"2/3\".
    EXPECT_EQ(view.photoBrowser_titleForPhotoAtIndex(*reader, 1), "2/3");
    EXPECT_EQ(view.photoBrowser_photoAtIndex(*reader, 2), view.photos[2]);
    // With three photos, index 3 is one past the end and must give null instead of reading outside
    // the list.
    EXPECT_FALSE(view.photoBrowser_photoAtIndex(*reader, 3));
}

TEST_F(PartyArticleViewTest, WithoutPicturesTheFooterFollowsTheTextAndTheHeightEndsIt) {
    auto screen = open(detailWith(2, {}, "<p>正文</p>"));
    auto& view = *screen->detailView;
    const auto& label = *view.contentLabel;
    // The footer is measured from 8 points above the label's bottom. With a label ending at 200, y
    // is 192, the second line stands at 222, the third at 254 and the height is 296.
    const double y = label.frame().maxY() - 8;
    const auto lines = linesOf(view);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], y + 30);
    EXPECT_EQ(lines[2], lines[1] + 32);
    EXPECT_EQ(view.myHeight, lines[2] + 42);
    EXPECT_EQ(view.contentSize().height, view.myHeight);
    auto time = labelWith(view, "会议时间：");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->text(), "会议时间：2026-12-03 09:30");
    // The lines around the time row are 32 apart, so 16 under the upper one is the row's middle.
    EXPECT_EQ(time->frame().midY(), lines[1] + 16);
    EXPECT_TRUE(pictureButtonsOf(view).empty());
    EXPECT_TRUE(view.photos.empty());
}

TEST_F(PartyArticleViewTest, MissingTextsStayEmptyNeverNull) {
    auto view = View::initWithFrame({0, 64, 320, 400});
    // A record with nothing filled in, handed straight to a view without page or request.
    view->initUIWithInfo(std::make_shared<RurIviduDetailUnit>());
    EXPECT_EQ(labelWith(*view, "会议时间：")->text(), "会议时间：");
    for (const auto& label : childrenOf<pf::ui::Label>(*view)) EXPECT_EQ(label->text().find("null"), std::string::npos);
    // Without rich text no content label is made at all, yet the three lines below are still
    // drawn.
    EXPECT_FALSE(view->contentLabel);
    EXPECT_EQ(linesOf(*view).size(), 3u);
    // One tag row stays reserved: the first line at 20 + 10 + 14 + 15.
    EXPECT_EQ(linesOf(*view).front(), 59);
    EXPECT_GT(view->myHeight, 0);
}

TEST_F(PartyArticleViewTest, OnlyWebLinksOfTheTextOpen) {
    auto screen = open(detailWith(1, {}, "<p><a href='http://a.cn/x'>专栏</a> <a href='HTTPS://b.cn'>通知</a> "
                                         "<a href='tel:10086'>电话</a> <a href='javascript:x()'>脚本</a></p>"));
    auto& label = *screen->detailView->contentLabel;
    // tapLink is true for all four because each link is found in the label. Whether the address is
    // opened is decided afterwards, so the next check is the one that tells them apart.
    for (const char* link : {"http://a.cn/x", "HTTPS://b.cn", "tel:10086", "javascript:x()"}) EXPECT_TRUE(pf::ui::tapLink(label, link)) << link;
    // The scheme is matched without regard to case, so HTTPS in capitals opens. Comparing the
    // whole list also shows that the tel and javascript links left no entry.
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"http://a.cn/x", "HTTPS://b.cn"}));
}

}  // namespace
