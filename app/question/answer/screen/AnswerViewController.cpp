/*
 * Runs the screen on which an exercise is answered and, once done, looked back on. The layout
 * builder fills the outlets and wires the buttons, setEntryParameters takes in the opener's
 * dictionary, createViews dresses the bar, strip and footer, and loadData then restores kept
 * answers, position and time before asking for the questions. The footer has two forms, chosen by
 * isReviewMode, and its second button changes meaning with them. Leaving goes through
 * defaultMsgCenter, which either pops directly or saves progress first, and other screens steer
 * this one through notifications.
 */
#include "app/question/answer/screen/AnswerViewController.h"

#include <algorithm>

#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/ExerciseInstructionViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using answer_ui::place;
using pf::ui::Rect;

constexpr double kStripHeight = 44;
constexpr double kFooterHeight = 49;
// Width of the drawer's handle, the part that still shows when the drawer is closed. The layout,
// the answering footer and openDrawer must agree on it; the latter two read the handle button's
// real width and use this value when there is no button.
constexpr double kPanWidth = 60;

// Bar buttons over the bar, the number strip under it and the footer with its button row and the
// submit drawer, whose handle stays visible at the right while it is closed.
void buildAnswerLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto size = root->bounds().size;
    auto* owner = load.owner<AnswerViewController>();
    const double bar = navigationBarHeight();
    auto nav = place<pf::ui::View>(load, *root, Rect(size.width - 150, bar - 44, 150, 44));
    auto card = place<pf::ui::Button>(load, *nav, Rect(0, 0, 10, 44));
    auto note = place<pf::ui::Button>(load, *nav, Rect(10, 0, 70, 44));
    auto ask = place<pf::ui::Button>(load, *nav, Rect(80, 0, 70, 44));
    auto strip = place<pf::ui::View>(load, *root, Rect(0, bar, size.width, kStripHeight));
    auto index = place<pf::ui::Label>(load, *strip, Rect(15, 6, 30, 32));
    auto total = place<pf::ui::Label>(load, *strip, Rect(48, 14, 40, 20));
    auto type = place<pf::ui::Label>(load, *strip, Rect(100, 12, 120, 22));
    auto result = place<pf::ui::ImageView>(load, *strip, Rect(size.width - 44, 7, 30, 30));
    auto footer = place<pf::ui::View>(load, *root, Rect(0, size.height - kFooterHeight, size.width, kFooterHeight));
    footer->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleTopMargin;
    auto footBg = place<pf::ui::ImageView>(load, *footer, Rect(0, 0, size.width, kFooterHeight));
    auto row = place<pf::ui::View>(load, *footer, Rect(0, 0, size.width - kPanWidth, kFooterHeight));
    auto tika = place<pf::ui::Button>(load, *row, Rect(0, 0, row->frame().size.width / 2, kFooterHeight));
    auto separator = place<pf::ui::ImageView>(load, *row, Rect(row->frame().size.width / 2, 10, 0.5, 29));
    auto info = place<pf::ui::Button>(load, *row, Rect(row->frame().size.width / 2, 0, row->frame().size.width / 2, kFooterHeight));
    // The drawer is as wide as the screen but starts one handle width from the right edge, so the
    // rest hangs off screen. On a 320 wide screen it runs from 260 to 580, and opening it slides
    // its origin to 0.
    auto drawer = place<pf::ui::View>(load, *footer, Rect(size.width - kPanWidth, 0, size.width, kFooterHeight));
    // Starts after the handle, so the closed drawer shows the handle without this background
    // behind it; openDrawer widens it while the drawer is out.
    auto drawerBg = place<pf::ui::ImageView>(load, *drawer, Rect(kPanWidth, 0, size.width - kPanWidth, kFooterHeight));
    auto pan = place<pf::ui::Button>(load, *drawer, Rect(0, 0, kPanWidth, kFooterHeight));
    auto commit = place<pf::ui::Button>(load, *drawer, Rect(kPanWidth, 0, size.width - kPanWidth, kFooterHeight));
    // Outlets and taps need the owning screen; loaded without one, the views are still built and
    // handed over as a bare tree.
    if (owner) {
        owner->navContainView = nav;
        owner->answerCardButton = card;
        owner->noteButton = note;
        owner->askButton = ask;
        owner->topView = strip;
        owner->currentQuizIndexLabel = index;
        owner->totalQuziCountLabel = total;
        owner->quizTypeLabel = type;
        owner->answerResultImageView = result;
        owner->footerView = footer;
        owner->footBgImageView = footBg;
        owner->btnView = row;
        owner->tikaButton = tika;
        owner->imageHorSeparator = separator;
        owner->infoButton = info;
        owner->commitView = drawer;
        owner->commitBgImageView = drawerBg;
        owner->panButton = pan;
        owner->commitButton = commit;
        const unsigned up = pf::ui::ControlEventTouchUpInside;
        load.connect(*note, up, *owner, &AnswerViewController::noteBtnPress);
        load.connect(*ask, up, *owner, &AnswerViewController::askBtnPress);
        load.connect(*tika, up, *owner, &AnswerViewController::questionCardPress);
        load.connect(*info, up, *owner, &AnswerViewController::infoButtonPress);
        load.connect(*pan, up, *owner, &AnswerViewController::panButtonPress);
        load.connect(*commit, up, *owner, &AnswerViewController::commitButtonPress);
    }
    load.addTopLevel(root);
}

