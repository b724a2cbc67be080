/*
 * Builds the exam's answer card and reports the choice made on it. The four lists are laid out
 * afresh as grids each time the screen is about to appear, so lists, mode and current index must
 * be filled in before that. A question is known by its position in answerArr, and cell tags,
 * status lookups and the delegate call all rest on that index. Segment ids are the page number
 * plus 200, which ties the segment control to pageInUse and to the pager's offset. A tap on a cell
 * or on the commit button dismisses the card and then tells the delegate.
 */
#include "app/exam/view/card/ExamQuestionCardCtrl.h"

#include <cmath>

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/question/answer/card/QuestionCardGrid.h"
#include "app/screen/extension/ViewView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"

namespace {

using pf::ui::Rect;

constexpr double kCell = 33;
constexpr double kRowStep = 55;
constexpr int kColumns = 6;

// The pager with its four pages and the button at the foot.
void buildExamCardLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto size = root->bounds().size;
    auto* owner = load.owner<ExamQuestionCardCtrl>();
    // The pager loses 146 points of height: 102 above it and 44 for the button. On a root 667 high
    // it is 521 high and ends at 623, where the button starts.
    auto pager = answer_ui::place<pf::ui::ScrollView>(load, *root, Rect(0, 102, size.width, size.height - 146));
    std::shared_ptr<pf::ui::ScrollView> pages[4];
    for (int i = 0; i < 4; ++i) pages[i] = answer_ui::place<pf::ui::ScrollView>(load, *pager, Rect(i * size.width, 0, size.width, size.height - 146));
    auto commit = answer_ui::place<pf::ui::Button>(load, *root, Rect(0, size.height - 44, size.width, 44));
    // The outlets and the button's action are connected only when the layout is loaded for this
    // screen class; with another owner, or none, just the views are built.
    if (owner) {
        owner->outScrollView = pager;
        owner->scrollView = pages[0];
        owner->doneScrollView = pages[1];
        owner->notYetScrollView = pages[2];
        owner->unsureScrollView = pages[3];
        owner->commitButton = commit;
        load.connect(*commit, pf::ui::ControlEventTouchUpInside, *owner, &ExamQuestionCardCtrl::commitBtnPress);
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(ExamQuestionCardCtrl::kLayout, buildExamCardLayout);

// Finds a question's position in the full card by its sub_id. Empty entries are counted too, so
// the result fits entryAt on the same card. The first match wins, two absent ids compare equal,
// and -1 means not found.
int globalIndexOf(const ExamPaperCard& card, const std::optional<std::string>& id) {
    int index = 0;
    for (const auto& entry : card_grid::entries(card)) {
        if (entry && entry->sub_id == id) return index;
        ++index;
    }
    return -1;
}

// A missing entry and an entry without a status both read as 0, the value updateCommitButton takes
// as not answered.
std::int64_t statusAt(const ExamPaperCard& card, int index) {
    auto entry = card_grid::entryAt(card, index);
    return entry ? entry->status.value_or(0) : 0;
}

}  // namespace

std::shared_ptr<ExamQuestionCardCtrl> ExamQuestionCardCtrl::create() {
    auto screen = pf::fw::makeBoard<ExamQuestionCardCtrl>();
    // The name must be the one buildExamCardLayout is registered under, since that builder fills
    // the outlets.
    screen->setNibName(std::string(kLayout));
    return screen;
}

// Page numbers start at 1, while kTagBases starts at 0, hence the "- 1" wherever both are used.
// Any other number gives null, so callers test the result.
pf::ui::ScrollView* ExamQuestionCardCtrl::page(int number) const {
    switch (number) {
    case 1: return scrollView.get();
    case 2: return doneScrollView.get();
    case 3: return notYetScrollView.get();
    case 4: return unsureScrollView.get();
    default: return nullptr;
    }
}

void ExamQuestionCardCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    // Everything below runs on each appearance, not once, so the cells pick up statuses and marks
    // changed since the card was last shown.
    if (signal != pf::fw::ScreenSignal::WillAppear) return;
    const ExamPaperCard* lists[4] = {&answerArr, &doneAnswerArr, &notYetAnswerArr, &unSureAnswerArr};
    for (int p = 1; p <= 4; ++p)
        if (auto* grid = page(p)) layoutPage(*grid, *lists[p - 1], kTagBases[p - 1]);
    // This has to follow the layout, because the cell is looked up by its tag among the cells just
    // made.
    setSelectAnswerAtIndex(currentAnswerIndex);
    updateCommitButton();
    if (auto* pager = outScrollView.get()) pager->setFrame(Rect(0, 102, view()->frame().size.width, pager->frame().size.height));
}

