/*
 * Shows the entry screen of an exam and leads into the attempt. Each appearance asks for the exam
 * info under a loading cover; the answer sets the countdown seconds, and refreshUI then derives
 * the texts, the score ring and the state of the start button from it. Before the opening a
 * one-second timer counts down and asks the server again at the end. A press on the button resumes
 * the stored paper or requests a new one, and both ways end in the push of the exam screen. The
 * button's tag is the shared switch that says whether a press counts.
 */
#include "app/exam/view/ExamOnlineInfoViewController.h"

#include <cmath>

#include "app/exam/view/screen/ExamViewController.h"
#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/screen/widget/EmptyView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/Format.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using answer_ui::place;
using pf::ui::Rect;

// Both texts only open the tag; each use has to add the closing tag after the coloured value.
constexpr const char* kRed = "<font size=14 color='#e23e2b'>";
constexpr const char* kYellow = "<font size=14 color='#fff000'>";

// The top band with the attempts line, the ring with the best score, the time allowed and the
// pass mark; under it the start button and the three instruction lines.
void buildExamInfoLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    root->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    const double w = root->bounds().size.width;
    // Can be null, in which case the views are still built but nothing is bound or connected.
    auto* owner = load.owner<ExamOnlineInfoViewController>();
    auto band = place<pf::ui::View>(load, *root, Rect(0, 64, w, 235));
    // Placed before the ring at the same rectangle, so the disc image lies beneath it.
    auto ringBg = place<pf::ui::ImageView>(load, *band, Rect(w / 2 - 75, 15, 150, 150));
    auto ring = place<pf::ui::CircularProgressView>(load, *band, Rect(w / 2 - 75, 15, 150, 150));
    // Coordinates are those of the ring: 26 points on each side of 98 fill its width of 150.
    auto score = answer_ui::whiteLabel(load, *ring, Rect(26, 40, 98, 56), 54);
    auto best = answer_ui::whiteLabel(load, *ring, Rect(26, 98, 98, 18), 14, "最好成绩");
    auto line1 = place<pf::ui::View>(load, *band, Rect(0, 180, w, 0.5));
    auto line2 = place<pf::ui::View>(load, *band, Rect(w / 2, 190, 0.5, 35));
    auto timeCaption = answer_ui::whiteLabel(load, *band, Rect(15, 195, 70, 25), 14, "考试时长");
    auto timeValue = place<pf::ui::RichTextLabel>(load, *band, Rect(85, 198, w / 2 - 100, 25));
    auto passCaption = answer_ui::whiteLabel(load, *band, Rect(w / 2 + 15, 195, 60, 25), 14, "及格线");
    auto passValue = place<pf::ui::RichTextLabel>(load, *band, Rect(w / 2 + 75, 198, w / 2 - 90, 25));
    auto title = place<pf::ui::RichTextLabel>(load, *root, Rect(0, 312, w, 22));
    auto button = place<pf::ui::Button>(load, *root, Rect(30, 345, w - 60, 44));
    const char* items[3] = {"考试开始后计时，离开考试不会暂停计时", "每道题作答后答案自动保存并上传", "考试时间结束后系统将自动交卷"};
    std::shared_ptr<pf::ui::ImageView> icons[3];
    std::shared_ptr<pf::ui::Label> lines[3];
    for (int i = 0; i < 3; ++i) {
        // Icon and text share a centre line: in the first row 410 + 7 and 406 + 11 are both 417.
        icons[i] = place<pf::ui::ImageView>(load, *root, Rect(30, 410 + 30.0 * i, 14, 14));
        // Eighteen characters of 14 pt need 252 points: the line reaches to 14 points from the edge.
        lines[i] = place<pf::ui::Label>(load, *root, Rect(52, 406 + 30.0 * i, w - 66, 22));
        lines[i]->setText(std::string(items[i]));
    }
    if (owner) {
        owner->topBgView = band;
        owner->scoreViewBG = ringBg;
        owner->scoreView = ring;
        owner->scoreValueLab = score;
        owner->bestResultLab = best;
        owner->specView1 = line1;
        owner->specView2 = line2;
        owner->examTime = timeCaption;
        owner->examTimeLab = timeValue;
        owner->passLine = passCaption;
        owner->passlineLab = passValue;
        owner->titleLab = title;
        owner->examBtn = button;
        owner->iconImage1 = icons[0];
        owner->iconImage2 = icons[1];
        owner->iconImage3 = icons[2];
        owner->examItemLab1 = lines[0];
        owner->examItemLab2 = lines[1];
        owner->examItemLab3 = lines[2];
        load.connect(*button, pf::ui::ControlEventTouchUpInside, *owner, &ExamOnlineInfoViewController::examBtnPress);
    }
    load.addTopLevel(root);
}