// Runs during static initialisation, so the builder is registered under kLayout before create()
// names that layout.
PF_REGISTER_LAYOUT(AnswerViewController::kLayout, buildAnswerLayout);

void styleBarButton(pf::ui::Button* button, const char* title, double pressedAlpha, const char* normal, const char* click) {
    if (!button) return;
    button->setTitle(std::string(title));
    button->setTitleColor(pf::ui::Color::whiteColor());
    button->setTitleColor(pf::ui::Color::whiteColor().withAlpha(pressedAlpha), pf::ui::ControlStateHighlighted);
    button->setImage(answer_ui::image(normal));
    button->setImage(answer_ui::image(click), pf::ui::ControlStateHighlighted);
}

void styleFooterButton(pf::ui::Button* button, const char* title, const char* normal, const char* click) {
    if (!button) return;
    const auto& scheme = ColorScheme::sharedInstance();
    button->setTitle(std::string(title));
    button->setTitleColor(scheme.TabWordColor);
    button->setTitleColor(scheme.TabWordBanTouMingColor, pf::ui::ControlStateHighlighted);
    button->titleLabel().setFont(pf::ui::Font::boldSystemFont(17));
    button->setTitleEdgeInsets(pf::ui::EdgeInsets{0, 10, 0, 0});
    // A null name sets a null image, which clears a picture left from an earlier styling.
    button->setImage(normal ? answer_ui::image(normal) : nullptr);
    button->setImage(click ? answer_ui::image(click) : nullptr, pf::ui::ControlStateHighlighted);
}

// Reads a number leniently: integers, doubles and booleans are converted, and text is parsed by
// stoll, so "12" gives 12. A missing key, a null, another kind of value, or text that is no number
// or too large gives nullopt, which lets callers tell absence from a real 0.
std::optional<std::int64_t> numberAt(const ExerciseStartData::AnswerInfo& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end() || !it->second.value() || it->second.isNull()) return std::nullopt;
    const pf::Value& value = *it->second.value();
    if (value.isInt() || value.isDouble() || value.isBool()) return value.toInt();
    if (value.isText()) {
        try {
            return std::stoll(value.textOr());
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// Gives nullopt for a missing key or a null and otherwise the value's text form, so an id sent as
// a number is accepted too.
std::optional<std::string> textAt(const ExerciseStartData::AnswerInfo& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end() || !it->second.value() || it->second.isNull()) return std::nullopt;
    return it->second.value()->toText();
}

}  // namespace

