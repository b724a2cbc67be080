/*
 * Runs the editor screen for discussion texts, where the integer type decides whether a new topic,
 * an answer or an edit is written. The send button leads to submitTap, which checks the lengths
 * and the input and has sendOfType hand the text to the model for that type. The answer comes back
 * as a routine message and is sorted by its response class name. Success posts notifications to
 * the lists and closes the screen, while a failure leaves the text in place, except that a topic
 * the server never answered is queued offline. The views have to exist before any counting or
 * keyboard layout runs.
 */
#include "app/discuss/view/MyQACreateViewController.h"

#include <vector>

#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kFieldInset = 15;
constexpr double kTitleHeight = 44;
constexpr double kContentHeight = 235;
constexpr double kStripHeight = 30;
const Color kRed = Color::rgb255(226, 62, 43);

void post(const char* name) { pf::NotificationCenter::defaultCenter().post(name, nullptr); }

// The server answered and refused: a decoded envelope with a non-zero Code.
bool refusedByServer(const ApiRoutine& routine) {
    // With no decoded envelope the cast gives null and the result is false, which topicAnswered
    // reads as a topic that never got an answer and may be queued.
    auto envelope = std::dynamic_pointer_cast<ResponeActiveObject>(routine.respone);
    return envelope && !envelope->validate();
}

// The hint is a plain label laid over a text view, so it does not vanish by itself: countField
// hides it once the field holds text and shows it again when the field is empty.
std::shared_ptr<pf::ui::Label> placeholder(const Rect& frame, const std::string& text, int lines) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setText(text);
    label->numberOfLines = lines;
    if (lines > 1) label->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    label->textColor = Color::hex(MyQACreateViewController::kGrey);
    label->setFont(pf::ui::Font::named("Helvetica", 17));
    return label;
}

std::shared_ptr<pf::ui::TextView> field(const Rect& frame, int tag, const std::optional<std::string>& text) {
    auto view = pf::ui::make<pf::ui::TextView>(frame);
    // The tag is how countField tells the title from the content, since both fields share one
    // delegate.
    view->tag = tag;
    view->setFont(pf::ui::Font::systemFont(17));
    view->textColor = Color::black();
    view->setText(text.value_or(""));
    return view;
}

}  // namespace

std::shared_ptr<MyQACreateViewController> MyQACreateViewController::initWithType(int type) {
    return pf::fw::makeBoard<MyQACreateViewController>(type);
}

// Types 2 and 4 both fall to the default. topicAnswered also calls this to put the heading back
// after a failed send.
std::string MyQACreateViewController::titleOfType(int type) {
    switch (type) {
        case 1: return "新帖子";
        case 3: return "编辑帖子";
        default: return "编辑回复";
    }
}

std::shared_ptr<pf::fw::Responder> MyQACreateViewController::asObserver() {
    // The pointer shares ownership with the controller but points at its Responder base, so no
    // second reference count is created for the same object.
    return {shared_from_this(), static_cast<pf::fw::Responder*>(this)};
}

void MyQACreateViewController::viewDidLoad() {
    // The cast is unchecked and relies on this message name carrying a routine. The leading :: is
    // needed because the method ApiRoutine hides the class of the same name inside this class.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    makeModels();
    observeKeyboard();
    BaseViewController::viewDidLoad();
}

void MyQACreateViewController::makeModels() {
    mYQACreateModel = pf::fw::Model::modelWithObserver<QuizcreateModel>(asObserver());
    pursueQuizModel = pf::fw::Model::modelWithObserver<PursueQuizModel>(asObserver());
    myQAChangeModel = pf::fw::Model::modelWithObserver<QAChangeModel>(asObserver());
}

void MyQACreateViewController::observeKeyboard() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    // The blocks hold the controller weakly and lock it before touching any member, so a late
    // notification cannot reach a destroyed screen. The contentView test covers a keyboard event
    // that arrives before createViews has run.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The observer key is the address of the Board base. With several base classes another cast
    // could give another address, so removal in handleScreenSignal has to use the same one.
    const void* self = static_cast<const pf::fw::Board*>(this);
    centre.addObserver(self, pf::ui::Keyboard::didShowNotification, nullptr, [this, weak](const pf::Notification& n) {
        if (weak.lock() && contentView) keyboardDidShow(pf::ui::Keyboard::endFrame(n));
    }, weak);
    centre.addObserver(self, pf::ui::Keyboard::didHideNotification, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock() && contentView) keyboardDidHide();
    }, weak);
}

void MyQACreateViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::DidDisappear:
            pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
            break;
        case pf::fw::ScreenSignal::FreeData:
            // The observer is taken off before the pointers are dropped, so a model still held
            // elsewhere no longer reports here. From then on the null tests in ApiRoutine skip the
            // models.
            for (pf::fw::Model* model : std::vector<pf::fw::Model*>{mYQACreateModel.get(), pursueQuizModel.get(),
                                                                    myQAChangeModel.get()})
                if (model) model->removeObserver(this);
            mYQACreateModel.reset();
            pursueQuizModel.reset();
            myQAChangeModel.reset();
            break;
        default: break;
    }
}

// The order matters: the strip is placed from the bottom of the content field, so that field must
// have its final position first. Focus and the first count come last because countField writes to
// the counter label made in buildStrip. That count also enables sending at once when the screen
// opens with existing text.
void MyQACreateViewController::createViews() {
    const Rect screen = pf::ui::mainScreenBounds();
    const double width = screen.size.width;
    const double top = navigationBarHeight();
    buildBar();
    contentView = pf::ui::make<pf::ui::View>(
        Rect{0, top, width, screen.size.height - top + (pf::ui::systemVersionAtLeast("7.0") ? 20 : 0)});
    contentView->setBackgroundColor(Color::whiteColor());
    view()->addSubview(contentView);
    buildTitleField(width);
    buildContentField(width);
    if (showsTitleField()) {
        titleTextView->setHidden(false);
        titleLine->setHidden(false);
        titleTishiLab->setHidden(!titleTextView->text().empty());
        // The title field spans 15 to 59 and its line ends at 59.5, so the content field moves
        // from 15 to 74.5. Its hint is a sibling view, not a child, and has to be moved as well.
        Rect frame = textViewComment->frame();
        frame.origin.y = titleLine->frame().maxY() + kFieldInset;
        textViewComment->setFrame(frame);
        Rect hint = lableTishi->frame();
        hint.origin.y = frame.origin.y;
        lableTishi->setFrame(hint);
    }
    buildStrip(width);
    textViewComment->becomeFirstResponder();
    countField(*textViewComment);
}

void MyQACreateViewController::buildBar() {
    auto bar = navigationView();
    bar->setBackgroundViewStyle(1);
    bar->setTitle(titleOfType(type), std::nullopt);
    // The last arguments, 1 here and 2 for the send button, are the command numbers that
    // defaultMsgCenter turns into cancel and submit.
    bar->setLeftBtnTitle(std::string("取消"), std::nullopt, 1);
    bar->setRightBtnTitle(std::string("发布"), std::nullopt, 2);
    bar->m_rightBtn()->setTitleColor(Color::whiteColor());
    bar->m_rightBtn()->setEnabled(false);
    // Shown still while a topic is on its way: the send button gives its place to it.
    loadingImage = pf::ui::make<pf::ui::ImageView>(Rect{});
    loadingImage->setImage(pf::ui::Image::named(CommonData::chgResourceName("common-top-loadingWhite")));
    // Sizing comes before centring, because the view starts with an empty frame and resizing it
    // afterwards would shift its centre.
    loadingImage->sizeToFit();
    loadingImage->setCenter(bar->m_rightBtn()->center());
    loadingImage->setHidden(true);
    bar->addSubview(loadingImage);
}

// The field is built for every type and stays hidden unless createViews shows it. submitTap and
// sendOfType can therefore read it without a null test, and an edit still sends titleText when the
// field is not on screen.
void MyQACreateViewController::buildTitleField(double width) {
    titleTextView = field(Rect{kFieldInset, kFieldInset, width - 30, kTitleHeight}, kTitleTag, titleText);
    titleTextView->setClipsToBounds(true);
    titleTextView->setDelegate(std::shared_ptr<pf::ui::TextViewDelegate>(shared_from_this(), static_cast<pf::ui::TextViewDelegate*>(this)));
    titleTextView->setHidden(true);
    contentView->addSubview(titleTextView);
    // The hint is a child of the title field, so its position is relative to it: 44 / 2 - 5 - 8.5
    // puts its top at 8.5.
    titleTishiLab = placeholder(Rect{0, kTitleHeight / 2 - 5 - 8.5, width - 30, 17}, " 请在此处输入100字以内的标题(选填)", 1);
    titleTishiLab->setHidden(true);
    titleTextView->addSubview(titleTishiLab);
    titleLine = pf::ui::make<pf::ui::View>(Rect{kFieldInset, titleTextView->frame().maxY(), width - kFieldInset, 0.5});
    titleLine->setBackgroundColor(Color::hex(0xDBDBDB));
    titleLine->setHidden(true);
    contentView->addSubview(titleLine);
}