// create() gives the screen this same name, which is how the builder above is found.
PF_REGISTER_LAYOUT(ExamOnlineInfoViewController::kLayout, buildExamInfoLayout);

void moveUp(pf::ui::View* view, double points) {
    if (!view) return;
    auto frame = view->frame();
    frame.origin.y -= points;
    view->setFrame(frame);
}

void styleRich(pf::ui::RichTextLabel* label, std::uint32_t colour, pf::ui::TextAlignment alignment) {
    if (!label) return;
    label->setTextColor(pf::ui::Color::hex(colour));
    label->setFont(pf::ui::Font::systemFont(14));
    label->setTextAlignment(alignment);
    label->setBackgroundColor(pf::ui::Color::clear());
}

// Absent, unreadable and out-of-range texts all count as 0. Only a leading number is needed, so
// "60.5x" gives 60.5.
double asDouble(const std::optional<std::string>& text) {
    try {
        return text ? std::stod(*text) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Cuts toward zero: "59.9" gives 59 and "-0.5" gives 0, so a value between -1 and 0 does not count
// as negative.
std::int64_t asInteger(const std::optional<std::string>& text) { return static_cast<std::int64_t>(std::trunc(asDouble(text))); }

// A missing key and a stored null both give a null pointer, so the two readers below return none
// instead of the text or number of a null.
const pf::Value* valueAt(const ExamStartData::HandOver& info, const char* key) {
    auto it = info.find(key);
    return it == info.end() || it->second.isNull() ? nullptr : it->second.value();
}

std::optional<std::string> textAt(const ExamStartData::HandOver& info, const char* key) {
    const pf::Value* value = valueAt(info, key);
    return value ? std::optional<std::string>(value->toText()) : std::nullopt;
}

std::optional<std::int64_t> numberAt(const ExamStartData::HandOver& info, const char* key) {
    const pf::Value* value = valueAt(info, key);
    return value ? std::optional<std::int64_t>(value->toInt()) : std::nullopt;
}

}  // namespace

std::shared_ptr<ExamOnlineInfoViewController> ExamOnlineInfoViewController::create() {
    auto screen = pf::fw::makeBoard<ExamOnlineInfoViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

ExamOnlineInfoViewController::ExamOnlineInfoViewController() {
    registerHandler(&ExamOnlineInfoViewController::onApiRoutine);
    // The two models answer with different message types: the exam info comes as a PrjApiRoutine,
    // the start of an attempt as an ApiRoutine.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

ExamOnlineInfoViewController::~ExamOnlineInfoViewController() { stopTimer(); }

std::weak_ptr<ExamOnlineInfoViewController> ExamOnlineInfoViewController::weakSelf() {
    return std::dynamic_pointer_cast<ExamOnlineInfoViewController>(shared_from_this());
}

void ExamOnlineInfoViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::WillAppear:
        // Allows one more request at the opening for each appearance of the screen.
        askedAtOpening = false;
        if (examInfoModel) examInfoModel->getExamInfo(std::to_string(examId.value_or(0)));
        // Has to run before an answer is handled, because the failure branch shows the empty view
        // that is made here.
        buildOverlays();
        break;
    // The countdown does not run while the screen is away; the answer to the request of the next
    // appearance starts it again if it is still needed.
    case pf::fw::ScreenSignal::DidDisappear: stopTimer(); break;
    case pf::fw::ScreenSignal::FreeData:
        if (examInfoModel) examInfoModel->removeObserver(this);
        if (myExamStartModel) myExamStartModel->removeObserver(this);
        break;
    default: break;
    }
}

void ExamOnlineInfoViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    if (auto* band = topBgView.get()) {
        band->setFrame(Rect(0, navigationBarHeight(), band->frame().size.width, band->frame().size.height));
        band->setBackgroundColor(ColorScheme::sharedInstance().TabWordColor);
        view()->bringSubviewToFront(band);
    }
    // Stays above the height check below, which returns early; under it, screens of any other
    // height would get no model and no request.
    examInfoModel = ZTDataModel::modelWithObserver<ExamInfoModel>(responderRef().lock());
    // Only a view exactly 480 points high is tightened. The start button goes from 345 to 300 and
    // ends at 344, the first line goes from 406 to 351, and the last from 466 to 406.
    if (view()->frame().size.height != 480) return;
    if (auto* band = topBgView.get()) {
        auto frame = band->frame();
        frame.size.height -= 35;
        band->setFrame(frame);
    }
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(scoreViewBG.get()), static_cast<pf::ui::View*>(scoreView.get())}) moveUp(v, 20);
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(examBtn.get()), static_cast<pf::ui::View*>(titleLab.get())}) moveUp(v, 45);
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(examItemLab1.get()), static_cast<pf::ui::View*>(iconImage1.get())}) moveUp(v, 55);
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(examItemLab2.get()), static_cast<pf::ui::View*>(examItemLab3.get()),
                            static_cast<pf::ui::View*>(iconImage2.get()), static_cast<pf::ui::View*>(iconImage3.get())})
        moveUp(v, 60);
}

