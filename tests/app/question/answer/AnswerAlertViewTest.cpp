// The exercise alert box: its height for each mix of title, message, buttons and style, the
// minimum height, the button frames, the order of fade, delegate and removal on each button and
// the close button, taps outside the box, and the layer in landscape.
#include <gtest/gtest.h>

#include "app/question/answer/alert/AnswerAlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

// Notes each callback as text together with the alert's state at that moment, so one string
// comparison checks the order of fading, telling and removal.
class Listener : public AnswerAlertViewDelegate {
public:
    std::vector<std::string> heard;
    void answerAlertView_clickedButtonAtIndex(AnswerAlertView& alert, int index) override {
        // " shown" means the alert was still in its parent when the delegate was told, " fading"
        // that its alpha had already dropped below 1.
        heard.push_back("clicked " + std::to_string(index) + (alert.superview() ? " shown" : " gone") +
                        (alert.alpha() < 1 ? " fading" : ""));
    }
    void answerAlertViewCloseBtnPress(AnswerAlertView& alert) override {
        heard.push_back(std::string("close") + (alert.alpha() < 1 ? " fading" : ""));
    }
};

class AnswerAlert : public tc::test::ScreenFixture {
protected:
    // The cancel title is fixed, so buttons[0] is the cancel button and the others follow from
    // index 1.
    std::shared_ptr<AnswerAlertView> open(std::optional<std::string> title, std::optional<std::string> message,
                                          AnswerAlertView::Titles others, AnswerAlertView::Style style = AnswerAlertView::Plain) {
        auto alert = pf::ui::make<AnswerAlertView>();
        alert->delegate = listener;
        alert->loadUIWithTitle(title, std::string("task_tips_icon.png"), message, std::string("取消"), others, style);
        window->addSubview(alert);
        // Lays out at once, so the tests can read frames without running the loop.
        window->layoutIfNeeded();
        return alert;
    }
    static double boxHeight(const AnswerAlertView& alert) { return alert.bgView->frame().height(); }
    // The alert's delegate is a weak reference, so the fixture has to own the listener for as long
    // as alerts may call it.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(AnswerAlert, TheBoxGrowsWithTitleMessageButtonsAndStyle) {
    const std::string longMessage(400, 'w');
    const double message = AnswerAlertView::messageHeight(longMessage) + 30;
    const double minimum = pf::ui::Image::named("alter_bg.png")->size().height;
    // The heights add up from a title of 60, the message, a button row of 56, a progress area of
    // 50 and 20 around the content. A single other button shares the row with cancel and adds
    // nothing; from two on, each adds 49, and five are cut to three, so 3 * 49 = 147.
    struct Case {
        bool title;
        std::size_t others;
        AnswerAlertView::Style style;
        double height;
    } cases[] = {{false, 0, AnswerAlertView::Plain, message + 56 + 20},
                 {true, 0, AnswerAlertView::Plain, 60 + message + 56 + 20},
                 {true, 1, AnswerAlertView::Plain, 60 + message + 56 + 20},
                 {true, 2, AnswerAlertView::Plain, 60 + message + 56 + 2 * 49 + 20},
                 {true, 5, AnswerAlertView::Plain, 60 + message + 56 + 3 * 49 + 20},
                 {true, 0, AnswerAlertView::Progress, 60 + message + 56 + 50 + 20}};
    for (const auto& c : cases) {
        auto alert = open(c.title ? std::optional<std::string>("提示") : std::nullopt, longMessage,
                          AnswerAlertView::Titles(c.others, "确定"), c.style);
        // The box is never lower than its background picture, so a sum below that height gives way
        // to the minimum.
        EXPECT_DOUBLE_EQ(boxHeight(*alert), std::max(minimum, c.height)) << c.others;
        EXPECT_EQ(alert->bgView->frame().width(), 290);
        EXPECT_EQ(alert->contentView->frame().height(), boxHeight(*alert) - 20);
        EXPECT_EQ(alert->buttons.size(), 1 + std::min<std::size_t>(c.others, 3)) << "at most three others";
        // Taken away before the next case, so that one alert is in the window at a time.
        alert->removeFromSuperview();
    }
    auto small = open(std::nullopt, std::string("好"), {});
    EXPECT_EQ(boxHeight(*small), minimum) << "a short box grows to the picture's height";
    EXPECT_GT(small->infoLab->frame().y(), 0) << "the message area takes the extra space, the text centred in it";
    EXPECT_EQ(AnswerAlertView::messageHeight("<font color=#FF0000>好</font>"), AnswerAlertView::messageHeight("好"))
        << "measured without its tags";
}

TEST_F(AnswerAlert, ButtonFramesForNoOneAndSeveralOthers) {
    auto lone = open(std::string("提示"), std::string("确认提交？"), {});
    tc::test::shot(*window, "answer-alert");
    // The lower edge of the buttons, 16 above the content's end. The same value serves the pair
    // below, as one other button does not change the height.
    const double bottom = lone->contentView->frame().height() - 16;
    EXPECT_EQ(lone->buttons[0]->frame(), pf::ui::Rect(16, bottom - 44, 246, 44));
    lone->removeFromSuperview();
    auto pair = open(std::string("提示"), std::string("确认提交？"), {"确定"});
    // The two buttons and the gap fill the width of the lone one: 115 + 16 + 115 = 246, which puts
    // the second at 16 + 115 + 16 = 147.
    EXPECT_EQ(pair->buttons[0]->frame(), pf::ui::Rect(16, bottom - 44, 115, 44));
    EXPECT_EQ(pair->buttons[1]->frame(), pf::ui::Rect(147, bottom - 44, 115, 44));
    pair->removeFromSuperview();
    auto many = open(std::string("提示"), std::string("确认提交？"), {"一", "二", "三", "四"});
    const double end = many->contentView->frame().height() - 16 - 44;
    EXPECT_EQ(many->buttons[0]->frame().y(), end);
    // The others are stacked above cancel in their order: the first at end - 147, the second at
    // end - 98, the third at end - 49. The fourth title is dropped.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(many->buttons[static_cast<std::size_t>(i)]->tag, i);
        EXPECT_EQ(many->buttons[static_cast<std::size_t>(i)]->frame().y(), end - 49 * (4 - i));
    }
}