std::shared_ptr<AnswerViewController> AnswerViewController::create() {
    auto screen = pf::fw::makeBoard<AnswerViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

// Exercises open answering (mode 4); a question's record holds only the sub-questions answered.
AnswerViewController::AnswerViewController() : QuestionPagesController(4, false) {}

AnswerViewController::~AnswerViewController() {
    // The timer and the notification centre outlive this object unless told otherwise, so both are
    // cut off here before the memory goes.
    if (idleTimer) idleTimer->invalidate();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// Copies the opener's dictionary into the fields. Absent numbers become nullopt or 0 as the field
// allows, while questionMode and isHideAskAndNoteBtn keep their present values when their keys
// give no number.
void AnswerViewController::setEntryParameters(const ExerciseStartData::AnswerInfo& info) {
    courseId = numberAt(info, "courseId");
    catalogId = numberAt(info, "catalogId");
    // The presence of "resourceId" decides, not its value: when the key is there, "unitResourceId"
    // is not looked at, even if the first yields no number.
    unitResourceId = info.count("resourceId") ? numberAt(info, "resourceId") : numberAt(info, "unitResourceId");
    exerciseType = numberAt(info, "examType");
    if (auto mode = numberAt(info, "questionMode")) questionMode = *mode;
    exam_id = textAt(info, "examId");
    examTitle = textAt(info, "examTitle").value_or("");
    examInfo = textAt(info, "examInfo").value_or("");
    answerTotalSecond = numberAt(info, "answerTotalSecond").value_or(0);
    answerHadCostSecond = numberAt(info, "answerHadCostTime").value_or(0);
    if (auto hide = numberAt(info, "isHideAskAndNoteBtn")) isHideAskAndNoteBtn = *hide != 0;
    // Cleared first, so calling this again replaces the ids instead of adding to them; without a
    // list under the key the array stays empty.
    questionIdArr.clear();
    if (auto it = info.find("questionIds"); it != info.end()) {
        if (const pf::Value* ids = it->second.value(); ids && ids->isList())
            for (const auto& id : *ids->listValue()) questionIdArr.push_back(id.toText());
    }
    questionCardArr.clear();
    if (auto it = info.find("questionCardArr"); it != info.end() && it->second.list()) {
        // Entries that are not a CPaperPart are passed over, so the card may hold fewer parts than
        // the list had.
        for (const auto& part : *it->second.list())
            if (auto paper = part.as<CPaperPart>()) questionCardArr.push_back(paper);
    }
}

std::shared_ptr<QuestionDataCenterManagerDelegate> AnswerViewController::selfAsDataDelegate() {
    // An aliasing shared_ptr: it points at the delegate base but shares ownership with the screen,
    // so no second control block arises that would delete the screen twice. The screen must
    // already be owned by a shared_ptr, or shared_from_this throws.
    return {shared_from_this(), static_cast<QuestionDataCenterManagerDelegate*>(this)};
}

std::shared_ptr<QuestionCardViewDelegate> AnswerViewController::selfAsCardDelegate() {
    return {shared_from_this(), static_cast<QuestionCardViewDelegate*>(this)};
}

void AnswerViewController::request(std::int64_t type, const std::shared_ptr<pf::fw::Model>& model) {
    auto centre = QuestionDataCenterManager::sharedInstance();
    // The data centre is shared and holds the delegate set last, so this screen names itself
    // before each request to have the result come back here.
    centre->setDelegate(selfAsDataDelegate());
    centre->requestExerciseDataType_withModel(type, model);
}

void AnswerViewController::willAppear() {
    // With notes switched off the discussion button moves into the note button's place, leaving no
    // gap. This has to come before the title is measured, as the buttons' frames and hidden state
    // set its right edge.
    if (AppConfig::shareInstance().hiddenNote && noteButton && askButton) {
        noteButton->setHidden(true);
        askButton->setFrame(noteButton->frame());
    }
    keepTitleClearOfBarButtons();
}

// The bar's title ends where the note and discussion buttons begin: centred on the whole bar,
// "错题重做" ran under "笔记".
void AnswerViewController::keepTitleClearOfBarButtons() {
    const auto& title = navigationView() ? navigationView()->m_titleLabel() : nullptr;
    const pf::ui::View* bar = title ? title->superview() : nullptr;
    if (!bar) return;
    pf::ui::Rect frame = title->frame();
    // Starting from the title's own right edge means a title that is already short enough keeps
    // its width.
    double end = frame.maxX();
    // Button frames are relative to their container, so they are converted into the title's bar
    // before comparing. On a 320 wide screen the container starts at 170 and the note button 10
    // further in, so the title ends at 176 at the latest, 4 short of the button. Hidden buttons do
    // not count.
    for (const auto* button : {noteButton.get(), askButton.get()})
        if (button && !button->hidden() && button->superview())
            end = std::min(end, button->superview()->convertRectTo(button->frame(), bar).minX() - 4);
    frame.size.width = std::max(0.0, end - frame.origin.x);
    title->setFrame(frame);
}

void AnswerViewController::createViews() {
    QuestionDataCenterManager::sharedInstance()->setDelegate(selfAsDataDelegate());
    setLeftPanPopCtrlEnabled(false);
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    auto status = QuestionDataCenterManager::sharedInstance()->statusData();
    // Only status 3 gets a title, the one for redoing wrong questions; with another status, or
    // none at hand, the title is empty.
    navigationView()->setTitle(std::string(status && status->Status.value_or(0) == 3 ? "错题重做" : ""), std::nullopt);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    if (auto* nav = navContainView.get()) {
        nav->setBackgroundColor(pf::ui::Color::clear());
        view()->bringSubviewToFront(nav);
    }
    styleBarButton(answerCardButton.get(), "题卡", 0.3, "answer_nav_tika", "answer_nav_tika_hover");
    if (answerCardButton) answerCardButton->setHidden(true);
    styleBarButton(noteButton.get(), "笔记", 0.5, "answer_nav_note_normal", "answer_nav_note_click");
    styleBarButton(askButton.get(), "讨论", 0.5, "answer_nav_qa_normal", "answer_nav_qa_click");
    if (auto* strip = topView.get()) strip->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    if (auto* label = currentQuizIndexLabel.get()) {
        label->textColor = ColorScheme::sharedInstance().QuestionNumColor;
        label->setFont(pf::ui::Font::systemFont(26));
    }
    if (auto* label = totalQuziCountLabel.get()) {
        label->textColor = pf::ui::Color::hex(0x999999);
        label->setFont(pf::ui::Font::systemFont(14));
    }
    if (auto* label = quizTypeLabel.get()) {
        label->textColor = pf::ui::Color::hex(0x333333);
        label->setFont(pf::ui::Font::systemFont(17));
    }
    if (auto* separator = imageHorSeparator.get()) separator->setImage(answer_ui::stretched("common_hor_sep_white"));
    if (auto* drawerBg = commitBgImageView.get()) drawerBg->setImage(answer_ui::stretched("QA-detail-footerBG"));
    if (auto* pan = panButton.get()) {
        pan->setImage(answer_ui::image("answer_footer_pan"));
        pan->setTitle(std::string(""));
    }
    if (auto* commit = commitButton.get()) {
        commit->setTitle(std::string("提交练习"));
        commit->setTitleColor(pf::ui::Color::whiteColor());
        commit->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.3), pf::ui::ControlStateHighlighted);
        commit->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.3), pf::ui::ControlStateDisabled);
        commit->titleLabel().setFont(pf::ui::Font::boldSystemFont(17));
    }
    createQuizView();
    // Brought forward after the quiz view has been made, so the footer and its drawer lie above
    // the other views and stay reachable.
    if (auto* footer = footerView.get()) view()->bringSubviewToFront(footer);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // Tapping the empty view retries loading. The weak reference is locked before the raw this is
    // used, so a late tap cannot reach a destroyed screen.
    emptyView()->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, this](pf::ui::GestureRecognizer&) {
        if (weak.lock()) loadQuestionData();
    }));
    if (pf::UserDefaults::standard().integer("isFirstLogin") == 1) {
        // The guide waits half a second, and the screen may be gone by then, hence the check
        // before this is touched.
        pf::dispatchAfter(0.5, [weak, this] {
            if (weak.lock()) showGuideIfFirstUse();
        });
    }
}