void ExamOnlineInfoViewController::buildOverlays() {
    const double w = view()->frame().size.width;
    const double top = navigationBarHeight();
    // This runs at each appearance, so the earlier cover is taken out first; otherwise they would
    // pile up on the view.
    if (myLoadDataView) myLoadDataView->removeFromSuperview();
    myLoadDataView = pf::ui::make<LoadDataView>(Rect(0, top, w, view()->frame().size.height - top));
    view()->addSubview(myLoadDataView);
    myLoadDataView->setHidden(false);
    if (emptyView()) emptyView()->removeFromSuperview();
    auto failure = pf::ui::make<EmptyView>(Rect(0, top, w, view()->frame().size.height - top));
    failure->setBackgroundColor(pf::ui::Color::whiteColor());
    failure->setEmptyImg(std::string("common_load_failed"), std::string("考试信息加载失败"), std::string("点击屏幕，重新加载"));
    view()->addSubview(failure);
    setEmptyView(failure);
    failure->setHidden(true);
    // The screen holds the view and the view holds the recognizer, so a strong reference in the
    // closure would keep the screen alive for good.
    std::weak_ptr<ExamOnlineInfoViewController> weak = weakSelf();
    failure->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->emptyViewTap();
    }));
    styleRich(titleLab.get(), 0x999999, pf::ui::TextAlignment::Center);
    styleRich(examTimeLab.get(), 0xFFFFFF, pf::ui::TextAlignment::Right);
    styleRich(passlineLab.get(), 0xFFFFFF, pf::ui::TextAlignment::Right);
    if (scoreValueLab) {
        scoreValueLab->textColor = pf::ui::Color::whiteColor();
        // Restores the large size, since setScore shrinks the font for a score with a decimal.
        scoreValueLab->setFont(pf::ui::Font::systemFont(54));
    }
    for (auto* line : {specView1.get(), specView2.get()})
        if (line) line->setBackgroundColor(pf::ui::Color::whiteColor().withAlpha(0.22));
    for (auto* item : {examItemLab1.get(), examItemLab2.get(), examItemLab3.get()}) {
        if (!item) continue;
        item->textColor = pf::ui::Color::hex(0x999999);
        item->setFont(pf::ui::Font::systemFont(14));
    }
    for (auto* icon : {iconImage1.get(), iconImage2.get(), iconImage3.get()})
        if (icon) icon->setImage(answer_ui::image("exam_info_item"));
    if (auto* button = examBtn.get()) {
        button->setTitleColor(pf::ui::Color::whiteColor());
        button->setBackgroundColor(pf::ui::Color::rgb255(226, 62, 43));
        button->layer().cornerRadius = 5;
        button->setTitle(std::string(""));
        // Tag 0 makes examBtnPress ignore presses until refreshUI has decided what the button may
        // do.
        button->tag = 0;
    }
    if (textLab) textLab->setHidden(true);
}

