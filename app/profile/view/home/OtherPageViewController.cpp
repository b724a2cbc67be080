/*
 * Lays out another user's summary card and drives two requests: one that loads the summary and one
 * that gives a flower. createViews builds the views first, then the models, and asks for the
 * summary at once; the gift request waits for a tap. Both answers arrive in onApiRoutine, which
 * tells them apart by result class name. The count of flowers left lives in the PageInfoShare
 * singleton, and the button's enabled state is derived from it. isSend marks a gift in flight: it
 * blocks a second tap and keeps a summary answer from overwriting the count.
 */
#include "app/profile/view/home/OtherPageViewController.h"

#include "app/profile/model/PageInfoShare.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr int kCloseTag = 1;
constexpr double kShortScreenHeight = 480;
// 44 points of content plus the 0.5 line that OtherCell draws at y 44, so consecutive rows meet
// without a gap.
constexpr double kRowHeight = 44.5;

std::shared_ptr<pf::ui::Image> styled(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

// The grey picture is loaded under its plain name, while the others go through the resource name
// mapping in styled. The caps of 5 keep the corners undistorted when the picture is stretched to
// the button's size. A missing picture gives null.
std::shared_ptr<pf::ui::Image> capped(const std::string& name) {
    auto image = name == "common_bg_gray.png" ? pf::ui::Image::named(name) : styled(name);
    return image ? image->stretchable(5, 5) : nullptr;
}

std::string count(const std::optional<std::int64_t>& value) { return std::to_string(value.value_or(0)); }

}  // namespace

OtherPageViewController::OtherPageViewController() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

void OtherPageViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void OtherPageViewController::createViews() {
    const auto bounds = view()->bounds();
    backgroundView = pf::ui::make<pf::ui::ImageView>(bounds);
    // Without a view to blur, the background image view stays empty.
    if (superView) {
        auto picture = pf::ui::Image::snapshot(*superView, pf::Device::current().screenScale());
        backgroundView->setImage(picture ? picture->blurred(pf::ui::BlurEffect::dark()) : nullptr);
    }
    view()->addSubview(backgroundView);
    navigationView()->setLeftBtnTitle(std::string("关闭"), std::nullopt, kCloseTag);
    navigationView()->setTitle(homeTitle, std::nullopt);
    // The bar's own blur and colour are removed so that the blurred picture shows through it. The
    // bar must then be raised, because the full-size background was added to the view after it.
    if (auto blur = navigationView()->blurView()) blur->removeFromSuperview();
    navigationView()->setBackgroundColor(Color::clear());
    view()->bringSubviewToFront(navigationView().get());
    // An exact comparison: a screen of any height other than 480 gets the roomier layout.
    const bool shortScreen = pf::ui::mainScreenBounds().size.height == kShortScreenHeight;
    // The card comes first, since buildButton places the button and the remaining label from the
    // card's frame.
    buildCard(shortScreen);
    buildButton(shortScreen);
    // Created after the views, because the answer handlers write into labels and cells without
    // checking them for null.
    homePageModel = pf::fw::Model::modelWithObserver<HomePageModel>(responderRef().lock());
    homePageModel->setUserID(userId);
    homePageModel->firstPage();
    sendflowerModel = pf::fw::Model::modelWithObserver<SendflowerModel>(responderRef().lock());
    sendflowerModel->setUserID(userId);
    // One flower per request, matching the button title; nothing is sent until sendBtnClick calls
    // firstPage.
    sendflowerModel->setCount(1);
    isSend = false;
    setSendBtnDisable();
}

