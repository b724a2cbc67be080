/*
 * Runs a chat with the feedback service: cellFrameDatas holds the conversation and feeds the
 * table's rows. loadData asks the client, and loadDataWithArr rebuilds the whole list from the
 * answer, greeting first; a repeating timer asks again while the application is in front.
 * sendBtnPress adds a row locally and then posts it, so the sender sees it before any answer.
 * keyboardWillChange stores the keyboard's frame, moves the input bar and resizes the table, and
 * reloadChatView uses that stored frame to place the newest row.
 */
#include "app/settings/view/FeedbackViewCtrl.h"

#include <algorithm>

#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "app/settings/view/MessageCell.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

namespace {

const pf::ui::Color kGrey = pf::ui::Color::hex(0x999999);

std::int64_t nowMilliseconds() { return static_cast<std::int64_t>(pf::currentDate().seconds * 1000); }

}  // namespace

FeedbackViewCtrl::~FeedbackViewCtrl() {
    // The destructor repeats freeData's work for a screen that goes without that signal; a second
    // run does not trouble the timer, since stopIdleTimer accepts a null one.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    stopIdleTimer();
}

void FeedbackViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    else if (signal == pf::fw::ScreenSignal::FreeData) freeData();
}

void FeedbackViewCtrl::createViews() {
    view()->setBackgroundColor(pf::ui::Color::clear());
    navigationView()->setTitle(std::string("意见反馈"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    observe();
    auto self = responderRef().lock();
    projectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(self);
    projectListModel->loadCache();
    projectListModel->loadProjectEntity();
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(self);
    userInfoModel->loadCache();
    const auto& project = projectListModel->projectEntity;
    ZTLOG("ProjectName:%@", project && project->Title ? *project->Title : std::string("(null)"));
    // The greeting alone fills the list until an answer comes, and stays when the request fails.
    // An answer that arrives before addChatView still lands in the list, which the table reads
    // later.
    createManager(std::nullopt);
    loadData();
    addChatView();
    addToolBar();
}

void FeedbackViewCtrl::observe() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // The handlers hold a raw this, so each registration also carries a weak handle;
    // removeObserver(this) in freeData and the destructor takes them off, together with the text
    // field's observer from addToolBar.
    std::weak_ptr<const void> alive = responderRef().lock();
    center.addObserver(this, pf::ui::Keyboard::willChangeFrameNotification, nullptr,
                       [this](const pf::Notification& note) { keyboardWillChange(note); }, alive);
    center.addObserver(this, pf::ui::Application::willResignActiveNotification, nullptr,
                       [this](const pf::Notification&) { applicationWillResignActive(); }, alive);
    center.addObserver(this, pf::ui::Application::didBecomeActiveNotification, nullptr,
                       [this](const pf::Notification&) { applicationDidBecomeActive(); }, alive);
}

void FeedbackViewCtrl::freeData() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    stopIdleTimer();
}

// Replaces the whole list with the greeting, so entries have to be added afterwards. It takes the
// time of the conversation's first entry when there is one, otherwise the current time, and shows
// it regardless of neighbours.
void FeedbackViewCtrl::createManager(const std::optional<pf::Value>& createdAt) {
    const pf::Value greeting = pf::Value::object({{"content", kGreeting},
                                                  {"created_at", createdAt.value_or(pf::Value(nowMilliseconds()))},
                                                  {"type", "dev_reply"}});
    auto message = FeedbackMessageModel::messageModelWithDict(greeting);
    message->showTime = true;
    cellFrameDatas = {std::make_shared<CellFrameModel>(message)};
}

void FeedbackViewCtrl::loadData() {
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    pf::outside::FeedbackClient::shared().get([this, weak](const std::optional<pf::outside::OutsideError>& error) {
        // On an error the list stays as it is, rows sent from here included.
        if (!weak.lock() || error) return;
        loadDataWithArr(pf::outside::FeedbackClient::shared().topicAndReplies());
    });
}