void ExamOnlineInfoViewController::defaultMsgCenter(int command) {
    if (command == 1) popViewCtrl();
}

void ExamOnlineInfoViewController::popViewCtrl() {
    stopTimer();
    if (examInfoModel) {
        // Letting the model go cancels its request.
        examInfoModel->removeObserver(this);
        examInfoModel.reset();
    }
    // The navigation may hold the last reference to this screen; the local one keeps the object
    // alive until the method ends.
    auto keep = shared_from_this();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ExamOnlineInfoViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // After popViewCtrl the model is gone, so an answer that still arrives is ignored, as is one
    // that belongs to another model.
    if (examInfoModel && examInfoModel->isSelfApi(routine)) getExamOnlineInfoApiRoutine(routine);
}

void ExamOnlineInfoViewController::onApiRoutine(ApiRoutine& routine) {
    if (myExamStartModel && myExamStartModel->isOwnRoutine(routine)) examStartApi(routine);
}

void ExamOnlineInfoViewController::getExamOnlineInfoApiRoutine(PrjApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Succeeded) {
        if (myLoadDataView) myLoadDataView->setHidden(true);
        // A success without an entity only lifts the cover; the views stay as buildOverlays left
        // them.
        if (!examInfoModel->entity) return;
        // Set before refreshUI, which prints this value and starts the timer that counts it down.
        spareTime = initTimeDiff();
        refreshUI();
    } else if (routine.state() == pf::fw::MessageState::Failed) {
        dismissTips();
        emptyView()->setHidden(false);
        if (myLoadDataView) myLoadDataView->setHidden(true);
    }
}

void ExamOnlineInfoViewController::emptyViewTap() {
    emptyView()->setHidden(true);
    loadingView()->setHidden(false);
    if (examInfoModel) examInfoModel->getExamInfo(std::to_string(examId.value_or(0)));
}

// Seconds from the server's time to the beginning, so the device clock plays no part: server
// 09:00:00 and beginning 09:10:00 give 600. Once the exam has begun the result is 0. The entity is
// used unchecked, so the caller has to make sure there is one.
std::int32_t ExamOnlineInfoViewController::initTimeDiff() const {
    const auto& info = *examInfoModel->entity;
    const auto seconds = PubFunction::getSecondFromCurDate_curDate(info.BeginTime.value_or(""), info.ServerTime.value_or(""));
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, seconds));
}

// Used for server texts put into labels that read markup, where an angle bracket would otherwise
// count as a tag. One pass over the characters keeps the ampersand of an inserted entity from
// being escaped again.
std::string ExamOnlineInfoViewController::escapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// May be called at any time, also without a timer. A repeating timer has to be invalidated;
// dropping the pointer alone may leave it ticking.
void ExamOnlineInfoViewController::stopTimer() {
    if (timer) timer->invalidate();
    timer.reset();
}