void AnswerViewController::observeNotifications() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // Wraps each action so that it runs only while the screen is alive. The actions below capture
    // a raw this and depend on that check.
    auto on = [&](const char* name, std::function<void(const pf::Notification&)> action) {
        centre.addObserver(this, name, nullptr, [weak, action](const pf::Notification& note) {
            if (weak.lock()) action(note);
        }, weak);
    };
    on("AnswerView_msgCenter", [this](const pf::Notification& note) {
        const pf::Value* command = note.userInfo.get("MsgCenter_Key");
        // closePrapareView posts under this same name with another command, so the comparison also
        // keeps popViewCtrl from setting itself off again.
        if (command && command->textOr() == "answerViewPopCtrl") popViewCtrl();
    });
    on(QLQuestionModel::kEventNotification, [this](const pf::Notification& note) { receiveModelNotification(note.userInfo); });
    on("ScoreStatisticsView_msgCenter", [this](const pf::Notification& note) { scoreViewNotification(note); });
    on("needTobackToMiniScreen", [this](const pf::Notification&) {
        stopIdleTimer();
        refreshCatalogView();
        // Popping may drop the navigation stack's reference to this screen; the local one keeps it
        // alive until closePrapareView has run.
        auto keep = shared_from_this();
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        closePrapareView();
    });
    on("needTobackDownloadScreen", [this](const pf::Notification&) {
        auto* navigation = navigationController();
        // Pops only when this screen is on top, since otherwise the call would remove whatever
        // lies above it.
        if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
    });
}

