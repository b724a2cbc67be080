// The reader's two bars from their layouts: their first texts, frames and images, the taps they
// send, and nothing sent without a delegate.
#include <gtest/gtest.h>

#include "app/reader/view/DocumentFooterView.h"
#include "app/reader/view/DocumentHeaderView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/reader/ReaderTestSupport.h"

using namespace reader_test;

namespace {

// Records the callbacks of both bars in one list, so a test can check their kind and their order
// together. The bars are loaded from their layouts and placed in the host screen's view, where
// touches sent through the window can reach them. One helper taps the four buttons and then the
// slider. The delegates start unset; a test that expects callbacks connects the listener to both
// bars itself.
class Listener : public DocumentHeaderViewDelegate, public DocumentFooterViewDelegate {
public:
    void backTap() override { calls.push_back("back"); }
    void noteTap() override { calls.push_back("note"); }
    void questionTap() override { calls.push_back("question"); }
    void footerView_switchBtnPress(DocumentFooterView&, pf::ui::Button&) override { calls.push_back("switch"); }
    void footerView_sliderDidChange(DocumentFooterView&, VMSlider& slider) override {
        // to_string writes six decimals, so 0.5 becomes "0.500000" and is cut to "0.50".
        calls.push_back("slider " + std::to_string(slider.value()).substr(0, 4));
    }
    std::vector<std::string> calls;
};

class DocumentBarsTest : public ReaderFixture {
protected:
    // The base set-up creates the host whose view receives the bars, so it has to run first.
    void SetUp() override {
        ReaderFixture::SetUp();
        header = DocumentHeaderView::load();
        footer = DocumentFooterView::load();
        host->view()->addSubview(header);
        host->view()->addSubview(footer);
    }
    void tapAll() {
        // The progress button is left out, as it starts disabled.
        for (auto* button : {header->btnBack.get(), header->btnNote.get(), header->btnQuestion.get(), footer->btnSwitch.get()})
            pf::ui::tap(*button);
        // Aims at the middle of the slider: across, 10 + 260 / 2 = 140; down, 15 below the
        // footer's top, since the slider starts at 5 and is 20 high.
        pf::ui::tapAt(*window, {footer->progressSlider->frame().x() + footer->progressSlider->frame().width() / 2,
                                footer->frame().y() + 15});
    }

    std::shared_ptr<DocumentHeaderView> header;
    std::shared_ptr<DocumentFooterView> footer;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(DocumentBarsTest, TheBarsStartWithTheirTextsFramesAndImages) {
    EXPECT_EQ(footer->labelPage->text(), "0页 / 0页");
    EXPECT_EQ(footer->labelStudyTime->text(), "00:00 / 00:00");
    EXPECT_EQ(header->labelTitle->text(), "");
    // The four buttons are 50 wide. Progress, question and note stand side by side from 170 to
    // 320, with the back button apart on the left.
    EXPECT_EQ(header->btnBack->frame(), (pf::ui::Rect{7, 20, 50, 44}));
    EXPECT_EQ(header->btnNote->frame(), (pf::ui::Rect{270, 20, 50, 44}));
    EXPECT_EQ(header->btnQuestion->frame(), (pf::ui::Rect{220, 20, 50, 44}));
    EXPECT_EQ(header->btnProgress->frame(), (pf::ui::Rect{170, 20, 50, 44}));
    EXPECT_FALSE(header->btnProgress->enabled());
    EXPECT_EQ(header->btnNote->titleEdgeInsets, (pf::ui::EdgeInsets{15, -20, -10, 0}));
    EXPECT_EQ(header->btnQuestion->imageEdgeInsets, (pf::ui::EdgeInsets{-16, 12, 0, 0}));
    // The image must exist before its name is read through the pointer.
    ASSERT_TRUE(header->btnNote->imageForState(pf::ui::ControlStateHighlighted));
    EXPECT_EQ(header->btnNote->imageForState(pf::ui::ControlStateHighlighted)->name(), "answer_nav_note_click");
    // The slider ends at 10 + 260 = 270, exactly where the switch button begins, so widening
    // either makes them overlap.
    EXPECT_EQ(footer->progressSlider->frame(), (pf::ui::Rect{10, 5, 260, 20}));
    EXPECT_FALSE(footer->progressSlider->continuous);
    EXPECT_TRUE(footer->progressSlider->keyPointBtnArr().empty());
    EXPECT_EQ(footer->btnSwitch->frame(), (pf::ui::Rect{270, 0, 50, 40}));
    EXPECT_EQ(footer->labelStudyTime->textAlignment, pf::ui::TextAlignment::Right);
}

TEST_F(DocumentBarsTest, TapsReachTheDelegate) {
    header->delegate = listener;
    footer->delegate = listener;
    tapAll();
    // The order is that of the taps, and the tap on the slider's middle gives half of its range.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"back", "note", "question", "switch", "slider 0.50"}));
    // With this switched off, a tap at 40, still on the slider, sends nothing, so the count stays
    // at five.
    footer->progressSlider->setIsUpdatethumbRect(false);
    pf::ui::tapAt(*window, {40, footer->frame().y() + 15});
    EXPECT_EQ(listener->calls.size(), 5u);
}

// The delegates stay unset, so each tap has to pass without calling through an empty one.
TEST_F(DocumentBarsTest, BarsWithoutADelegateSendNothing) {
    tapAll();
    EXPECT_TRUE(listener->calls.empty());
}

}  // namespace