void ExamOnlineInfoViewController::setButton(const std::string& title, bool enabled) {
    auto* button = examBtn.get();
    if (!button) return;
    button->setTitle(title);
    // The tag goes together with the interaction flag, since examBtnPress checks the tag and not
    // the flag.
    button->tag = enabled ? 1 : 0;
    button->userInteractionEnabled = enabled;
    button->setBackgroundColor(enabled ? pf::ui::Color::rgb255(226, 62, 43) : pf::ui::Color::rgb255(183, 183, 183));
}

// Puts the "no score" text in place of the score and its caption. Each label goes into
// noScoreLabels so that the next refresh can take it away; with keep it is also held in textLab,
// through which it can be hidden later.
void ExamOnlineInfoViewController::addNoScoreLabel(bool keep) {
    auto* ring = scoreView.get();
    if (!ring) return;
    if (scoreValueLab) scoreValueLab->setHidden(true);
    if (bestResultLab) bestResultLab->setHidden(true);
    const double width = scoreValueLab ? scoreValueLab->frame().size.width : 100;
    // Centred in height: in a ring of 150 the label reaches from 60 to 90.
    auto label = pf::ui::make<pf::ui::Label>(Rect(26, ring->frame().size.height / 2 - 15, width, 30));
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setText(std::string("暂无成绩"));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(21));
    label->textColor = pf::ui::Color::whiteColor();
    ring->addSubview(label);
    noScoreLabels.push_back(label);
    if (keep) textLab = label;
}

