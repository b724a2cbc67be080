// The image-drawn dialog: panel height and button rows, markup-free measuring, the progress style,
// taps outside the panel and button presses.
#include <gtest/gtest.h>

#include <vector>

#include "app/screen/widget/DialogBoxView.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"

using namespace pf::ui;

namespace {

// Collects the pressed indexes in order. One recorder serves every dialog a test shows, so the
// list grows across dialogs.
class Recorder : public DialogBoxViewDelegate {
public:
    bool respondsToClickedButtonAtIndex() const override { return true; }
    void dialogBoxView_clickedButtonAtIndex(DialogBoxView&, int index) override { indexes.push_back(index); }
    std::vector<int> indexes;
};

class DialogBoxViewTest : public tc::test::ScreenFixture {
protected:
    // Adds the dialog to the fixture's window and lays it out at once, so callers can read final
    // frames. The cancel button is always present; others supplies the remaining ones and may be
    // empty.
    std::shared_ptr<DialogBoxView> show(const std::optional<std::string>& title, const std::string& message,
                                        const std::vector<std::string>& others, int style = 0) {
        auto dialog = make<DialogBoxView>(title, std::nullopt, message, recorder, std::string("取消"), others, style);
        window->addSubview(dialog);
        window->layoutIfNeeded();
        return dialog;
    }
    // Returns raw pointers that stay valid only while the dialog keeps its buttons. The tests rely
    // on the search order: the cancel button comes first, then the other titles. The cast depends
    // on the class name search matching real Button objects.
    std::vector<Button*> buttons(DialogBoxView& dialog) {
        std::vector<Button*> found;
        for (auto* view : findViewsByClass(*dialog.contentView(), "Button")) found.push_back(static_cast<Button*>(view));
        return found;
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(DialogBoxViewTest, AShortMessageTakesTheBackgroundsHeightAndTwoButtonsSideBySide) {
    auto dialog = show(std::nullopt, "确定删除吗？", {"删除"});
    EXPECT_EQ(dialog->frame(), Rect(0, 0, 320, 568));
    EXPECT_EQ(dialog->minHeight(), 150);  // "alter_bg.png" is 150 points high
    // The fixed parts add up to 106, so the panel outgrows the 150-point background only when the
    // message measures more than 44.
    const double natural = 56 + 30 + DialogBoxView::messageHeight("确定删除吗？") + 20;
    const double height = std::max(150.0, natural);
    EXPECT_EQ(dialog->bgView()->frame(), Rect(24, (568 - height) / 2, 272, height));
    EXPECT_EQ(dialog->contentView()->frame(), Rect(6, 10, 260, height - 20));
    auto found = buttons(*dialog);
    ASSERT_EQ(found.size(), 2u);
    // The 260-point content width splits evenly: 16 + 106 + 16 + 106 + 16. For a panel of 150 the
    // buttons start at 74 and end at 114, which leaves 16 below them in the 130-point content
    // view.
    EXPECT_EQ(found[0]->frame(), Rect(16, height - 76, 106, 40));
    EXPECT_EQ(found[0]->tag, 0);
    EXPECT_EQ(found[1]->frame(), Rect(138, height - 76, 106, 40));
    EXPECT_EQ(found[1]->currentTitleColor(), Color::rgb255(44, 44, 44));
    EXPECT_EQ(dialog->titleView(), nullptr);
}

// Of the five other titles only three get a button, which with the cancel button makes four. The
// rows climb in steps of 45, a 40-point button and a gap of 5, with index 1 directly above the
// cancel button.
TEST_F(DialogBoxViewTest, FiveOtherTitlesStackThreeAboveTheCancelButton) {
    const std::string message = "请选择下载清晰度";
    auto dialog = show(std::string("下载"), message, {"标清", "高清", "超清", "原画", "音频"});
    // Title 50, cancel row 56, three rows of 45, the message, then 30 and 20 of padding: 291 plus
    // the message height, so the 150-point minimum cannot apply here.
    const double height = 50 + 56 + 3 * 45 + DialogBoxView::messageHeight(message) + 30 + 20;
    EXPECT_EQ(dialog->bgView()->frame().height(), height);
    auto found = buttons(*dialog);
    ASSERT_EQ(found.size(), 4u);
    const double y0 = height - 76;
    EXPECT_EQ(found[0]->frame(), Rect(16, y0, 228, 40));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(found[i]->frame(), Rect(16, y0 - 45 * i, 228, 40));
        EXPECT_EQ(found[i]->tag, i);
    }
    ASSERT_TRUE(dialog->titleLab());
    EXPECT_EQ(dialog->titleLab()->frame(), Rect(21, 0, 227, 50));
}

TEST_F(DialogBoxViewTest, MarkupIsLeftOutOfTheMeasure) {
    EXPECT_EQ(DialogBoxView::stripMarkup("<b>abc</b>"), "abc");
    EXPECT_EQ(DialogBoxView::messageHeight("<font color='#ff0000'>abc</font>"), DialogBoxView::messageHeight("abc"));
    // A lone angle bracket that opens no tag is ordinary text and has to survive.
    EXPECT_EQ(DialogBoxView::stripMarkup("a < b"), "a < b");
}

TEST_F(DialogBoxViewTest, TheMessageKeepsItsMarkupInTheRichTextLabel) {
    auto dialog = show(std::nullopt, "<font color='#ff0000'>确定</font>删除吗？", {"删除"});
    // This reference is used again after setMessageText, so the dialog must refill the same label
    // instead of replacing it.
    const auto& label = *dialog->infoLab();
    // One run for the coloured part and one for the rest of the sentence.
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_EQ(label.runs()[0].color, Color::hex(0xFF0000));
    // The lookup goes by the visible text, so the label has to be found without its tags.
    EXPECT_EQ(findView(*window, "确定删除吗？"), &label);
    EXPECT_EQ(label.textAlignment(), TextAlignment::Center);

    dialog->setMessageText("第一行<br>第二行");
    EXPECT_EQ(label.lines().size(), 2u);
    // The measure counts the line break as well, and the label adds 30 points of padding to it.
    EXPECT_EQ(label.frame().height(), DialogBoxView::messageHeight("第一行<br>第二行") + 30);
}

TEST_F(DialogBoxViewTest, ProgressStyleAddsItsRowAndIgnoresTapsOutside) {
    auto dialog = show(std::nullopt, "正在下载", {}, DialogBoxView::kProgressStyle);
    EXPECT_TRUE(dialog->isOnlyBtnCancel);
    ASSERT_TRUE(dialog->progressSlider());
    // The slider only displays progress; a touch must not move it.
    EXPECT_FALSE(dialog->progressSlider()->userInteractionEnabled);
    EXPECT_EQ(dialog->statusLabel()->text(), "等待中");
    EXPECT_EQ(dialog->sizeLabel()->text(), "0.00K/0K");
    EXPECT_EQ(dialog->progressSlider()->frame().y(), dialog->statusLabel()->frame().y() - 18);
    // The panel begins at x = 24, so a touch at x = 5 lands beside it.
    tapAt(*window, {5, 5});
    EXPECT_FALSE(dialog->hidden());
    dialog->setProgressSliderValue(0.5);
    EXPECT_DOUBLE_EQ(dialog->progressSlider()->value(), 0.5);
}

TEST_F(DialogBoxViewTest, PlainStyleHidesOnATapOutsideWithoutACallback) {
    auto dialog = show(std::nullopt, "确定删除吗？", {"删除"});
    tapAt(*window, dialog->bgView()->center());  // inside the panel: nothing
    EXPECT_FALSE(dialog->hidden());
    tapAt(*window, {5, 5});
    EXPECT_TRUE(dialog->hidden());
    // A tap outside only hides the dialog; it stays in the window, whereas pressing a button with
    // index 1 takes it out.
    EXPECT_EQ(dialog->superview(), window.get());
    EXPECT_TRUE(recorder->indexes.empty());
}

TEST_F(DialogBoxViewTest, APressTellsTheDelegateAndRemovesTheDialog) {
    auto dialog = show(std::nullopt, "确定删除吗？", {"删除"});
    tap(*buttons(*dialog)[1]);
    EXPECT_EQ(recorder->indexes, (std::vector<int>{1}));
    EXPECT_EQ(dialog->superview(), nullptr);
    // The link to the delegate is cut on removal, so the dialog cannot report a second time.
    EXPECT_EQ(dialog->delegate(), nullptr);

    auto cancelled = show(std::nullopt, "确定删除吗？", {"删除"});
    tap(*buttons(*cancelled)[0]);
    // The 1 comes from the first dialog; cancelling the second adds its 0.
    EXPECT_EQ(recorder->indexes, (std::vector<int>{1, 0}));
    EXPECT_TRUE(cancelled->hidden());
    EXPECT_EQ(AnimationRecorder::shared().lastWithKey("hidden")->duration, 0.3);
}

}  // namespace