void ExamQuestionCardCtrl::createViews() {
    const auto size = view()->frame().size;
    const double w = size.width, h = size.height;
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    navigationView()->setFrame(Rect(0, 0, w, 104));
    navigationView()->setTitle(std::string("题卡"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string("关闭"), std::nullopt, std::nullopt, 1);
    // The white bar is the sliding one, not a track fixed under "全部": with a clear bar over a fixed
    // track the card never showed which filter was chosen.
    segmentView = pf::ui::make<QLSegmentView>(Rect(0, 64, w, 40), 1, std::nullopt, pf::ui::Color::clear(), std::nullopt,
                                              std::nullopt, pf::ui::Color::whiteColor(), pf::ui::Size{w / 4, 4}, pf::ui::Color::hex(0xFFFFFF),
                                              std::nullopt, std::nullopt, 0, pf::ui::Size{(w - 20) / 4, 28}, pf::ui::Point{0, 0},
                                              pf::ui::Point{0, 38});
    segmentView->setBackgroundColor(pf::ui::Color::clear());
    segmentView->setIsCourseSegment(false);
    // The pointer shares ownership with the screen but points at its delegate base.
    // shared_from_this needs the screen to be held by a shared_ptr already, which is so once
    // create has returned.
    segmentView->setSegmentSelectDelegate(std::shared_ptr<QLSegmentDelegate>(shared_from_this(), static_cast<QLSegmentDelegate*>(this)));
    segmentView->setBtnMsgArray({CBank(201, std::string("全部")), CBank(202, std::string("已做")), CBank(203, std::string("未做")),
                                 CBank(204, std::string("暂不确定"))});
    segmentView->showQLSegment();
    // On the blue bar the chosen item stays white; the slider under it marks the choice.
    for (const auto& child : segmentView->subviews())
        if (auto* item = dynamic_cast<pf::ui::Button*>(child.get())) item->setTitleColor(pf::ui::Color::whiteColor(), pf::ui::ControlStateSelected);
    view()->addSubview(segmentView);
    // pageInUse starts at 1, so if this selection is reported back, qlSegmentSelectBtn returns at
    // once and nothing scrolls.
    segmentView->setBtnSelect(201);
    if (auto* pager = outScrollView.get()) {
        pager->setFrame(Rect(0, 102, w, h - 146));
        pager->pagingEnabled = true;
        pager->bounces = false;
        pager->showsHorizontalScrollIndicator = false;
        // Four screen widths side by side, with the height of the frame, so the pager moves
        // sideways only and each page scrolls its own grid vertically.
        pager->setContentSize(pf::ui::Size{4 * w, h - 146});
        pager->setContentOffset(pf::ui::Point{0, 0}, false);
        pager->setDelegate(std::shared_ptr<pf::ui::ScrollViewDelegate>(shared_from_this(), static_cast<pf::ui::ScrollViewDelegate*>(this)));
        for (int p = 1; p <= 4; ++p)
            if (auto* grid = page(p)) grid->setFrame(Rect((p - 1) * w, 0, w, h - 146));
    }
    if (auto* commit = commitButton.get()) {
        commit->setTitle(std::string("交卷"));
        commit->setTitleColor(pf::ui::Color::whiteColor());
        commit->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.5), pf::ui::ControlStateHighlighted);
        commit->setTitleColor(pf::ui::Color::hex(0x999999), pf::ui::ControlStateDisabled);
        auto background = answer_ui::stretched("QA-detail-footerBG");
        commit->setBackgroundImage(background);
        // The height comes from the layout and only the position is worked out again, which keeps
        // the button on the bottom edge of the real view.
        const double height = commit->frame().size.height;
        commit->setFrame(Rect(0, h - height, w, height));
    }
    // The order matters: the segment control covers the lower 40 points of the 104-point bar, so
    // it must be raised after the bar or it would be hidden behind it. The pager starts at 102,
    // two points under the bar.
    view()->bringSubviewToFront(navigationView().get());
    view()->bringSubviewToFront(segmentView.get());
}