void MyQACreateViewController::buildContentField(double width) {
    textViewComment = field(Rect{kFieldInset, kFieldInset, width - 20, kContentHeight}, kContentTag, contentText);
    textViewComment->setDelegate(std::shared_ptr<pf::ui::TextViewDelegate>(shared_from_this(), static_cast<pf::ui::TextViewDelegate*>(this)));
    contentView->addSubview(textViewComment);
    lableTishi = placeholder(Rect{kFieldInset, 25, textViewComment->frame().size.width, 40},
                             " 请在此处输入内容，不可发表反党反政言论。", 2);
    lableTishi->setHidden(!textViewComment->text().empty());
    contentView->addSubview(lableTishi);
}

void MyQACreateViewController::buildStrip(double width) {
    labelAllowedView = pf::ui::make<pf::ui::View>(Rect{0, textViewComment->frame().maxY(), width, kStripHeight});
    labelAllowedView->setBackgroundColor(Color::whiteColor());
    // The strip can lie over the content field, so it takes no touches itself.
    labelAllowedView->userInteractionEnabled = false;
    contentView->addSubview(labelAllowedView);
    stripLine = pf::ui::make<pf::ui::View>(Rect{0, 0, width, 0.5});
    stripLine->setBackgroundColor(Color::rgba(0, 0, 0, 0.14));
    stripLine->setHidden(type == 3 || type == 4);
    labelAllowedView->addSubview(stripLine);
    boardLabel = pf::ui::make<pf::ui::Label>(Rect{kFieldInset, 0, 150, kStripHeight});
    boardLabel->setFont(pf::ui::Font::systemFont(12));
    boardLabel->textColor = Color::hex(0x333333);
    boardLabel->setText(boardTitle.value_or(""));
    labelAllowedView->addSubview(boardLabel);
    // The counter is right-aligned and ends 17 points from the edge: on a view 375 wide it runs
    // from 325 to 358.
    labelAllowed = pf::ui::make<pf::ui::Label>(Rect{contentView->frame().size.width - 50, 0, 33, kStripHeight});
    labelAllowed->textAlignment = pf::ui::TextAlignment::Right;
    labelAllowed->setFont(pf::ui::Font::systemFont(12));
    labelAllowedView->addSubview(labelAllowed);
}

// The pointer is borrowed from the navigation bar, which owns the button, and is null while there
// is no bar.
pf::ui::Button* MyQACreateViewController::sendButton() const {
    return navigationView() ? navigationView()->m_rightBtn().get() : nullptr;
}

void MyQACreateViewController::setSendActive(bool active) {
    auto* send = sendButton();
    if (!send) return;
    send->setEnabled(active);
    const Color colour = Color::rgba(1, 1, 1, active ? 1 : 0.5);
    send->setTitleColor(colour);
    // The colour is set for the disabled state too, since that is the one drawn when the button is
    // switched off.
    send->setTitleColor(colour, pf::ui::ControlStateDisabled);
}

void MyQACreateViewController::textViewDidBeginEditing(pf::ui::TextView* textView) {
    // Counting again on focus switches the shared counter to the field just entered, before
    // anything is typed.
    if (textView) countField(*textView);
}

void MyQACreateViewController::textViewDidChange(pf::ui::TextView* textView) {
    if (textView) countField(*textView);
}

// The one counter shows what is left of the field being edited.
void MyQACreateViewController::countField(const pf::ui::TextView& edited) {
    // Length is measured in UTF-16 units, the same measure submitTap uses, so a character outside
    // the basic plane, such as most emoji, counts as two.
    const std::size_t length = pf::utf16Length(edited.text());
    const bool empty = length == 0;
    if (edited.tag == kTitleTag) {
        titleTishiLab->setHidden(!empty);
        // Both values are made signed before subtracting, as an unsigned difference would wrap.
        // With a limit of 100, a title of 103 units shows -3 in red, and one of exactly 100 shows
        // 0 in grey.
        labelAllowed->setText(std::to_string(static_cast<long long>(kTitleLimit) - static_cast<long long>(length)));
        labelAllowed->textColor = length > kTitleLimit ? kRed : Color::hex(kGrey);
        // Returning here keeps the title from affecting the send button, which depends on the
        // content alone.
        return;
    }
    lableTishi->setHidden(!empty);
    // Text over the limit still leaves the button active; submitTap then refuses it with an alert.
    setSendActive(!empty);
    const std::size_t limit = contentLimit();
    labelAllowed->setText(std::to_string(static_cast<long long>(limit) - static_cast<long long>(length)));
    labelAllowed->textColor = length > limit ? kRed : Color::hex(kGrey);
}