void ExamOnlineInfoViewController::refreshUI() {
    // Each refresh may start a timer below, and two running at once would count down twice as
    // fast.
    stopTimer();
    auto info = examInfoModel ? examInfoModel->entity : nullptr;
    if (!info) return;
    // Labels of the last refresh go first, or a new one would be drawn over them.
    for (const auto& label : noScoreLabels) label->removeFromSuperview();
    noScoreLabels.clear();
    navigationView()->setTitle(info->Title.value_or(""), std::nullopt);
    const std::string server = info->ServerTime.value_or("");
    // B and E are the seconds from the server's time to the beginning and to the end. Server
    // 10:00, beginning 09:00 and end 11:30 give -3600 and 5400, which means the exam is open.
    const auto B = PubFunction::getSecondFromCurDate_curDate(info->BeginTime.value_or(""), server);
    const auto E = PubFunction::getSecondFromCurDate_curDate(info->EndTime.value_or(""), server);
    const auto L = std::max<std::int64_t>(0, info->CanResitTimes.value_or(0));
    const std::string attempts = kRed + std::to_string(L) + "</font>次";
    if (B <= 0 && titleLab) {
        const double f = asDouble(info->LastScore);
        const auto i = asInteger(info->LastScore);
        // There is no last score when the whole part is -1, or when there is a fraction but it is
        // no larger than 0.001, as in "0.0005". Both "0" and "60.5" are shown as scores.
        const bool noLast = (f - i != 0 && std::fabs(f - i) <= 0.001) || i == -1;
        titleLab->setText(noLast ? "剩余考试次数：" + attempts
                                 : "上次考试成绩：" + std::string(kRed) + escapeMarkup(info->LastScore.value_or("")) +
                                       "</font> 剩余考试次数：" + attempts);
    }
    // A negative best score means there is none yet. A missing one reads as 0 and is shown as a
    // score of 0.
    if (asDouble(info->BestScore) < 0) {
        addNoScoreLabel(true);
    } else {
        if (scoreValueLab) scoreValueLab->setHidden(false);
        if (textLab) textLab->setHidden(true);
        if (bestResultLab) {
            bestResultLab->setHidden(false);
            bestResultLab->setText(std::string("最好成绩"));
            bestResultLab->textColor = pf::ui::Color::whiteColor();
        }
        setScore(asDouble(info->BestScore));
    }
    const auto s = info->LimitSeconds.value_or(0);
    if (examTimeLab) {
        // Up to 120 full minutes the time is given in minutes: 7200 seconds and 7259 seconds both
        // show 120. From 7260 on it is given in hours.
        if (s < 7260) {
            examTimeLab->setText(kYellow + std::to_string(s / 60) + "</font>分钟");
        } else {
            const auto m = s / 60, h = s / 3600;
            // Full hours are printed as they are, 10800 seconds as 3. Other times are rounded to
            // whole hours: 9600 seconds are 160 minutes or 2.67 hours and also show 3.
            examTimeLab->setText(m / 60.0 == static_cast<double>(h) ? kYellow + std::to_string(h) + "</font>小时"
                                                                     : kYellow + pf::format("%.0f", m / 60.0) + "</font>小时");
        }
    }
    // Changes the entity itself, so later readers of the pass mark see "0" as well.
    if (asInteger(info->PassScore) < 0) info->PassScore = std::string("0");
    if (passlineLab) passlineLab->setText(kYellow + escapeMarkup(info->PassScore.value_or("")) + "</font>分");
    // The hours matter only if the exam asks for them; a missing IsEnoughHours then counts as not
    // enough.
    const bool hoursMissing = info->HasCourseHours.value_or(0) != 0 && info->IsEnoughHours.value_or(0) == 0;
    const bool notYet = B >= 1;
    const bool ended = B <= 0 && E <= 0;
    // Checked before the time window and the user status, and it returns in each case, so missing
    // hours can never end in an enabled button.
    if (hoursMissing) {
        if (notYet) {
            setButton("考试时间未到，要求学时不足", false);
            addNoScoreLabel(false);
        } else if (ended) {
            setButton("考试已结束", false);
            hiddenExamInstruction();
        } else {
            setButton("要求学时不足", false);
            addNoScoreLabel(false);
        }
        return;
    }
    if (notYet) {
        setButton("考试时间未到", false);
        std::weak_ptr<ExamOnlineInfoViewController> weak = weakSelf();
        // Holds the screen weakly, so a running timer does not keep it alive.
        timer = pf::Timer::scheduled(1.0, true, [weak](pf::Timer&) {
            if (auto self = weak.lock()) self->countDown();
        });
        if (titleLab) titleLab->setText("距考试：" + std::string(kRed) + getFormatTime(spareTime) + "</font>");
        return;
    }
    if (ended) {
        setButton("考试已结束", false);
        hiddenExamInstruction();
        return;
    }
    // Only reached while the exam is open and the hours are met. A missing or unknown status
    // changes nothing, so the button keeps the state it had.
    switch (info->UserStatus.value_or(-1)) {
    case 0: setButton("进入考试", true); break;
    case 1: setButton("考试进行中，继续考试", true); break;
    case 2:
        setButton("主观题等待批改", false);
        if (titleLab) {
            // Decides only whether the unit after the number is inside the red part or behind it.
            const bool unitTail = info->HasCourseHours.value_or(0) != 0 && info->Mode.value_or(0) == 0;
            titleLab->setText("上次考试成绩：等待批改 剩余考试次数：" + std::string(kRed) + std::to_string(L) +
                              (unitTail ? "次</font>" : "</font>次"));
        }
        if (bestResultLab) bestResultLab->setText(std::string("客观题成绩"));
        break;
    case 3:
        // After a finished attempt the remaining attempts decide: with at least one the button
        // opens the exam again, with none the exam counts as over.
        if (info->CanResitTimes.value_or(0) >= 1) {
            setButton("进入考试", true);
        } else {
            setButton("考试已结束", false);
            hiddenExamInstruction();
        }
        break;
    default: break;
    }
}

void ExamOnlineInfoViewController::hiddenExamInstruction() {
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(iconImage1.get()), static_cast<pf::ui::View*>(iconImage2.get()),
                            static_cast<pf::ui::View*>(iconImage3.get()), static_cast<pf::ui::View*>(examItemLab1.get()),
                            static_cast<pf::ui::View*>(examItemLab2.get()), static_cast<pf::ui::View*>(examItemLab3.get())})
        if (v) v->setHidden(true);
}