std::optional<std::string> FeedbackViewCtrl::lastTime() const {
    if (cellFrameDatas.empty()) return std::nullopt;
    return cellFrameDatas.back()->message()->time;
}

void FeedbackViewCtrl::loadDataWithArr(const pf::ValueList& conversation) {
    std::optional<pf::Value> first;
    if (!conversation.empty())
        if (const auto* createdAt = conversation.front().get("created_at")) first = *createdAt;
    createManager(first);
    for (const auto& entry : conversation) {
        auto message = FeedbackMessageModel::messageModelWithDict(entry);
        // lastTime still means the entry before this one, because the new one is appended on the
        // next line; the first entry is compared with the greeting.
        message->showTime = FeedbackMessageModel::isShowTime(message->time, lastTime());
        cellFrameDatas.push_back(std::make_shared<CellFrameModel>(message));
    }
    if (!chatView) return;
    chatView->reloadData();
    // A poll that brings the same number of entries leaves the reader's scroll position alone.
    // Sending does not touch cellDataCount: with 6 counted, a sent row makes 7, and the next
    // answer that yields 7 rows differs from 6 and scrolls to the end.
    if (cellDataCount == 0 || cellDataCount != cellFrameDatas.size()) scrollToLast(true);
    cellDataCount = cellFrameDatas.size();
}

void FeedbackViewCtrl::scrollToLast(bool animated) {
    if (!chatView || cellFrameDatas.empty()) return;
    chatView->scrollToRowAtIndexPath({0, static_cast<int>(cellFrameDatas.size()) - 1}, pf::ui::TableViewScrollPosition::Bottom, animated);
}

void FeedbackViewCtrl::addChatView() {
    const double top = navigationBarHeight();
    const auto bounds = view()->bounds();
    chatView = pf::ui::make<pf::ui::TableView>(Rect(0, top, bounds.size.width, bounds.size.height - kBarHeight - top));
    chatView->setBackgroundColor(pf::ui::Color::hex(0xEBEBEB));
    chatView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    chatView->allowsSelection = false;
    auto self = shared_from_this();
    chatView->setDataSource(std::dynamic_pointer_cast<pf::ui::TableViewDataSource>(self));
    chatView->setDelegate(std::dynamic_pointer_cast<pf::ui::TableViewDelegate>(self));
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    auto tap = std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) endEdit();
    });
    tap->cancelsTouchesInView = false;
    chatView->addGestureRecognizer(tap);
    view()->addSubview(chatView);
    resetIdleTimer();
}

void FeedbackViewCtrl::addToolBar() {
    const auto screen = pf::ui::mainScreenBounds().size;
    toolBar = pf::ui::make<pf::ui::ImageView>(Rect(0, screen.height - kBarHeight, screen.width, kBarHeight));
    toolBar->setBackgroundColor(pf::ui::Color::hex(0xF7F7F7));
    toolBar->userInteractionEnabled = true;
    view()->addSubview(toolBar);
    // On a 320-point screen the field runs from 15 to 265, and the send button from 270 to 304.
    // The text inside starts 10 in and is 240 wide, which ends it at the field's right edge.
    auto field = pf::ui::make<pf::ui::ImageView>(Rect(15, 7, screen.width - 70, 31));
    field->setImage(ImageResizeImage::resizeImage("feedback_textfield"));
    field->userInteractionEnabled = true;
    toolBar->addSubview(field);
    textField = pf::ui::make<pf::ui::TextField>(Rect(10, 0, screen.width - 80, 31));
    textField->setBackgroundColor(pf::ui::Color::clear());
    textField->tag = 200;
    textField->returnKeyType = pf::ui::ReturnKeyType::Send;
    textField->enablesReturnKeyAutomatically = true;
    textField->setDelegate(std::dynamic_pointer_cast<pf::ui::TextFieldDelegate>(shared_from_this()));
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    pf::NotificationCenter::defaultCenter().addObserver(this, pf::ui::TextField::textDidChangeNotification, textField.get(),
                                                        [this, weak](const pf::Notification&) {
                                                            if (weak.lock()) textFiledEditChanged();
                                                        });
    field->addSubview(textField);
    sendBtn = pf::ui::make<pf::ui::Button>(Rect(field->frame().maxX() + 5, 0, 34, 31));
    sendBtn->setCenter({sendBtn->center().x, field->center().y});
    sendBtn->setTitle(std::string("发送"));
    sendBtn->titleLabel().setFont(pf::ui::Font::systemFont(17));
    sendBtn->addTarget(sendBtn.get(), [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) sendBtnPress();
    }, pf::ui::ControlEventTouchUpInside);
    toolBar->addSubview(sendBtn);
    textFiledEditChanged();
}