void MyQACreateViewController::defaultMsgCenter(int command) {
    if (command == 1) return cancleTap();
    if (command == 2) return submitTap();
    BaseViewController::defaultMsgCenter(command);
}

void MyQACreateViewController::submitTap() {
    if (pf::utf16Length(titleTextView->text()) > kTitleLimit) {
        showAlertWithOneButton(std::string(), "标题不能超过100个字");
        return;
    }
    if (pf::utf16Length(textViewComment->text()) > contentLimit()) {
        if (isTopic()) showAlertWithOneButton("内容文字数量超过限制", "内容不能超过4000个字");
        else showAlertWithOneButton("回答文字数量超过限制", "回答不能超过300个字");
        return;
    }
    // Each attempt gets a fresh model for its type, so nothing set on the model for an earlier
    // attempt is carried over.
    if (type == 1) mYQACreateModel = pf::fw::Model::modelWithObserver<QuizcreateModel>(asObserver());
    if (type == 2 || type == 4) pursueQuizModel = pf::fw::Model::modelWithObserver<PursueQuizModel>(asObserver());
    if (type == 3) myQAChangeModel = pf::fw::Model::modelWithObserver<QAChangeModel>(asObserver());
    const std::string content = textViewComment->text();
    auto validator = InputValidatorFactory::validatorForType(0);
    // The success block holds content by reference, so it must run before submitTap returns. If
    // validation fails, nothing is sent and the button stays as it was.
    validator->validateInput_WithSuccessBlock_andFailBlock(
        content,
        [this, &content] {
            sendOfType(content);
            // The button stays off until the answer arrives, so a second tap cannot send the same
            // text twice.
            sendButton()->setEnabled(false);
        },
        [] {});
}

