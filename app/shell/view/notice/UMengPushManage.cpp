/*
 * Turns push and system message payloads into screens and shows the pushed ones. Running pushes,
 * alert answers and launch payloads end in pushMessageWithInfo, which gets a screen from
 * getNoticeTypeVC or falls back to the main screen. System messages are first rewritten by
 * messagePayload into the push key names, so both kinds share the routing switch in target. Two
 * things wait here: alertPayloads_ keeps a payload for each alert until a button is pressed, and
 * pendingLaunch_ keeps one launch payload until learnerMainScreenDidAppear takes it.
 */
#include "app/shell/view/notice/UMengPushManage.h"

#include "app/account/view/VisitConfig.h"
#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/HomePageViewCtrl.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/RurIviduMainViewController.h"
#include "app/course/model/CourseListEntity.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/plan/view/MyStudyDetailViewController.h"
#include "app/plan/view/MyStudyViewController.h"
#include "app/rank/view/StudyRankViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/settings/view/FeedbackViewCtrl.h"
#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {

using Screen = std::shared_ptr<pf::ui::ViewController>;

// Treats a key holding null like a missing key, so the readers below need only one test.
const pf::Value* present(const pf::Value& payload, std::string_view key) {
    const pf::Value* value = payload.get(key);
    return value && !value->isNull() ? value : nullptr;
}

// Gives 0 for a missing or null key, which the routing takes as having no id.
std::int64_t integer(const pf::Value& payload, std::string_view key) {
    const pf::Value* value = present(payload, key);
    return value ? value->toInt() : 0;
}

// Keeps a missing key apart from a real 0, for setters that take an optional id.
std::optional<std::int64_t> number(const pf::Value& payload, std::string_view key) {
    const pf::Value* value = present(payload, key);
    return value ? std::optional<std::int64_t>(value->toInt()) : std::nullopt;
}

std::optional<std::string> text(const pf::Value& payload, std::string_view key) {
    const pf::Value* value = present(payload, key);
    return value ? std::optional<std::string>(value->toText()) : std::nullopt;
}

// Other types are routed with object id 0 even when the payload carries one; type 8, for instance,
// opens a screen that is given no id.
bool routesObjectId(std::int64_t type) { return (type >= 1 && type <= 6) || type == 11; }

// Both task kinds share this screen. Only the second sets a task type; the first leaves the
// screen's own default.
Screen taskScreen(const pf::Value& payload, std::int64_t objectId, bool secondKind) {
    auto task = pf::fw::makeBoard<MyStudyDetailViewController>();
    task->setTaskId(objectId);
    task->setMyTitle(text(payload, "TaskTitle"));
    task->setMyDescription(text(payload, "Description"));
    if (secondKind) task->setTaskType(2);
    return task;
}

Screen questionScreen(std::optional<std::int64_t> quizId) {
    auto question = pf::fw::makeBoard<MyCourseQuestionDetailViewController>();
    question->setQuizId(quizId);
    return question;
}

// Builds the screen without showing it; null means that the payload has no route. Types 4, 5 and 6
// open a single item when the id is usable and otherwise a screen that is given no id.
Screen target(const pf::Value& payload, std::int64_t type, std::int64_t objectId) {
    switch (type) {
    case 1: return NoticeDetailViewController::create(objectId);
    case 2: {
        auto plan = pf::fw::makeBoard<MyStudyViewController>();
        plan->setPlanId(objectId);
        plan->setIsFromNotice(true);
        return plan;
    }
    case 3:
        // A payload without TaskType reads as 0 and opens the task screen. Kind 1 takes its id
        // from ExamId, not from the object id.
        switch (integer(payload, "TaskType")) {
        case 0: return taskScreen(payload, objectId, false);
        case 1: {
            auto exam = ExamOnlineInfoViewController::create();
            exam->setExamId(number(payload, "ExamId"));
            return exam;
        }
        case 2: return taskScreen(payload, objectId, true);
        default: return nullptr;
        }
    case 4:
        if (objectId != 0) {
            auto article = pf::fw::makeBoard<RurIviduDetailViewController>();
            article->setArticleId(static_cast<std::int32_t>(objectId));
            return article;
        }
        return pf::fw::makeBoard<RurIviduMainViewController>();
    case 5:
        if (objectId >= 1) {
            auto course = std::make_shared<CourseListEntity>();
            course->CourseId = objectId;
            auto page = pf::fw::makeBoard<CourseMainViewController>();
            page->setEntity(course);
            return page;
        }
        return pf::fw::makeBoard<CourseCenterVCViewController>();
    case 6:
        if (objectId > 0) return ArticleDetailViewCtrl::initWithArticleId(objectId);
        return pf::fw::makeBoard<HomePageViewCtrl>();
    case 8: return pf::fw::makeBoard<StudyRankViewController>();
    case 11:
        // quizId wins over articleId, and the object id serves as the quiz id when both are
        // missing or 0. With no quizId and articleId 7, article 7 opens.
        if (integer(payload, "quizId") != 0) return questionScreen(number(payload, "quizId"));
        if (integer(payload, "articleId") != 0) {
            auto article = pf::fw::makeBoard<ArticleDetailViewController>();
            article->setArticleId(number(payload, "articleId"));
            return article;
        }
        return questionScreen(objectId);
    default: return nullptr;
    }
}

