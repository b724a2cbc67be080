/*
 * Lays out the question grid, marks the current question, and passes a tap on a cell or on the
 * bottom button to the delegate. The layout builder fills the controller's outlets, CreateViews
 * styles them, LoadData gets the right, done and total counts when they are needed, and WillAppear
 * rebuilds the cells from answerArr. A cell's tag is kTagBase plus its question index, and this
 * number links drawing, selection and taps. The counts feed both the score header and the choice
 * between the two restart actions. A choice closes the card before the delegate hears of it.
 */
#include "app/question/answer/card/QuestionCardViewController.h"

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/question/answer/card/QuestionCardGrid.h"
#include "app/question/answer/result/ProgressRing.h"
#include "app/screen/extension/ViewView.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"

namespace {

using pf::ui::Rect;

// The grid under the bar, the button at the foot and the score header with its ring and counts.
void buildCardLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto size = root->bounds().size;
    auto* owner = load.owner<QuestionCardViewController>();
    // The 108 taken off the height is the 64 above the grid plus the 44 of the button. On a root
    // 568 high the grid is 460 high and ends at 524, where the button starts.
    auto grid = load.make<pf::ui::ScrollView>(Rect(0, 64, size.width, size.height - 108));
    grid->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    root->addSubview(grid);
    auto commit = load.make<pf::ui::Button>(Rect(0, size.height - 44, size.width, 44));
    commit->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleTopMargin;
    root->addSubview(commit);
    auto header = load.make<pf::ui::View>(Rect(0, 0, size.width, 150));
    root->addSubview(header);
    auto ringBg = load.make<pf::ui::View>(Rect(20, 15, 120, 120));
    header->addSubview(ringBg);
    auto ring = load.make<pf::ui::CircularProgressView>(Rect(20, 15, 120, 120));
    header->addSubview(ring);
    auto rate = answer_ui::whiteLabel(load, *header, Rect(20, 55, 120, 40), 30);
    // The rate's percent sign, set after the number once it is known.
    auto percent = answer_ui::whiteLabel(load, *header, Rect(95, 63, 30, 30), 16, "%");
    percent->textAlignment = pf::ui::TextAlignment::Left;
    // The ring fills the left 160, and the three counts share the rest. At a width of 320 a column
    // is about 53 wide.
    const double column = (size.width - 160) / 3;
    std::shared_ptr<pf::ui::Label> counts[3];
    std::shared_ptr<pf::ui::View> lines[3];
    const char* captions[3] = {"答对", "答错", "未答"};
    for (int i = 0; i < 3; ++i) {
        counts[i] = answer_ui::whiteLabel(load, *header, Rect(160 + column * i, 45, column, 30), 22);
        answer_ui::whiteLabel(load, *header, Rect(160 + column * i, 80, column, 20), 13, captions[i]);
        lines[i] = load.make<pf::ui::View>(Rect(160, 40.0 + 35 * i, size.width - 170, 0.5));
        header->addSubview(lines[i]);
    }
    // Without an owner of this type the views are still built, but no outlet is set and the button
    // stays unconnected.
    if (owner) {
        owner->scrollView = grid;
        owner->commitButton = commit;
        owner->topBgView = header;
        owner->progressViewBG = ringBg;
        owner->progressView = ring;
        owner->progressValueLabel = rate;
        owner->percentLabel = percent;
        owner->rightCountLabel = counts[0];
        owner->wrongCountLabel = counts[1];
        owner->undoCountLabel = counts[2];
        owner->specLabel1 = lines[0];
        owner->specLabel2 = lines[1];
        owner->specLabel3 = lines[2];
        load.connect(*commit, pf::ui::ControlEventTouchUpInside, *owner, &QuestionCardViewController::commitBtnPress);
    }
    load.addTopLevel(root);
}

// The name must match the one create() sets as nib name, since both take it from kLayout.
PF_REGISTER_LAYOUT(QuestionCardViewController::kLayout, buildCardLayout);