// Brings back the kept state and then asks for the questions. The answers must be read before
// updateFooterView, because the submit button is enabled by whether there are any.
void AnswerViewController::loadData() {
    observeNotifications();
    if (isHideAskAndNoteBtn) {
        if (noteButton) noteButton->setHidden(true);
        if (askButton) askButton->setHidden(true);
    }
    const AnswerStateStore kept = store();
    userAnswerDic = kept.getUserAnswerDic();
    userTotalAnswerDic = kept.getUserTotalAnswerDic();
    // A kept card replaces the one passed in by the opener; without one the opener's stays.
    if (auto card = kept.getLastQuestionCardData()) questionCardArr = *card;
    // Mode 2 starts at the first question and takes the time already spent from the entry
    // parameters; the other modes resume from the kept position and restore the time through
    // restoreTime.
    if (questionMode == 2) {
        showQuestionIndex = 0;
        secSum = answerHadCostSecond;
    } else {
        auto status = QuestionDataCenterManager::sharedInstance()->statusData();
        const auto stored = kept.getLastQuestionIndex();
        const bool notStarted = status && status->Status.value_or(0) == 0;
        // A kept index is used only if it lies within 0 to questionCount() - 1 and the status is
        // not 0. With 5 questions a kept 7 falls back to 0, as does a kept 3 when the exercise has
        // status 0. A missing status does not block the kept index.
        showQuestionIndex = (stored < 0 || stored >= questionCount() || notStarted) ? 0 : static_cast<int>(stored);
        resetIdleTimer();
        restoreTime();
    }
    loadQuestionData();
    getHadAnswerInfo();
    updateFooterView();
}

// Reads the status through a throwaway model without an observer, so the answer is available at
// once to the caller. It may be null, and both callers then count 0 right of 0.
std::shared_ptr<ExerciseStatusData> AnswerViewController::cachedStatus() const {
    auto model = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    model->unitResourceId = unitResourceId;
    model->loadCache();
    return model->exerciseStatusData;
}

void AnswerViewController::updateFooterView() {
    if (isReviewMode())
        layoutReviewFooter();
    else
        layoutAnsweringFooter();
}

void AnswerViewController::layoutAnsweringFooter() {
    const double width = view()->frame().size.width;
    const double pan = panButton ? panButton->frame().size.width : kPanWidth;
    if (auto* bg = footBgImageView.get()) bg->setImage(answer_ui::stretched("answer_footer_white"));
    auto* row = btnView.get();
    if (!row) return;
    row->setFrame(Rect(0, 0, width - pan, kFooterHeight));
    // Half of what the handle leaves: on a 320 wide screen the row is 260 and each button gets
    // 130.
    const double half = row->frame().size.width / 2;
    styleFooterButton(tikaButton.get(), "题卡", "answer_footer_tika_normal", "answer_footer_tika_click");
    styleFooterButton(infoButton.get(), "说明", "answer_footer_info_normal", "answer_footer_info_click");
    // Without instructions there is nothing for the second button to open, so it and the separator
    // are hidden and the card button takes the whole row.
    const bool noInfo = examInfo.empty();
    if (tikaButton) tikaButton->setFrame(Rect(0, 0, noInfo ? row->frame().size.width : half, kFooterHeight));
    if (infoButton) {
        infoButton->setFrame(Rect(half, 0, half, kFooterHeight));
        infoButton->setHidden(noInfo);
    }
    if (imageHorSeparator) {
        imageHorSeparator->setFrame(Rect(half, 10, 0.5, 29));
        imageHorSeparator->setHidden(noInfo);
    }
    if (commitView) commitView->setHidden(false);
    // Submitting needs at least one answer, so the button follows userAnswerDic as it is now; call
    // updateFooterView again after the answers change to refresh it.
    if (commitButton) commitButton->setEnabled(!userAnswerDic.empty());
}