std::string lastAccount() { return pf::UserDefaults::standard().string("lastLoginAccount").value_or(""); }

// A visitor session does not count, even while the userLogin flag is set.
bool learnerSignedIn() {
    return pf::UserDefaults::standard().boolean("userLogin") && !VisitConfig::sharedInstance().isVisit();
}

}  // namespace

UMengPushManage& UMengPushManage::sharedInstance() {
    return *pf::sharedSingleton<UMengPushManage>([] { return new UMengPushManage(); });
}

UMengPushManage::~UMengPushManage() {
    if (messageReadModel) messageReadModel->removeObserver(this);
}

void UMengPushManage::sendReadMark(const pf::Value& messageId) {
    // The model is made at the first read mark and reused for later ones.
    if (!messageReadModel) {
        // Shares ownership with the shared_ptr that already holds this object while pointing at
        // its Responder base. shared_from_this needs such an owner to exist before this runs.
        std::shared_ptr<pf::fw::Responder> self(shared_from_this(), static_cast<pf::fw::Responder*>(this));
        messageReadModel = ZTDataModel::modelWithObserver<MessageReadModel>(self);
    }
    messageReadModel->setMessageRead(messageId);
}

std::shared_ptr<pf::ui::ViewController> UMengPushManage::getNoticeTypeVC(const pf::Value& payload) {
    if (!payload.objectValue() || payload.objectValue()->empty()) return nullptr;
    const std::int64_t type = integer(payload, "noticeTypeId");
    // Sent before routing, so a message is marked read even when its type leads to no screen. An
    // empty payload has already returned and sends nothing.
    if (const pf::Value* messageId = present(payload, "messageId")) sendReadMark(*messageId);
    const std::int64_t objectId = routesObjectId(type) ? integer(payload, "noticeObjectId") : 0;
    return target(payload, type, objectId);
}

pf::Value UMengPushManage::messagePayload(std::int64_t typeId, const std::optional<pf::Value>& objectId,
                                         const std::optional<pf::Value>& objectData) {
    pf::Value payload = pf::Value::object({{"noticeTypeId", typeId}});
    if (objectId && !objectId->isNull()) payload.set("noticeObjectId", *objectId);
    const pf::Value data = objectData.value_or(pf::Value());
    // A missing or null source leaves the target key out, so the routing sees it as missing too.
    auto copy = [&](const char* from, const char* to) {
        if (const pf::Value* value = present(data, from)) payload.set(to, *value);
    };
    // ArticleId is passed on only when there is no QuizId. Both are renamed to the spelling that
    // target reads.
    if (typeId == 11) {
        if (present(data, "QuizId")) copy("QuizId", "quizId");
        else copy("ArticleId", "articleId");
    } else if (typeId == 3) {
        copy("ExamId", "ExamId");
        copy("TaskType", "TaskType");
        // Both texts are set even when the data lacks them, so the task screen gets an empty text
        // here, where a push without them gives it none.
        payload.set("TaskTitle", pf::Value(text(data, "TaskTitle").value_or("")));
        payload.set("Description", pf::Value(text(data, "Description").value_or("")));
    }
    return payload;
}

std::shared_ptr<pf::ui::ViewController> UMengPushManage::getNoticeTypeVCByTypeId(
    std::int64_t typeId, const std::optional<pf::Value>& objectId, const std::optional<pf::Value>& objectData) {
    return getNoticeTypeVC(messagePayload(typeId, objectId, objectData));
}