void ExamOnlineInfoViewController::countDown() {
    // With 2 seconds left the next ticks show 00:01 and 00:00; the one after that goes below zero
    // and ends the countdown.
    --spareTime;
    if (spareTime < 0) {
        // At the opening the server decides the window: ask once more, and the button follows.
        stopTimer();
        // If the server answers that the exam has still not begun, refreshUI starts a new
        // countdown. The flag keeps the end of that one from asking again, which could otherwise
        // repeat every few seconds.
        if (!askedAtOpening && examInfoModel) {
            askedAtOpening = true;
            examInfoModel->getExamInfo(std::to_string(examId.value_or(0)));
        }
        return;
    }
    if (titleLab) titleLab->setText("距考试：" + std::string(kRed) + getFormatTime(spareTime) + "</font>");
}

// The form follows the length: 90061 seconds give one day and 01:01:01, 3661 give 01:01:01, and
// 125 give 02:05. Negative input counts as 0.
std::string ExamOnlineInfoViewController::getFormatTime(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    const int h = static_cast<int>(seconds / 3600 % 24), m = static_cast<int>(seconds / 60 % 60), s = static_cast<int>(seconds % 60);
    if (seconds >= 86400) return pf::format("%d天%0.2d:%0.2d:%0.2d", static_cast<int>(seconds / 86400), h, m, s);
    if (h >= 1) return pf::format("%0.2d:%0.2d:%0.2d", h, m, s);
    return pf::format("%0.2d:%0.2d", static_cast<int>(seconds / 60), s);
}

void ExamOnlineInfoViewController::setScore(double score) {
    // Tiny and negative values become a plain 0, which also keeps the ring empty below.
    if (score <= 0.001) score = 0;
    auto* label = scoreValueLab.get();
    const double fraction = score - std::trunc(score);
    if (label) {
        // 80 is shown as "80" and 80.5 as "80.5", the latter in a smaller font because the label
        // has a fixed width.
        if (std::fabs(fraction) <= 0.001) {
            label->setText(pf::format("%0.0f", score));
        } else {
            label->setText(pf::format("%0.1f", score));
            label->setFont(pf::ui::Font::systemFont(40));
        }
    }
    auto* ring = scoreView.get();
    if (!ring) return;
    if (auto* disc = scoreViewBG.get()) disc->setImage(answer_ui::image("course_main_header_progess_finished"));
    ring->startAngle = 90;
    ring->endAngle = 90;
    ring->thicknessRatio = 0.04;
    // The ring starts empty and is filled only for a score above 0 that reaches the pass mark; a
    // failed exam shows the number with an empty ring.
    ring->setProgress(0);
    if (score <= 0) return;
    auto info = examInfoModel ? examInfoModel->entity : nullptr;
    if (!info || asDouble(info->BestScore) < asDouble(info->PassScore)) return;
    // The delayed steps outlive this call and perhaps the screen; once the ring is gone they do
    // nothing.
    std::weak_ptr<pf::ui::View> weak = ring->weak_from_this();
    for (int i = 0; i <= 200; ++i) {
        // The 201 steps are spread evenly over 1.5 seconds, 7.5 milliseconds apart; step 100 is
        // due after 0.75 seconds.
        pf::dispatchAfter(i / 200.0 * 1.5, [weak, i] {
            if (auto view = std::static_pointer_cast<pf::ui::CircularProgressView>(weak.lock())) view->setProgress(i / 100.0);
        });
    }
}

void ExamOnlineInfoViewController::examBtnPress() {
    auto* button = examBtn.get();
    // Besides a disabled button, this stops a second press while an attempt is being opened.
    if (!button || button->tag == 0) return;
    examStart();
    button->tag = 0;
}