// A missing entry and an entry without a status both read as 0, which updateCommitButton counts as
// not answered.
std::int64_t statusOf(const CQuestionCard* entry) { return entry ? entry->status.value_or(0) : 0; }

}  // namespace

std::shared_ptr<QuestionCardViewController> QuestionCardViewController::create() {
    auto card = pf::fw::makeBoard<QuestionCardViewController>();
    card->setNibName(std::string(kLayout));
    return card;
}

void QuestionCardViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: {
        view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
        navigationView()->setTitle(std::string("题卡"), std::nullopt);
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
        if (auto* button = commitButton.get()) {
            button->setTitleColor(pf::ui::Color::whiteColor());
            button->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.5), pf::ui::ControlStateHighlighted);
            button->setTitleColor(pf::ui::Color::hex(0x999999), pf::ui::ControlStateDisabled);
            button->setBackgroundImage(answer_ui::stretched("QA-detail-footerBG"));
        }
        if (auto* rate = progressValueLabel.get()) rate->textColor = pf::ui::Color::whiteColor();
        for (auto* line : {specLabel1.get(), specLabel2.get(), specLabel3.get()})
            if (line) line->setBackgroundColor(pf::ui::Color::whiteColor());
        if (auto* header = topBgView.get()) {
            header->setBackgroundColor(ColorScheme::sharedInstance().TabWordColor);
            view()->bringSubviewToFront(header);
        }
        if (auto* grid = scrollView.get()) grid->bounces = false;
        break;
    }
    case pf::fw::ScreenSignal::LoadData:
        // Modes 1 and 2 outside a look-back skip this, because their button depends on the
        // entries' statuses and not on the counts.
        if (isFromMiniLookBackScreen || questionMode == 3) getExerciseStatus(unitResourceId);
        break;
    case pf::fw::ScreenSignal::WillAppear: {
        // The cells must exist before a selection is made, as setSelectAnswerAtIndex finds its
        // cell by tag in the grid.
        layoutGrid();
        setSelectAnswerAtIndex(currentAnswerIndex);
        updateCommitButton();
        setCommitButtonHide(isHideCommitBtn);
        auto* grid = scrollView.get();
        // Moves the top edge alone: width and height are kept, so the height that
        // setCommitButtonHide has just set stays in force.
        if (grid) grid->setFrame(Rect(0, isFromMiniLookBackScreen ? 44 : 64, grid->frame().size.width, grid->frame().size.height));
        if (auto* header = topBgView.get()) header->setHidden(!isFromMiniLookBackScreen);
        navigationView()->setTitle(std::string(isFromMiniLookBackScreen ? "上次累计成绩" : "题卡"), std::nullopt);
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
        break;
    }
    default: break;
    }
}

void QuestionCardViewController::layoutGrid() {
    auto* grid = scrollView.get();
    if (!grid) return;
    // The grid is rebuilt at each appearance. Without this clearing, old cells would stay beside
    // new ones with the same tags, and a lookup by tag would be ambiguous.
    ViewView::removeAllSubviews(grid);
    double top = 0;
    if (isFromMiniLookBackScreen) {
        if (auto* header = topBgView.get()) {
            // In a look-back the header becomes a child of the grid and scrolls with the cells.
            // Its height, 150 as laid out, is passed on as the top offset for the cells.
            header->setFrame(Rect(0, 0, grid->frame().size.width, header->frame().size.height));
            grid->addSubview(header->shared_from_this());
            top = header->frame().size.height;
        }
    }
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    card_grid::layout(*grid, answerArr, view()->frame().size.width, top, kTagBase,
                      [this, weak](pf::ui::Button& cell, const CQuestionCard* entry) {
                          // The weak pointer is tested before this is used, so a tap after the
                          // controller is gone does nothing. The test holds no reference during
                          // the call, so questionCardBtnPress takes its own.
                          cell.addTarget(this, [weak, this](pf::ui::Control& sender, pf::ui::ControlEvent) {
                              if (weak.lock()) questionCardBtnPress(sender);
                          }, pf::ui::ControlEventTouchUpInside);
                          // A cell without an entry keeps its tap handler but gets no status look
                          // here.
                          if (!entry) return;
                          const bool current = cell.tag - kTagBase == currentAnswerIndex;
                          card_grid::applyLook(cell, card_grid::lookOfStatus(questionMode, statusOf(entry)), current);
                      });
}