// There is nothing to submit in review, so the drawer is hidden and the two buttons share the full
// width. The second button is shown again here because the answering form may have hidden it.
void AnswerViewController::layoutReviewFooter() {
    const double width = view()->frame().size.width;
    if (auto* bg = footBgImageView.get()) bg->setImage(answer_ui::stretched("QA-detail-footerBG"));
    auto* row = btnView.get();
    if (!row) return;
    row->setFrame(Rect(0, 0, width, kFooterHeight));
    for (auto* button : {tikaButton.get(), infoButton.get()}) {
        if (!button) continue;
        button->setTitleColor(pf::ui::Color::whiteColor());
        button->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.3), pf::ui::ControlStateHighlighted);
    }
    if (tikaButton) {
        tikaButton->setFrame(Rect(0, 0, width / 2, kFooterHeight));
        tikaButton->setImage(answer_ui::image("answer_footer_tika_white_normal"));
        tikaButton->setImage(answer_ui::image("answer_footer_tika_white_click"), pf::ui::ControlStateHighlighted);
    }
    if (infoButton) {
        infoButton->setFrame(Rect(width / 2, 0, width / 2, kFooterHeight));
        infoButton->setImage(nullptr);
        infoButton->setImage(nullptr, pf::ui::ControlStateHighlighted);
        infoButton->setHidden(false);
        auto status = cachedStatus();
        const auto total = status ? status->TotalCount.value_or(0) : 0;
        const auto right = status ? status->CorrectCount.value_or(0) : 0;
        // The title must match what infoButtonPress will do, so both use the same test. 9 right of
        // 10 offers the wrong questions, 10 of 10 offers the whole exercise again, and an unknown
        // or zero total counts as having wrong ones.
        if (total <= 0 || right < total) {
            infoButton->setTitle(std::string("错题重做"));
        } else {
            infoButton->setTitle(std::string("重新练习"));
            navigationView()->setTitle(std::string(""), std::nullopt);
        }
    }
    if (commitView) commitView->setHidden(true);
    if (imageHorSeparator) {
        imageHorSeparator->setFrame(Rect(width / 2, 10, 0.5, 29));
        imageHorSeparator->setHidden(false);
    }
}

// The drawer's position is its state, with no separate flag: an origin of 0 means open, so the tap
// closes it, and any other origin opens it.
void AnswerViewController::panButtonPress() { openDrawer(!commitView || commitView->frame().origin.x != 0); }

void AnswerViewController::openDrawer(bool open) {
    auto* drawer = commitView.get();
    if (!drawer) return;
    const double pan = panButton ? panButton->frame().size.width : kPanWidth;
    const double width = drawer->frame().size.width;
    // The animation blocks hold the views weakly, so neither keeps a view alive nor touches one
    // after the screen has closed.
    auto fading = std::vector<std::weak_ptr<pf::ui::View>>{};
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(footBgImageView.get()), static_cast<pf::ui::View*>(tikaButton.get()),
                            static_cast<pf::ui::View*>(infoButton.get()), static_cast<pf::ui::View*>(imageHorSeparator.get())})
        if (v) fading.push_back(v->weak_from_this());
    std::weak_ptr<pf::ui::View> drawerWeak = drawer->weak_from_this();
    std::weak_ptr<pf::ui::View> bgWeak = commitBgImageView ? commitBgImageView->weak_from_this() : std::weak_ptr<pf::ui::View>();
    if (open) {
        // Widened before the slide, so the handle has the background behind it during the whole
        // movement.
        if (auto bg = bgWeak.lock()) bg->setFrame(Rect(0, 0, width, bg->frame().size.height));
    }
    pf::ui::animate(0.3, [=] {
        // Closed, the drawer sits at its width less the handle, 260 for a width of 320 and a
        // handle of 60. The row's buttons fade out as it opens and back in as it closes.
        if (auto d = drawerWeak.lock()) d->setFrame(Rect(open ? 0 : width - pan, d->frame().origin.y, width, d->frame().size.height));
        for (const auto& weak : fading)
            if (auto v = weak.lock()) v->setAlpha(open ? 0 : 1);
    }, [=](bool) {
        // Only closing pulls the background back behind the handle, and only once the slide has
        // ended, so it does not jump while still in motion.
        if (open) return;
        if (auto bg = bgWeak.lock()) bg->setFrame(Rect(pan, 0, width - pan, bg->frame().size.height));
    });
}

void AnswerViewController::noteBtnPress() {
    auto editor = pf::fw::makeBoard<AddNoteView>();
    editor->courseId = std::to_string(courseId.value_or(0));
    editor->catalogId = catalogId;
    presentViewController(editor, true);
    // The keyboard is asked for after presenting, and only if the editor has its text view by
    // then; askBtnPress keeps the same order.
    if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
}

