// The preparation screen's layout: the coloured head with the question count and the rate ring,
// the best result under it, the button band, and the description area to the bottom.
#include "app/question/answer/prepare/AnswerPrepareLayout.h"

#include "app/question/answer/AnswerLayout.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"

namespace {

using answer_ui::place;
using pf::ui::Rect;

// The areas stack without gaps: head from 64 to 214, best result to 280, button band to 400,
// description below. kBandTop is a plain number and not a sum, so a change to the head or best
// height must be carried into it by hand.
constexpr double kHeadTop = 64;
constexpr double kHeadHeight = 150;
constexpr double kBestHeight = 66;
constexpr double kBandTop = 280;
constexpr double kBandHeight = 120;
// Two buttons of this height, at 286 and 345, end at 330 and 389 and so stay inside the band.
constexpr double kButtonHeight = 44;
constexpr double kRingSide = 110;

// Makes a centred label in parent. A null text leaves the label's text unset, for the screen to
// fill in later.
std::shared_ptr<pf::ui::Label> label(pf::ui::LayoutLoad& load, pf::ui::View& parent, Rect frame, double size,
                                     pf::ui::Color colour, const char* text = nullptr) {
    auto made = place<pf::ui::Label>(load, parent, frame);
    made->textColor = colour;
    made->setFont(pf::ui::Font::systemFont(size));
    made->textAlignment = pf::ui::TextAlignment::Center;
    if (text) made->setText(std::string(text));
    return made;
}

void buildHead(pf::ui::LayoutLoad& load, pf::ui::View& root, AnswerPrepareViewController* owner) {
    const double w = root.bounds().size.width;
    auto head = place<pf::ui::View>(load, root, Rect(0, kHeadTop, w, kHeadHeight));
    const auto white = pf::ui::Color::whiteColor();
    auto subTitle = label(load, *head, Rect(0, 10, w, 20), 14, white);
    // The two short lines leave 140 between them for the subtitle. At a width of 320 they run from
    // 50 to 90 and from 230 to 270.
    auto lineLeft = place<pf::ui::View>(load, *head, Rect(w / 2 - 110, 20, 40, 0.5));
    auto lineRight = place<pf::ui::View>(load, *head, Rect(w / 2 + 70, 20, 40, 0.5));
    const Rect ringFrame(w / 2 - kRingSide / 2, 36, kRingSide, kRingSide);
    auto ringBg = place<pf::ui::View>(load, *head, ringFrame);
    ringBg->setBackgroundColor(white.withAlpha(0.12));
    // Half the side as radius turns the square background into a disc under the ring.
    ringBg->layer().cornerRadius = kRingSide / 2;
    auto ring = place<pf::ui::CircularProgressView>(load, *head, ringFrame);
    // The number sits a little left of the centre, so "100" and its sign still fit in the ring.
    auto group = label(load, *head, Rect(w / 2 - 58, 50, 100, 58), 12, white);
    auto value = label(load, *head, Rect(w / 2 - 58, 50, 100, 58), 54, white);
    // At a width of 320 the number's box is centred on 152, 8 left of the ring's centre at 160.
    // The sign runs from 198 to 214, just inside the ring's right edge at 215.
    auto percent = label(load, *head, Rect(w / 2 + 38, 78, 16, 20), 14, white, "%");
    auto rate = label(load, *head, Rect(w / 2 - 50, 110, 100, 18), 12, white, "正确率");
    // Takes the last half point of the head, from 149.5 to 150.
    auto lineBottom = place<pf::ui::View>(load, *head, Rect(0, kHeadHeight - 0.5, w, 0.5));
    // The views are in the tree by now, so a load without an owner still gives the full picture
    // and merely sets no outlets.
    if (!owner) return;
    owner->topBgView = head;
    owner->answerSubTitleLabel = subTitle;
    owner->specLabel1 = lineLeft;
    owner->specLabel2 = lineRight;
    owner->specLabel3 = lineBottom;
    owner->progressViewBG = ringBg;
    owner->progressView = ring;
    owner->precentLabel = group;
    owner->progressValueLabel = value;
    owner->progressPercentage = percent;
    owner->correctRateLabel = rate;
}

// The strip "最好成绩" and under it the three counts beside the rate picture.
void buildBest(pf::ui::LayoutLoad& load, pf::ui::View& root, AnswerPrepareViewController* owner) {
    const double w = root.bounds().size.width;
    auto best = place<pf::ui::View>(load, root, Rect(0, kHeadTop + kHeadHeight, w, kBestHeight));
    auto title = place<pf::ui::Label>(load, *best, Rect(0, 0, w, 22));
    // The title strip takes 22 and the counts the other 44 of the 66.
    auto scores = place<pf::ui::View>(load, *best, Rect(0, 22, w, kBestHeight - 22));
    scores->setBackgroundColor(pf::ui::Color::whiteColor());
    auto picture = place<pf::ui::ImageView>(load, *scores, Rect(15, 7, 30, 30));
    // The picture ends at 45 and the columns start at 55. At a width of 320 each column is about
    // 88 wide.
    const double column = (w - 55) / 3;
    const char* captions[3] = {"答对", "答错", "未答"};
    std::shared_ptr<pf::ui::Label> counts[3];
    for (int i = 0; i < 3; ++i) {
        // "--" stands until a result comes in, and setCount in the screen uses the same text for
        // an unknown count.
        counts[i] = label(load, *scores, Rect(55 + column * i, 4, column, 20), 16, pf::ui::Color::hex(0x333333), "--");
        label(load, *scores, Rect(55 + column * i, 24, column, 16), 12, pf::ui::Color::hex(0x999999), captions[i]);
    }
    auto top = place<pf::ui::ImageView>(load, *best, Rect(0, 22, w, 0.5));
    auto bottom = place<pf::ui::ImageView>(load, *best, Rect(0, kBestHeight - 0.5, w, 0.5));
    if (!owner) return;
    owner->bestScoreView = best;
    owner->bestScoreLabel = title;
    owner->scoreView = scores;
    owner->scoreImageView = picture;
    owner->rightCountLabel = counts[0];
    owner->wrongCountLabel = counts[1];
    owner->undoCountLabel = counts[2];
    // The two separators are the top and bottom edges of the whole score strip, not dividers
    // between the counts.
    owner->rightCountSeparator = top;
    owner->wrongCountSeparator = bottom;
}

void buildButtons(pf::ui::LayoutLoad& load, pf::ui::View& root, AnswerPrepareViewController* owner) {
    const double w = root.bounds().size.width;
    auto band = place<pf::ui::ImageView>(load, root, Rect(0, kBandTop, w, kBandHeight));
    // The buttons are children of the root and not of the band, so their tops are root
    // coordinates. The screen's styleButtons sets the same 286 and 345 again, and a change is
    // needed in both places.
    auto practice = place<pf::ui::Button>(load, root, Rect(15, 286, w - 30, kButtonHeight));
    practice->setTitle(std::string("开始练习"));
    auto explain = place<pf::ui::Button>(load, root, Rect(15, 345, w - 30, kButtonHeight));
    if (!owner) return;
    owner->maskImageView = band;
    owner->praticeButton = practice;
    owner->explainButton = explain;
    const unsigned up = pf::ui::ControlEventTouchUpInside;
    load.connect(*practice, up, *owner, &AnswerPrepareViewController::startAnswerBtnPress);
    load.connect(*explain, up, *owner, &AnswerPrepareViewController::explainBtnPress);
}

void buildInfo(pf::ui::LayoutLoad& load, pf::ui::View& root, AnswerPrepareViewController* owner) {
    const auto size = root.bounds().size;
    const double top = kBandTop + kBandHeight;
    auto info = place<pf::ui::ImageView>(load, root, Rect(0, top, size.width, size.height - top));
    info->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    auto title = place<pf::ui::Label>(load, *info, Rect(15, 10, size.width - 30, 18));
    // On a root 568 high the scroll area is 128 high and ends 8 above the bottom of the info area.
    // The maximum keeps the height from going negative on a root lower than 440.
    auto scroll = place<pf::ui::ScrollView>(load, *info, Rect(15, 32, size.width - 30, std::max(0.0, size.height - top - 40)));
    scroll->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    // The height of 20 is provisional: styleInfo fits the label to its text and then sets the
    // scroll area's content size.
    auto content = place<pf::ui::Label>(load, *scroll, Rect(0, 0, size.width - 30, 20));
    if (!owner) return;
    owner->infoView = info;
    owner->infoLabel = title;
    owner->infoScrollView = scroll;
    owner->infoContentLabel = content;
}

}  // namespace

void answer_ui::buildPrepareLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    auto* owner = load.owner<AnswerPrepareViewController>();
    // The head is added last, so it comes after the other areas in the order of subviews.
    buildInfo(load, *root, owner);
    buildButtons(load, *root, owner);
    buildBest(load, *root, owner);
    buildHead(load, *root, owner);
    load.addTopLevel(root);
}