// Moves the remembered selection to the cell for index and redraws the cell that had it before.
// The new cell isn't restyled here, and currentAnswerIndex doesn't change. An index with no cell
// clears the selection.
void QuestionCardViewController::setSelectAnswerAtIndex(int index) {
    auto* grid = scrollView.get();
    if (!grid) return;
    auto cell = std::dynamic_pointer_cast<pf::ui::Button>(grid->viewWithTag(kTagBase + index));
    auto previous = currentSelectBtn.lock();
    if (cell == previous) return;
    if (previous) {
        // Turns the tag back into an index, so a cell tagged 607 stands for index 7. The entry may
        // be null, which statusOf accepts.
        const int at = previous->tag - kTagBase;
        auto entry = card_grid::entryAt(answerArr, at);
        card_grid::applyLook(*previous, card_grid::lookOfSelection(questionMode, statusOf(entry.get())),
                             at == currentAnswerIndex);
    }
    currentSelectBtn = cell;
}

void QuestionCardViewController::updateCommitButton() {
    auto* button = commitButton.get();
    if (!button) return;
    // A total below 1 also counts as having wrong or undone questions. So 0 of 0 and 18 of 20 both
    // give "错题重做", and 20 of 20 gives "重新练习".
    if (questionMode == 3) {
        button->setEnabled(true);
        button->setTitle(std::string(hasWrongOrUndone() ? "错题重做" : "重新练习"));
        return;
    }
    button->setTitle(std::string("提交练习"));
    // One entry with a status other than 0 is enough to enable submitting. An empty card leaves
    // the button disabled.
    bool any = false;
    for (const auto& entry : card_grid::entries(answerArr)) any = any || statusOf(entry.get()) != 0;
    button->setEnabled(any);
}

void QuestionCardViewController::setCommitButtonHide(bool hide) {
    if (auto* button = commitButton.get()) button->setHidden(hide);
    if (auto* grid = scrollView.get()) {
        auto frame = grid->frame();
        // Hiding the button gives its 44 to the grid: in a view 568 high the grid is 504 high
        // without the button and 460 with it.
        frame.size.height = view()->frame().size.height - (hide ? 64 : 108);
        grid->setFrame(frame);
    }
}

void QuestionCardViewController::updateLastScoreShow() {
    // The done count includes the right ones. With 12 right, 15 done and 20 in total, the labels
    // show 12 right, 3 wrong and 5 unanswered.
    const auto r = rigntCount, d = doneCount, t = totoalCount;
    if (auto* label = rightCountLabel.get()) label->setText(std::to_string(r));
    if (auto* label = wrongCountLabel.get()) label->setText(std::to_string(d - r));
    if (auto* label = undoCountLabel.get()) label->setText(std::to_string(t - d));
    // The rate is taken against the total and not the done count, so unanswered questions lower
    // it.
    const int percent = answer_ui::wholePercent(r, t);
    if (auto* label = progressValueLabel.get()) {
        // The number is set first because the percent sign is then placed by it.
        label->setText(std::to_string(percent));
        if (auto* sign = percentLabel.get()) answer_ui::keepSignAfterNumber(*label, *sign);
    }
    auto* ring = progressView.get();
    if (!ring) return;
    answer_ui::resetRing(*ring);
    answer_ui::fillRing(std::static_pointer_cast<pf::ui::CircularProgressView>(ring->shared_from_this()), percent);
}