void FeedbackViewCtrl::textFiledEditChanged() {
    // Colour is the whole effect: the button still takes taps while grey, and typed spaces turn it
    // red although sendBtnPress then refuses them.
    const bool typed = textField && !textField->text().empty();
    const auto colour = typed ? pf::ui::Color::red() : kGrey;
    for (unsigned state : {pf::ui::ControlStateNormal, pf::ui::ControlStateHighlighted, pf::ui::ControlStateDisabled})
        sendBtn->setTitleColor(colour, state);
}

bool FeedbackViewCtrl::isBlankString(const std::optional<std::string>& text) {
    if (!text) return true;
    // Empty text is blank too, as all_of holds for no characters. Space, newline and carriage
    // return count as blank; a tab does not.
    return std::all_of(text->begin(), text->end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
}

void FeedbackViewCtrl::showRefusal(const std::string& message) {
    auto alert = pf::ui::make<ZTUIAlertView>(std::nullopt, message, alertDelegate(), std::string("确定"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

std::string FeedbackViewCtrl::postedContent(const std::string& text) const {
    const auto& user = userInfoModel ? userInfoModel->userInfo : nullptr;
    const auto& project = projectListModel ? projectListModel->projectEntity : nullptr;
    // Account u1, project P and text hi give "u1,来自P项目的意见:hi"; a missing account or title becomes
    // "(null)". The prefix goes to the service, while the local row shows the bare text.
    return pf::format("%@,来自%@项目的意见:%@", user && user->Account ? *user->Account : std::string("(null)"),
                      project && project->Title ? *project->Title : std::string("(null)"), text);
}

void FeedbackViewCtrl::sendBtnPress() {
    const std::string text = textField ? textField->text() : std::string();
    if (isBlankString(text)) {
        showRefusal(kBlankRefusal);
        return;
    }
    if (!PubFunction::isConnectNetWork()) {
        showRefusal(kOfflineRefusal);
        return;
    }
    auto message = std::make_shared<FeedbackMessageModel>();
    message->text = text;
    message->time = pf::formatDate(pf::currentDate(), FeedbackMessageModel::kTimeFormat);
    message->type = FeedbackMessageModel::User;
    // lastTime is read before the row is appended, or the new time would be compared with itself;
    // a time equal to the previous row's is not shown again.
    message->showTime = lastTime() != message->time;
    cellFrameDatas.push_back(std::make_shared<CellFrameModel>(message));
    reloadChatView();
    // The result of the post is not looked at here: the row stays until the next successful load
    // rebuilds the list from the client's entries.
    pf::outside::FeedbackClient::shared().post(pf::Value::object({{"content", postedContent(text)}}));
    chatView->reloadData();
    textField->setText(std::string());
    textFiledEditChanged();
}

bool FeedbackViewCtrl::textFieldShouldReturn(pf::ui::TextField*) {
    sendBtnPress();
    return true;
}

void FeedbackViewCtrl::reloadChatView() {
    const auto screen = pf::ui::mainScreenBounds().size;
    const double keyboardTop = keybordFrame.origin.y;
    double entries = 0;
    for (const auto& frame : cellFrameDatas) entries += frame->cellHeght();
    // With a 568-point screen, a 216-point keyboard has its top at 352 and counts as up; slid
    // away, its top is 568 and it does not.
    const bool keyboardUp = keybordFrame.size.height > 0 && keyboardTop < screen.height;
    if (keyboardUp && entries + keybordFrame.size.height + kBarHeight + navigationBarHeight() > screen.height) {
        // The newest entry ends right above the input bar.
        const double visible = chatView->frame().size.height;
        // With 700 points of rows and 240 visible the offset is 460; a list shorter than the table
        // gives 0 instead of a negative one.
        const pf::ui::Point offset{0, std::max(0.0, entries - visible)};
        auto table = chatView;
        pf::ui::animate(0.25, [table, entries, offset] {
            // The table has not been reloaded for the new row yet, so its content is made tall
            // enough before the offset is set.
            table->setContentSize({table->contentSize().width, std::max(table->contentSize().height, entries)});
            table->setContentOffset(offset);
        });
    }
    chatView->reloadData();
    scrollToLast(false);
    view()->bringSubviewToFront(navigationView().get());
}

void FeedbackViewCtrl::keyboardWillChange(const pf::Notification& note) {
    const auto* duration = note.userInfo.get(pf::ui::Keyboard::animationDurationKey);
    keybordFrame = pf::ui::Keyboard::rectFrom(note.userInfo.get(pf::ui::Keyboard::frameEndKey));
    const auto screen = pf::ui::mainScreenBounds().size;
    const double viewHeight = view()->bounds().size.height;
    // A keyboard top at 352 in a 568-point view gives -216, which lifts the bar; at 568 the shift
    // is 0 and it is back. The translation is measured from the bar's own frame, so successive
    // keyboard changes do not add up.
    const double shift = keybordFrame.origin.y - viewHeight;
    const double keyboardHeight = keybordFrame.origin.y < screen.height ? keybordFrame.size.height : 0;
    const double listHeight = screen.height - navigationBarHeight() - kBarHeight - keyboardHeight;
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    pf::ui::animate(duration ? duration->toDouble() : 0.25, [this, weak, shift, listHeight] {
        if (!weak.lock()) return;
        toolBar->setTransform(pf::ui::AffineTransform::translation(0, shift));
        Rect list = chatView->frame();
        list.size.height = listHeight;
        chatView->setFrame(list);
        chatView->scrollEnabled = true;
        scrollToLast(true);
        view()->bringSubviewToFront(navigationView().get());
    });
}

void FeedbackViewCtrl::endEdit() { pf::ui::endEditing(*view()); }

std::shared_ptr<pf::ui::TableViewCell> FeedbackViewCtrl::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                        const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MessageCell>(table->dequeueReusableCellWithIdentifier(MessageCell::kIdentifier));
    if (!cell) cell = pf::ui::make<MessageCell>();
    // A recycled and a new cell get their entry the same way. at throws for a row beyond the list,
    // so the table must be reloaded after the list changes.
    cell->setCellFrame(cellFrameDatas.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> FeedbackViewCtrl::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    return cellFrameDatas.at(static_cast<std::size_t>(path.row))->cellHeght();
}

void FeedbackViewCtrl::resetIdleTimer() {
    // A running timer is kept, so repeated calls do not start a second poll. Common mode lets it
    // fire while the list is being scrolled.
    if (idleTimer) return;
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    idleTimer = pf::Timer::scheduled(kPollSeconds, true, [this, weak](pf::Timer&) {
        if (weak.lock()) loadData();
    }, pf::RunLoopMode::Common);
}

void FeedbackViewCtrl::stopIdleTimer() {
    if (idleTimer) idleTimer->invalidate();
    // Cleared as well as invalidated, because resetIdleTimer starts nothing while the pointer is
    // set.
    idleTimer.reset();
}

void FeedbackViewCtrl::applicationWillResignActive() { stopIdleTimer(); }

void FeedbackViewCtrl::applicationDidBecomeActive() {
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    // Polling resumes after kRestartSeconds; the screen may be gone by then, hence the weak check.
    pf::dispatchAfter(kRestartSeconds, [this, weak] {
        if (weak.lock()) resetIdleTimer();
    });
}