void OtherPageViewController::buildCard(bool shortScreen) {
    const auto bounds = view()->bounds();
    // In a view 480 high the short layout puts the card at y 64 to 417, the button at 420 to 464
    // and the remaining label at 466 to 478, so all of it just fits. In one 568 high the other
    // layout gives 99 to 464, 499 to 543 and 548 to 566.
    cardView = pf::ui::make<pf::ui::View>(shortScreen ? Rect(15, 64, bounds.width() - 30, bounds.height() - 64 - 63)
                                                      : Rect(15, 99, bounds.width() - 30, bounds.height() - 64 - 139));
    cardView->setBackgroundColor(Color::whiteColor());
    cardView->layer().cornerRadius = 4;
    view()->addSubview(cardView);
    const double width = cardView->frame().width();
    auto header = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 70));
    if (auto pattern = styled("other-headbg.png")) header->setBackgroundColor(Color::patternImage(pattern));
    cardView->addSubview(header);
    auto icon = [this](const std::string& name, Rect frame) {
        auto view = pf::ui::make<pf::ui::ImageView>(frame);
        view->setImage(styled(name));
        cardView->addSubview(view);
    };
    icon("other-point.png", Rect(163, 15, 24, 24));
    icon("other-flower.png", Rect(240, 15, 24, 24));
    photoView = pf::ui::make<pf::fw::CachingImageView>(Rect(20, 13, 76, 76));
    photoView->layer().cornerRadius = 38;
    photoView->layer().masksToBounds = true;
    photoView->setImage(styled("common_userPic_defult"));
    cardView->addSubview(photoView);
    auto small = [this](double x) {
        auto label = pf::ui::make<pf::ui::Label>(Rect(x, 45, 77, 15));
        label->textAlignment = pf::ui::TextAlignment::Center;
        label->setFont(pf::ui::Font::systemFont(12));
        label->textColor = Color::white(1, 0.7);
        label->setText("0");
        cardView->addSubview(label);
        return label;
    };
    // Two adjoining columns of 77, x 136 to 213 and 213 to 290, centred under the two icons. These
    // positions are fixed and do not follow the card's width.
    pointLabel = small(136);
    flowerLabel = small(136 + 77);
    auto divider = pf::ui::make<pf::ui::View>(Rect(214, 45, 0.5, 12));
    divider->setBackgroundColor(Color::white(1, 0.22));
    cardView->addSubview(divider);
    // Each entry points at the member that will hold its cell, so one loop can create all six and
    // homeInfoApi can later reach them by name. The array order is the order on screen.
    struct RowLook {
        std::shared_ptr<OtherCell>* cell;
        const char* icon;
        const char* name;
        std::string unit;
    };
    const RowLook rows[] = {{&dayCell, "other-day.png", "累积学习", dayString()},         {&timeCell, "other-time.png", "累积获得", timeString()},
                            {&courseCell, "other-course.png", "学习课程", courseString()}, {&trainCell, "other-train.png", "学习培训", trainString()},
                            {&questionCell, "other-question.png", "提出问题", questionString()}, {&noteCell, "other-note.png", "记录笔记", noteString()}};
    // Rows start below the photo, which ends at y 89; the sixth starts at 93 + 5 × 44.5 = 315.5
    // and ends at 360.
    double y = 93;
    for (const auto& row : rows) {
        *row.cell = pf::ui::make<OtherCell>(Rect(0, y, width, kRowHeight));
        (*row.cell)->leftImageView->setImage(styled(row.icon));
        (*row.cell)->centerLabel->setText(row.name);
        (*row.cell)->rightLabel->setText("0" + row.unit);
        cardView->addSubview(*row.cell);
        y += kRowHeight;
    }
    // The last row has nothing below it to be separated from.
    noteCell->line->setHidden(true);
}

void OtherPageViewController::buildButton(bool shortScreen) {
    const Rect card = cardView->frame();
    sendBtn = pf::ui::make<pf::ui::Button>(Rect(15, card.maxY() + (shortScreen ? 3 : 35), card.width(), 44));
    sendBtn->setBackgroundImage(capped("other-blueBtn.png"));
    sendBtn->setBackgroundImage(capped("other-blueBtnClick.png"), pf::ui::ControlStateHighlighted);
    sendBtn->setBackgroundImage(capped("common_bg_gray.png"), pf::ui::ControlStateDisabled);
    sendBtn->setTitle(std::string("送ta 1朵花"));
    sendBtn->setTitleColor(Color::whiteColor());
    // The handler keeps a weak reference so that the button does not keep its own controller
    // alive, and it touches this only after the lock succeeds. shared_from_this needs a controller
    // already owned by a shared_ptr, so this cannot move into the constructor.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    sendBtn->addTarget(sendBtn.get(), [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) sendBtnClick();
    }, pf::ui::ControlEventTouchUpInside);
    view()->addSubview(sendBtn);
    const double below = sendBtn->frame().maxY();
    remainLabel = pf::ui::make<pf::ui::Label>(shortScreen ? Rect(0, below + 2, view()->bounds().width(), 12)
                                                          : Rect(0, below + 5, view()->bounds().width(), 18));
    remainLabel->textAlignment = pf::ui::TextAlignment::Center;
    remainLabel->setFont(pf::ui::Font::systemFont(10));
    remainLabel->textColor = Color::white(1, 0.38);
    remainLabel->setBackgroundColor(Color::clear());
    view()->addSubview(remainLabel);
    showRemaining(PageInfoShare::sharedInstance().remainfl);
}

void OtherPageViewController::showRemaining(std::optional<std::int64_t> remaining) {
    if (remainLabel) remainLabel->setText(pf::format("剩余%@朵", remaining ? std::to_string(*remaining) : std::string("(null)")));
}