void AnswerViewController::askBtnPress() {
    auto editor = MyQACreateCtrl::initWithType(1);
    editor->courseId = std::to_string(courseId.value_or(0));
    editor->catalogId = catalogId;
    presentViewController(editor, true);
    if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
}

// While answering, the button shows the instructions. In review it starts a new pass: the wrong
// questions if any are left or the total is unknown, the whole exercise if all were right.
void AnswerViewController::infoButtonPress() {
    if (!isReviewMode()) {
        presentViewController(ExerciseInstructionViewController::create(examInfo, false), true);
        return;
    }
    auto status = cachedStatus();
    const auto total = status ? status->TotalCount.value_or(0) : 0;
    const auto right = status ? status->CorrectCount.value_or(0) : 0;
    if (total < 1 || right < total)
        restartIncorrectPratice();
    else
        restartPratice();
    // Locked for a second, so a quick second tap cannot start another pass while the first is
    // getting under way.
    if (infoButton) infoButton->setEnabled(false);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::dispatchAfter(1.0, [weak, this] {
        if (weak.lock() && infoButton) infoButton->setEnabled(true);
    });
}

void AnswerViewController::questionCardPress() { openQuestionCardCtrlFromLastReview(isFromMiniLookBackScreen); }

void AnswerViewController::showGuideIfFirstUse() {
    if (!takeGuideTurn("Answer")) return;
    openGuide();
    closeGuide();
}

// Handles command 1, leaving the screen, and ignores the others. Mode 6 leaves without saving,
// mode 2 announces the end and pops 0.3 seconds later, and the remaining modes save through
// leaveTap.
void AnswerViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    // While answers are being submitted leaving is refused with a hint, so the screen stays to
    // receive the outcome.
    if (submitting_) {
        presentLoadingTips("正在提交答案...");
        return;
    }
    if (questionMode == 6) {
        popViewCtrl();
    } else if (questionMode == 2) {
        pf::NotificationCenter::defaultCenter().post("practiceStateNeedTofinish");
        std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
        pf::dispatchAfter(0.3, [weak, this] {
            if (weak.lock()) popViewCtrl();
        });
    } else {
        leaveTap();
    }
}

// Saves position, time spent, card and wrong questions before leaveOrAsk, so the progress is kept
// whichever way that goes. loadData picks the index and the card up again on the next visit.
void AnswerViewController::leaveTap() {
    const AnswerStateStore kept = store();
    kept.saveLastQuestionIndex(showQuestionIndex);
    kept.saveAnswerHadCostSecond(secSum);
    kept.saveLastQuestionCardData(questionCardArr);
    // A list that was never set is saved as an empty one.
    kept.saveLastWrongQuestionArrayData(wrongQuestionIdArr.value_or(std::vector<std::string>{}));
    setTimerRun(false);
    leaveOrAsk();
}

void AnswerViewController::popViewCtrl() {
    pf::NotificationCenter::defaultCenter().post("practiceStateNeedTofinish");
    stopIdleTimer();
    refreshCatalogView();
    // Holds the screen through the pop, which may release the last other reference, so
    // closePrapareView still runs on a live object.
    auto keep = shared_from_this();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(false);
    closePrapareView();
}

void AnswerViewController::refreshCatalogView() {
    // Offline the listeners are not told to refresh, so they go on showing what they have.
    if (!PubFunction::isConnectNetWork()) return;
    auto& centre = pf::NotificationCenter::defaultCenter();
    centre.post("CatalogView_msgCenter", nullptr, pf::Value::object({{"MsgCenter_Key", "cataloglogViewRefresh"}}));
    centre.post("CourseCenter_courseProcessChange");
}

void AnswerViewController::closePrapareView() {
    pf::NotificationCenter::defaultCenter().post("AnswerView_msgCenter", nullptr,
                                                 pf::Value::object({{"MsgCenter_Key", "preparerViewClose"}}));
}

// The alert's tag tells which question was asked. Leaving and submitting go ahead only on button
// 1, while the no-answer alert resumes the clock whichever button closes it.
void AnswerViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    switch (alert.tag) {
    case kLeaveAlert:
        if (index == 1) popViewCtrl();
        break;
    case kNoAnswerAlert: reBeginTime(); break;
    case kSubmitAlert:
        if (index == 1) {
            // The idle timer is stopped before submitting, so it cannot fire while the answers are
            // on their way.
            stopIdleTimer();
            examSubmitAnswer();
        }
        break;
    default: break;
    }
}