void ExamOnlineInfoViewController::examStart() {
    if (!myExamStartModel) myExamStartModel = pf::fw::Model::modelWithObserver<ExamStartModel>(responderRef().lock());
    // Goes before loadCache, because the key of the stored record contains the exam id.
    myExamStartModel->examId = std::to_string(examId.value_or(0));
    myExamStartModel->loadCache();
    auto cached = myExamStartModel->examStartData;
    auto info = examInfoModel ? examInfoModel->entity : nullptr;
    // The stored paper is used only if it has parts and the server reports status 1, an attempt in
    // progress. In any other state the record may belong to an earlier attempt, so the paper is
    // requested anew.
    if (cached && cached->PaperPart && !cached->PaperPart->empty() && info && info->UserStatus.value_or(0) == 1) {
        pushExamViewCtrl_isNewExam(cached->getExamInfo(), false);
        return;
    }
    if (PubFunction::isConnectNetWork()) myExamStartModel->firstPage();
    else presentFailureTips("考试出题失败,请检测网络连接！");
}

void ExamOnlineInfoViewController::examStartApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Succeeded && myExamStartModel->examStartData) {
        // The second argument marks the attempt as new, which makes the push clean the user's exam
        // data; the stored paper above is pushed without that.
        pushExamViewCtrl_isNewExam(myExamStartModel->examStartData->getExamInfo(), true);
    } else if (routine.state() == pf::fw::MessageState::Failed || routine.state() == pf::fw::MessageState::Succeeded) {
        presentFailureTips("暂无考卷，请检测网络设置");
        // Lets the user press again after a failure or an answer without a paper, as examBtnPress
        // has set the tag to 0.
        if (examBtn) examBtn->tag = 1;
    }
}

// Fills the exam screen from the hand-over map, where entries may be missing. Absent texts and
// numbers stay none in optional fields and become empty or 0 in plain ones.
void ExamOnlineInfoViewController::pushExamViewCtrl_isNewExam(ExamStartData::HandOver info, bool isNewExam) {
    auto exam = ExamViewController::create();
    exam->exam_id = textAt(info, "examId");
    exam->parperId = numberAt(info, "PaperId");
    exam->targetExamId = textAt(info, "targetExamId");
    exam->beginTime = textAt(info, "BeginTime");
    if (const pf::Value* ids = valueAt(info, "questionIds"); ids && ids->isList())
        for (const auto& id : *ids->listValue()) exam->questionIdArr.push_back(id.toText());
    exam->questionMode = 5;
    exam->examTitle = textAt(info, "examTitle").value_or("");
    exam->examInfo = textAt(info, "examInfo").value_or("");
    // Elements that are not paper parts are left out of the card.
    if (auto it = info.find("questionCardArr"); it != info.end() && it->second.list())
        for (const auto& part : *it->second.list())
            if (auto paper = part.as<CPaperPart>()) exam->questionCardArr.push_back(paper);
    exam->answerTotalSecond = numberAt(info, "answerTotalSecond").value_or(0);
    exam->answerHadCostSecond = numberAt(info, "answerHadCostTime").value_or(0);
    exam->TotalScore = numberAt(info, "TotalScore").value_or(0);
    exam->userExamStatus = numberAt(info, "UserExamStatus");
    exam->exerciseType = numberAt(info, "examType");
    // The time limit, end, mode and status come from the exam info and not from the start record;
    // without an entity these fields keep the values the screen was created with.
    if (auto entity = examInfoModel ? examInfoModel->entity : nullptr) {
        exam->limitSeconds = static_cast<double>(entity->LimitSeconds.value_or(0));
        exam->endTime = entity->EndTime;
        exam->examMode = entity->Mode.value_or(0);
        exam->userStatus = entity->UserStatus;
    }
    // Done after the ids are set and before the screen is pushed, so a new attempt does not open
    // with the data of an earlier one.
    if (isNewExam) exam->cleanUserExamData();
    if (auto* navigation = navigationController()) navigation->pushViewController(exam, true);
}