// Works from the shared count, not from an argument, so callers must store a new count before
// calling. An unknown count is treated as none and disables the button.
void OtherPageViewController::setSendBtnDisable() {
    const auto remaining = PageInfoShare::sharedInstance().remainfl;
    if (sendBtn) sendBtn->setEnabled(remaining.value_or(0) > 0);
}

void OtherPageViewController::defaultMsgCenter(int command) {
    if (command == kCloseTag) return closeClick();
    BaseViewController::defaultMsgCenter(command);
}

void OtherPageViewController::closeClick() { dismissViewControllerAnimated(true); }

void OtherPageViewController::sendBtnClick() {
    if (isSend || !sendflowerModel) return;
    // Set before the request goes out, so a quick second tap returns above; sendInfoApi clears it
    // on failure and on success.
    isSend = true;
    sendflowerModel->firstPage();
}

void OtherPageViewController::onApiRoutine(ApiRoutine& routine) {
    const std::string name = routine.resClassName.str();
    if (homePageModel && name == homePageModel->entityClassLevel1.str()) homeInfoApi(routine);
    else if (sendflowerModel && name == sendflowerModel->entityClassLevel1.str()) sendInfoApi(routine);
}

void OtherPageViewController::homeInfoApi(ApiRoutine& routine) {
    const auto state = routine.state();
    if (state == pf::fw::MessageState::Sending) return;
    dismissTips();
    if (state == pf::fw::MessageState::Failed) return presentFailureTips(ApiRoutine::errorMessageOr(routine, "获取他人主页信息失败"));
    // A success without a summary leaves the values already on screen, at first the zeros from
    // buildCard.
    if (state != pf::fw::MessageState::Succeeded || !homePageModel->homeInfo) return;
    const auto& info = *homePageModel->homeInfo;
    pointLabel->setText(count(info.PointAll));
    flowerLabel->setText(count(info.ReceiveFlowerCount));
    dayCell->rightLabel->setText(count(info.LearnDayCount) + dayString());
    // Hours keep two decimals, so 1.5 shows as "1.50学时"; the other rows show whole numbers.
    timeCell->rightLabel->setText(pf::format("%.2f%@", info.LearnHourCount.value_or(0), timeString()));
    courseCell->rightLabel->setText(count(info.LearnCourseCount) + courseString());
    trainCell->rightLabel->setText(count(info.LearnTargetCount) + trainString());
    questionCell->rightLabel->setText(count(info.QuizCount) + questionString());
    noteCell->rightLabel->setText(count(info.NoteCount) + noteString());
    photoView->GET(CommonData::sharedInstance().getFullQAUserLogo(info.UserLogo.value_or("")), true, styled("common_userPic_defult"));
    // The learner's own remaining flowers come with the summary too; without them the button
    // could never be enabled before a first gift.
    if (info.RemainFlowerCount && !isSend) {
        // Reached with no gift in flight, since a summary requested before the gift could carry an
        // outdated count. Storing comes before setSendBtnDisable, which reads the stored value.
        PageInfoShare::sharedInstance().setRemainfl(info.RemainFlowerCount);
        showRemaining(info.RemainFlowerCount);
        setSendBtnDisable();
    }
}

void OtherPageViewController::sendInfoApi(ApiRoutine& routine) {
    const auto state = routine.state();
    if (state == pf::fw::MessageState::Sending) return presentLoadingTips("");
    dismissTips();
    if (state == pf::fw::MessageState::Failed) {
        presentFailureTips(ApiRoutine::errorMessageOr(routine, "送花失败"));
        // Lets the user try again; the remaining count is untouched because no gift was confirmed.
        isSend = false;
        return;
    }
    if (state != pf::fw::MessageState::Succeeded) return;
    // If the answer carries no count, the shared count is cleared and the button goes disabled
    // until a later summary supplies one.
    const auto remaining = sendflowerModel->sendInfo ? sendflowerModel->sendInfo->FromUserRemainFlowerCount : std::nullopt;
    presentSuccessTips("送花成功");
    showRemaining(remaining);
    PageInfoShare::sharedInstance().setRemainfl(remaining);
    setSendBtnDisable();
    // Loads the summary again so that the received flowers come from the server instead of being
    // added up here.
    homePageModel->firstPage();
    isSend = false;
    // Passes the new count to whoever observes this name; a missing count is sent as 0.
    pf::NotificationCenter::defaultCenter().post(kFlowerNotification, nullptr,
                                                 pf::Value::object({{"flowerCount", pf::Value(remaining.value_or(0))}}));
}