void QuestionCardViewController::getExerciseStatus(const std::optional<std::int64_t>& unitResource) {
    // A look-back shows the counts already held in the fields and sends no request.
    if (isFromMiniLookBackScreen) {
        updateLastScoreShow();
        return;
    }
    auto model = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    model->courseId = courseId;
    model->catalogId = catalogId;
    model->unitResourceId = unitResource;
    model->exerciseType = exerciseType;
    model->loadCache();
    // A cache hit fills the counts and ends here, leaving the shared data centre's delegate as it
    // was. Absent counts become 0.
    if (auto data = model->exerciseStatusData) {
        rigntCount = data->CorrectCount.value_or(0);
        doneCount = data->DoneCount.value_or(0);
        totoalCount = data->TotalCount.value_or(0);
        return;
    }
    auto centre = QuestionDataCenterManager::sharedInstance();
    // This pointer shares ownership of the controller but points at its delegate base, which
    // shared_from_this() doesn't give by itself.
    centre->setDelegate(std::shared_ptr<QuestionDataCenterManagerDelegate>(
        shared_from_this(), static_cast<QuestionDataCenterManagerDelegate*>(this)));
    centre->requestExerciseDataType_withModel(QuestionDataCenterManager::Status, model);
}

void QuestionCardViewController::dataCenterManagerType_withSuccessResult(std::int64_t, const DataCenterResult& result) {
    auto model = result.modelAs<GetExerciseStatusModel>();
    if (!model) return;
    exerciseStatusModel = model;
    // A reply without status data leaves the earlier counts in place.
    if (auto data = model->exerciseStatusData) {
        rigntCount = data->CorrectCount.value_or(0);
        doneCount = data->DoneCount.value_or(0);
        totoalCount = data->TotalCount.value_or(0);
    }
    if (isFromMiniLookBackScreen) updateLastScoreShow();
}

// Returns a strong pointer, so the delegate stays alive through the call made on it. The result is
// null when it is gone or declines, and callers must check.
std::shared_ptr<QuestionCardViewDelegate> QuestionCardViewController::receiver() const {
    auto alive = delegate.lock();
    return alive && alive->answersQuestionCard() ? alive : nullptr;
}

void QuestionCardViewController::closeForChoice() {
    if (isFromMiniLookBackScreen) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        // Cleared after the pop, so a later close would dismiss the card, and a later appearance
        // would use the plain title and no score header.
        isFromMiniLookBackScreen = false;
    } else {
        dismissViewControllerAnimated(true);
    }
}

void QuestionCardViewController::questionCardBtnPress(pf::ui::Control& sender) {
    const int index = sender.tag - kTagBase;
    // Closing may drop the last outside reference to this controller. The local one keeps it alive
    // for the selection and the delegate call below.
    auto keep = shared_from_this();
    closeForChoice();
    setSelectAnswerAtIndex(index);
    if (auto target = receiver()) target->questionCardSelected(index);
}

void QuestionCardViewController::commitBtnPress() {
    auto keep = shared_from_this();
    closeForChoice();
    auto target = receiver();
    if (!target) return;
    // Asks the same question as updateCommitButton, so the action agrees with the button's title
    // as long as the counts haven't changed in between. The card closes even when there is no
    // delegate to tell.
    if (questionMode == 3) {
        if (hasWrongOrUndone())
            target->questionCardRestartIncorrectAnswer();
        else
            target->questionCardRestartAnswer();
    } else {
        target->questionCardCommitAnswer();
    }
}

void QuestionCardViewController::removeSelf() {
    if (isFromMiniLookBackScreen) {
        auto keep = shared_from_this();
        // The pop isn't animated, and the notification is posted after it, so observers run once
        // the pop has been requested. The local reference keeps the controller alive until then.
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(false);
        pf::NotificationCenter::defaultCenter().post(isFromDownloadLookBack ? kBackToDownload : kBackToMini);
    } else {
        dismissViewControllerAnimated(true);
    }
}

void QuestionCardViewController::defaultMsgCenter(int command) {
    if (command == 1) removeSelf();
}