void MyQACreateViewController::showAlertWithOneButton(const std::string& title, const std::string& message) {
    auto alert = pf::ui::make<ZTUIAlertView>(title, message, alertDelegate(), std::string("确 定"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

void MyQACreateViewController::sendOfType(const std::string& content) {
    switch (type) {
        case 1:
            // A topic from a course is filed by catalogue and course and gets no title. Otherwise
            // the title must be set on the model before the call that sends it.
            if (fromCourse) return mYQACreateModel->CreateQuizData(catalogId, content, courseId);
            mYQACreateModel->setTitle(titleTextView->text());
            return mYQACreateModel->CreateQuizData(boardId, content);
        // Type 2 answers the topic itself and passes 0 in the place where type 4 passes the id of
        // the reply being answered.
        case 2: return pursueQuizModel->PursueQuizData(myQuizId, 0, content);
        case 4: return pursueQuizModel->PursueQuizData(myQuizId, myReplyId, content);
        default:
            myQAChangeModel->title = titleTextView->text();
            myQAChangeModel->isEditTitle = "true";
            myQAChangeModel->changeData(myQuizId, content);
    }
}

// A routine whose class name matches none of the live models is ignored.
void MyQACreateViewController::ApiRoutine(::ApiRoutine& routine) {
    if (mYQACreateModel && routine.resClassName == mYQACreateModel->entityClassLevel1) return topicAnswered(routine);
    if (pursueQuizModel && routine.resClassName == pursueQuizModel->entityClassLevel1) return replyAnswered(routine);
    if (myQAChangeModel && routine.resClassName == myQAChangeModel->entityClassLevel1) changeAnswered(routine);
}

void MyQACreateViewController::topicAnswered(::ApiRoutine& routine) {
    auto* send = sendButton();
    if (routine.state() == MessageState::Sending) {
        send->setEnabled(false);
        send->setHidden(true);
        loadingImage->setHidden(false);
        textViewComment->textColor = Color::hex(kGrey);
        navigationView()->setTitle(std::string("发送中..."), std::nullopt);
        return;
    }
    // Every state other than Sending first undoes the sending look, so success, refusal and
    // queueing all start from a usable bar.
    textViewComment->textColor = Color::black();
    loadingImage->setHidden(true);
    send->setHidden(false);
    send->setEnabled(true);
    dismissTips();
    if (routine.state() == MessageState::Succeeded) {
        navigationView()->setTitle(std::string("发表成功"), std::nullopt);
        post(kBoardListNeedToUpdate);
        emptyAfterSuccess();
        presentSuccessTips("发表成功");
        closeAfterOneSecond();
        return;
    }
    // Other states stop here, so nothing but a real failure can reach the offline queue.
    if (routine.state() != MessageState::Failed) return;
    navigationView()->setTitle(titleOfType(type), std::nullopt);
    if (refusedByServer(routine)) {
        // The text stays for correction; only a topic that never reached the server is queued.
        if (!handleSensitiveWord(&routine)) presentFailureTips("发表失败");
        return;
    }
    // The offline record is built from the routine before the routine is cancelled. The user sees
    // a success tip and the screen closes, because the topic is now kept in the queue.
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kPosts));
    presentSuccessTips(kQueuedTip);
    routine.cancel();
    closeAfterOneSecond();
}

void MyQACreateViewController::replyAnswered(::ApiRoutine& routine) {
    // Sending needs no branch, as submitTap has already disabled the button. On success the screen
    // closes at once, without the one-second wait a topic gets.
    if (routine.state() == MessageState::Succeeded) {
        post(kMyQAListNeedToUpdate);
        post(kReplyListNeedToUpdate);
        post(kLetMeReplyButtonNeedToHide);
        post(kBoardListNeedToUpdate);
        presentSuccessTips("发表成功");
        emptyAfterSuccess();
        sendButton()->setEnabled(true);
        cancleTap();
    } else if (routine.state() == MessageState::Failed) {
        writeFailed(routine);
    }
}

void MyQACreateViewController::changeAnswered(::ApiRoutine& routine) {
    if (routine.state() == MessageState::Succeeded) {
        sendButton()->setEnabled(true);
        presentSuccessTips("发表成功");
        // isReply is optional text, not a flag: only the exact value "true" notifies the reply
        // lists, while an absent or different value notifies the topic lists.
        post(isReply == std::optional<std::string>("true") ? kReplyListNeedToUpdate : kBoardListNeedToUpdate);
        emptyAfterSuccess();
        cancleTap();
    } else if (routine.state() == MessageState::Failed) {
        writeFailed(routine);
    }
}

// Serves both replies and edits. Neither is queued offline, so the text stays in the field for
// another try.
void MyQACreateViewController::writeFailed(::ApiRoutine& routine) {
    // After a blocked word the send button comes back with the next change of the text.
    if (handleSensitiveWord(&routine)) return;
    sendButton()->setEnabled(true);
    presentFailureTips("发表失败");
}

void MyQACreateViewController::emptyAfterSuccess() {
    textViewComment->resignFirstResponder();
    titleTextView->resignFirstResponder();
    textViewComment->setText("");
}

void MyQACreateViewController::closeAfterOneSecond() {
    auto self = std::static_pointer_cast<MyQACreateViewController>(shared_from_this());
    // The block owns the controller, which therefore stays alive until the delayed close has run.
    pf::dispatchAfter(1.0, [self] { self->cancleTap(); });
}

void MyQACreateViewController::cancleTap() {
    // The fields are tested because cancelling may come before createViews has built them.
    if (textViewComment) textViewComment->resignFirstResponder();
    if (titleTextView) titleTextView->resignFirstResponder();
    dismissViewControllerAnimated(true);
}

void MyQACreateViewController::keyboardDidShow(const Rect& keyboardFrame) {
    const double k = keyboardFrame.size.height;
    const double area = contentView->frame().size.height;
    labelAllowedView->setHidden(false);
    double stripTop = area - k - 54;
    double contentHeight = area - k - 65;
    if (showsTitleField()) {
        const double screen = pf::ui::mainScreenBounds().size.height;
        const double bar = navigationBarHeight();
        // With a title, the strip sits right on the keyboard. For a screen of 667, a bar of 64 and
        // a keyboard of 216 its top is 357 and its bottom 387, where the keyboard begins. The
        // content field gets a height of 283, so from 74.5 it ends at 357.5, about where the strip
        // starts.
        stripTop = screen - bar - k - kStripHeight;
        contentHeight = screen - bar - k - kTitleHeight - kStripHeight - 30;
    }
    Rect strip = labelAllowedView->frame();
    strip.origin.y = stripTop;
    labelAllowedView->setFrame(strip);
    Rect content = textViewComment->frame();
    content.size.height = contentHeight;
    textViewComment->setFrame(content);
}

void MyQACreateViewController::keyboardDidHide() {
    // The strip belongs to the keyboard and is hidden with it; keyboardDidShow brings it back and
    // shrinks the content field again.
    labelAllowedView->setHidden(true);
    Rect content = textViewComment->frame();
    content.size.height = contentView->frame().size.height - 70;
    textViewComment->setFrame(content);
}

void MyQACreateViewController::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    BaseViewController::touchesBegan(touches, event);
    // A touch that reaches the controller puts the focus back in the content field, even if the
    // title was being edited.
    if (textViewComment) textViewComment->becomeFirstResponder();
}