void ExamQuestionCardCtrl::defaultMsgCenter(int command) {
    if (command == 1) dismissViewControllerAnimated(true);
}

void ExamQuestionCardCtrl::qlSegmentSelectBtn(std::int64_t bankId) {
    // Choosing the page already in use does nothing, so a selection that merely confirms the
    // current page starts no second scroll.
    if (bankId == pageInUse + 200) return;
    pageInUse = static_cast<int>(bankId - 200);
    if (bankId < 201 || bankId > 204) return;
    // The offset is the page's place from zero times the width: id 203 on a view 375 wide scrolls
    // to 750.
    if (auto* pager = outScrollView.get())
        pager->setContentOffset(pf::ui::Point{(bankId - 201) * view()->frame().size.width, 0}, true);
}

void ExamQuestionCardCtrl::scrollViewDidEndDecelerating(pf::ui::ScrollView* scrolled) {
    if (!scrolled || scrolled != outScrollView.get() || !segmentView) return;
    const double w = view()->frame().size.width;
    // Rounds the offset to the nearest page, counted from 0. With a width of 375, an offset of 0
    // gives floor(-0.5) + 1 = 0 and an offset of 750 gives floor(1.5) + 1 = 2, which selects id
    // 203. A result of 4 would need an id 205, which no segment has.
    const int p = static_cast<int>(std::floor((scrolled->contentOffset().x - w / 2) / w)) + 1;
    if (p != 4) segmentView->setBtnSelect(201 + p);
}

// Works down the grid with y as the running top of the next part. Old subviews go first, so a
// repeated call does not stack cells or leave tags twice on the page.
double ExamQuestionCardCtrl::layoutPage(pf::ui::ScrollView& grid, const ExamPaperCard& list, int tagBase) {
    ViewView::removeAllSubviews(&grid);
    const double width = view()->frame().size.width;
    // The gap left between six cells of 33 (198 in all) after margins of 30 on both sides: a width
    // of 375 gives 117 / 5 = 23.4.
    kQuestionButtonHorizontalPadding = (width - 60 - 198) / 5;
    const double g = kQuestionButtonHorizontalPadding;
    double y = 0;
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    for (const auto& part : list) {
        if (!part) continue;
        card_grid::addPartHeader(grid, *part, y, width, kCell);
        const double bottom = y + kCell;
        const int n = part->QuestionIds ? static_cast<int>(part->QuestionIds->size()) : 0;
        for (int j = 0; j < n; ++j) {
            auto entry = (*part->QuestionIds)[static_cast<std::size_t>(j)].as<CQuestionCard>();
            const int global = entry ? globalIndexOf(answerArr, entry->sub_id) : -1;
            // The number and tag come from the full card, so a question that cannot be found there
            // gets no cell. Its place in the grid stays open, because positions follow j.
            if (global < 0) continue;
            // Column is the remainder and row the quotient by six: j = 8 lands in column 2 of row
            // 1, one step of 55 below the first row.
            const Rect frame((j % kColumns) * (g + kCell) + 30, bottom + 22 + (j / kColumns) * kRowStep, kCell, kCell);
            auto cell = card_grid::makeCell(frame, global, tagBase);
            // The handler holds the screen weakly and uses this only while the lock succeeds, so a
            // cell that outlives the screen does not call into a destroyed object.
            cell->addTarget(this, [weak, this](pf::ui::Control& sender, pf::ui::ControlEvent) {
                if (weak.lock()) questionCardBtnPress(sender);
            }, pf::ui::ControlEventTouchUpInside);
            grid.addSubview(cell);
            auto mark = pf::ui::make<pf::ui::ImageView>(answer_ui::image("exam_answerMark_tika"));
            const auto markSize = mark->frame().size;
            mark->setFrame(Rect(frame.origin.x + frame.size.width - markSize.width, frame.origin.y, markSize.width, markSize.height));
            mark->setBackgroundColor(pf::ui::Color::clear());
            mark->setHidden(entry->hasMarked.value_or(0) == 0);
            grid.addSubview(mark);
            // The status is read from answerArr even on the filtered pages, so a question looks
            // the same on each page it appears on.
            card_grid::applyLook(*cell, card_grid::lookOfStatus(questionMode, statusAt(answerArr, global)), global == currentAnswerIndex);
        }
        // With 8 cells this moves y by 2 * 55 + 37 = 147 below the header; the second row ends at
        // 22 + 55 + 33 = 110. A part without questions takes only its header's height.
        if (n > 0) y = bottom + (n / kColumns + 1) * kRowStep + 37;
        else y = bottom;
        grid.setContentSize(pf::ui::Size{grid.frame().size.width, y});
    }
    return y;
}