TEST_F(AnswerAlert, ButtonsTellTheDelegateLetItGoAndRemoveTheAlert) {
    for (int index : {0, 1}) {
        listener->heard.clear();
        auto alert = open(std::string("提示"), std::string("确认提交？"), {"确定"});
        pf::ui::tap(*alert->buttons[static_cast<std::size_t>(index)]);
        // Both buttons tell the delegate while the alert is still in the window. Only cancel has
        // begun to fade by then.
        const std::string expected = "clicked " + std::to_string(index) + " shown" + (index == 0 ? " fading" : "");
        EXPECT_EQ(listener->heard, std::vector<std::string>{expected}) << "cancel fades first; the rest tell at once";
        // Already removed when the tap returns, with no need to advance the loop. The alert has
        // let go of its delegate too, although the fixture still holds it.
        EXPECT_FALSE(alert->superview());
        EXPECT_TRUE(alert->delegate.expired());
    }
    listener->heard.clear();
    auto alert = open(std::string("提示"), std::string("确认提交？"), {});
    pf::ui::tap(*alert->closeButton);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"close fading"});
    EXPECT_FALSE(alert->superview());
    EXPECT_TRUE(alert->delegate.expired());
}

TEST_F(AnswerAlert, TapsOutsideTheBoxCloseItUnlessOnlyTheButtonsMay) {
    auto alert = open(std::string("提示"), std::string("确认提交？"), {});
    EXPECT_TRUE(alert->isOnlyBtnCancel);
    pf::ui::tapAt(*window, {5, 5});
    // Gives a fade time to finish, so a box that was closing would be hidden by now.
    pf::RunLoop::main().advance(0.5);
    EXPECT_FALSE(alert->hidden());
    alert->isOnlyBtnCancel = false;
    // The middle of the 320 wide window at the height of the box's centre, so certainly inside the
    // box.
    pf::ui::tapAt(*window, {160, alert->bgView->frame().midY()});
    pf::RunLoop::main().advance(0.5);
    EXPECT_FALSE(alert->hidden()) << "a tap inside the box";
    pf::ui::tapAt(*window, {5, 5});
    pf::RunLoop::main().advance(0.5);
    // Closing by an outside tap hides the alert and takes its alpha to 0, and the delegate hears
    // nothing, unlike with the close button.
    EXPECT_TRUE(alert->hidden());
    EXPECT_EQ(alert->alpha(), 0);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(AnswerAlert, TheProgressStyleAndTheMessageSetLater) {
    auto alert = open(std::string("下载"), std::string("正在下载"), {}, AnswerAlertView::Progress);
    tc::test::shot(*window, "answer-alert-progress");
    ASSERT_TRUE(alert->progressSlider);
    EXPECT_EQ(alert->statusLabel->text(), "等待中");
    EXPECT_EQ(alert->sizeLabel->text(), "0.00K/0K");
    EXPECT_EQ(alert->progressSlider->frame().size, (pf::ui::Size{246, 10}));
    const double top = alert->infoLab->frame().y();
    // A new message resizes the label in place: the top stays where it was and the height is
    // measured again, with the same 30 added as at opening.
    alert->setMessageText(std::string(300, 'w'));
    EXPECT_EQ(alert->infoLab->frame().y(), top);
    EXPECT_EQ(alert->infoLab->frame().height(), AnswerAlertView::messageHeight(std::string(300, 'w')) + 30);
    alert->setMessageAlignment(pf::ui::TextAlignment::Left);
    EXPECT_EQ(alert->infoLab->textAlignment(), pf::ui::TextAlignment::Left);
}

TEST_F(AnswerAlert, InLandscapeTheLayerTurnsAndTheBoxStaysCentred) {
    // Set before the alert is made, which takes its size from the orientation: 568 x 320 instead
    // of 320 x 568, so the centre is at 284.
    pf::ui::Application::shared().setStatusBarOrientation(pf::ui::InterfaceOrientation::LandscapeLeft);
    EXPECT_TRUE(AnswerAlertView::deviceOrientationIsLandscape());
    auto alert = open(std::nullopt, std::string("好"), {});
    EXPECT_EQ(alert->frame().size, (pf::ui::Size{568, 320}));
    EXPECT_EQ(alert->bgView->center().x, 284);
    // A later change of frame must move the box as well: half of 400 x 300 is 200, 150.
    alert->setFrame(pf::ui::Rect(0, 0, 400, 300));
    alert->layoutIfNeeded();
    EXPECT_EQ(alert->bgView->center(), (pf::ui::Point{200, 150}));
    // The orientation belongs to the shared application object, so it is put back for the tests
    // that follow.
    pf::ui::Application::shared().setStatusBarOrientation(pf::ui::InterfaceOrientation::Portrait);
}

}  // namespace