std::shared_ptr<pf::ui::NavigationController> UMengPushManage::applicationNavigation() {
    // Gives null when the application's delegate is not an AppDelegate; callers have to test for
    // it.
    auto delegate = std::dynamic_pointer_cast<AppDelegate>(pf::ui::Application::shared().delegate());
    return delegate ? delegate->navigationController : nullptr;
}

void UMengPushManage::backToMainScreen(pf::ui::NavigationController& navigation, bool animated) {
    // The first main screen found in the stack is the one popped to. With none there and no
    // learner signed in, the stack stays as it is.
    for (const auto& screen : navigation.viewControllers())
        if (std::dynamic_pointer_cast<MainViewController>(screen)) {
            navigation.popToViewController(screen.get(), animated);
            return;
        }
    if (learnerSignedIn()) navigation.pushViewController(pf::fw::makeBoard<MainViewController>(), false);
}

void UMengPushManage::pushMessageWithInfo(const pf::Value& payload) {
    // Routed before the navigation check, so the read mark goes out even when there is no
    // navigation controller to push on.
    auto screen = getNoticeTypeVC(payload);
    auto navigation = applicationNavigation();
    if (!navigation) return;
    if (screen) navigation->pushViewController(screen, true);
    else backToMainScreen(*navigation, false);
}

void UMengPushManage::showNotificationAlterWithInfo(const pf::Value& payload) {
    infoDic = payload;
    const pf::Value* aps = payload.get("aps");
    // Only a plain text "alert" becomes the message of the alert; any other form leaves the
    // message out.
    const pf::Value* alertText = aps ? aps->get("alert") : nullptr;
    auto& push = pf::outside::PushClient::shared();
    // Turned off before the payload is handed over, so that the client does not put up its own
    // alert beside the one made below.
    push.setAutoAlert(false);
    push.didReceiveRemoteNotification(payload);
    auto& feedback = pf::outside::FeedbackClient::shared();
    feedback.didReceiveRemoteNotification(payload);
    feedback.setFeedbackViewController(pf::fw::makeBoard<FeedbackViewCtrl>(), true);
    if (pf::ui::Application::shared().applicationState() != pf::ui::ApplicationState::Active) {
        pushMessageWithInfo(payload);
        return;
    }
    // Counting up first makes the tags start at 1, so an alert tagged 0 finds no payload. Several
    // alerts can wait at once, while infoDic holds just the latest push.
    const int tag = ++nextAlertTag_;
    alertPayloads_[tag] = payload;
    std::shared_ptr<pf::ui::AlertViewDelegate> self(shared_from_this(), static_cast<pf::ui::AlertViewDelegate*>(this));
    auto alert = pf::ui::make<ZTUIAlertView>(std::string(kAlertTitle),
                                             alertText && alertText->isText() ? std::optional<std::string>(*alertText->text())
                                                                              : std::nullopt,
                                             self, std::string("忽略"), std::vector<std::optional<std::string>>{std::string("查看")});
    alert->setTag(tag);
    alert->show();
}

void UMengPushManage::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    auto found = alertPayloads_.find(alert.tag);
    if (found == alertPayloads_.end()) return;
    // Copied out before the erase, which destroys the stored value. Once erased, a second call for
    // the same tag does nothing.
    const pf::Value payload = found->second;
    alertPayloads_.erase(found);
    if (index == 1) pushMessageWithInfo(payload);
}

void UMengPushManage::routeLaunchPayload(const pf::Value& payload) {
    // A newer launch payload replaces one still waiting. The account is noted now, to be compared
    // when the payload is routed.
    pendingLaunch_ = payload;
    pendingAccount_ = lastAccount();
    auto navigation = applicationNavigation();
    // Routing at once needs the main screen on top, its view loaded and a learner signed in;
    // otherwise the payload waits.
    auto top = navigation ? std::dynamic_pointer_cast<MainViewController>(navigation->topViewController()) : nullptr;
    if (top && top->isViewLoaded() && learnerSignedIn()) learnerMainScreenDidAppear();
}

// A push is meant for the account it was sent to: one that waited while another account signed
// in is dropped.
void UMengPushManage::learnerMainScreenDidAppear() {
    if (!pendingLaunch_) return;
    // Taken and cleared before routing, so a main screen that appears again does not route it
    // twice.
    const pf::Value payload = std::move(*pendingLaunch_);
    pendingLaunch_.reset();
    // With account A noted and B signed in last, the payload is dropped. If no account was known
    // on arrival, it is routed for whoever signs in.
    if (!pendingAccount_.empty() && lastAccount() != pendingAccount_) return;
    pushMessageWithInfo(payload);
}