// Remembers the cell of the given index, looked up on the first page, and redraws the one
// remembered before. currentAnswerIndex is not changed here, and the new cell is not drawn; its
// highlight comes from layoutPage.
void ExamQuestionCardCtrl::setSelectAnswerAtIndex(int index) {
    auto* all = scrollView.get();
    if (!all) return;
    auto cell = std::dynamic_pointer_cast<pf::ui::Button>(all->viewWithTag(kTagBases[0] + index));
    auto previous = currentSelectBtn.lock();
    if (cell == previous) return;
    if (previous) {
        const int global = previous->tag - kTagBases[0];
        // The old cell is redrawn on the page in view, where the same question carries another
        // base: index 12 is tag 612 on page 1 and 712 on page 2. A filtered page may not hold it,
        // and then nothing is drawn.
        if (auto* inUse = page(pageInUse))
            if (auto redraw = std::dynamic_pointer_cast<pf::ui::Button>(inUse->viewWithTag(kTagBases[pageInUse - 1] + global)))
                card_grid::applyLook(*redraw, card_grid::lookOfSelection(questionMode, statusAt(answerArr, global)), global == currentAnswerIndex);
    }
    currentSelectBtn = cell;
}

void ExamQuestionCardCtrl::updateCommitButton() {
    auto* button = commitButton.get();
    if (!button) return;
    button->setTitle(std::string("交卷"));
    // In mode 3 the button is enabled whatever the answers are; otherwise at least one entry needs
    // a status other than 0.
    bool any = questionMode == 3;
    for (const auto& entry : card_grid::entries(answerArr)) any = any || (entry && entry->status.value_or(0) != 0);
    button->setEnabled(any);
}

void ExamQuestionCardCtrl::questionCardBtnPress(pf::ui::Control& sender) {
    // Past a hundred questions one page's tags run into the next page's base: the page the
    // cell lies on tells its base.
    int base = kTagBases[0];
    // Tag 705 is index 105 on the first page but index 5 on the second, so the tag alone does not
    // identify the question.
    for (int p = 1; p <= 4; ++p)
        if (page(p) && sender.superview() == page(p)) base = kTagBases[p - 1];
    const int index = sender.tag - base;
    // Dismissal may drop the last other owner of the screen, and the members are still used below,
    // so this reference keeps it alive to the end of the method.
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
    setSelectAnswerAtIndex(index);
    if (auto receiver = delegate.lock()) receiver->questionCardSelected_Exam(index);
}

void ExamQuestionCardCtrl::commitBtnPress() {
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
    // The card submits nothing itself. The delegate is held weakly, so when it is gone the card
    // just closes.
    if (auto receiver = delegate.lock()) receiver->questionCardCommitExamAnswer();
}
