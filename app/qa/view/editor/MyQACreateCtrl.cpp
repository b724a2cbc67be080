/*
 * Builds the editor for questions and answers, checks the typed text, sends it and reacts to the
 * result. The `type` number picks the title, the length limit and the model that sends. A tap on
 * submit goes through submitTap and sendOfType to that model, and the routine comes back to
 * ApiRoutine, which hands it to a handler by entity class. Submit is disabled once a text is sent,
 * and the handlers enable it again. A new question closes the screen after one second, the other
 * kinds at once on success.
 */
#include "app/qa/view/editor/MyQACreateCtrl.h"

#include <algorithm>

#include "app/qa/model/QARecords.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ApplicationBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

using pf::fw::MessageState;
using pf::ui::Application;

namespace {

std::string titleOfType(int type) {
    switch (type) {
        case 1: return "讨论";
        case 2: return "我来回答";
        case 4: return "我来回答";
        default: return "编辑问题";
    }
}

// The server answered and refused: a decoded envelope with a non-zero Code.
bool refusedByServer(const ApiRoutine& routine) {
    // A missing response or one of another type makes the cast null, so the result is false and
    // questionAnswered takes the offline path.
    auto envelope = std::dynamic_pointer_cast<ResponeActiveObject>(routine.respone);
    return envelope && !envelope->validate();
}

void post(const char* name, pf::Value userInfo = {}) {
    pf::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

}  // namespace

std::shared_ptr<MyQACreateCtrl> MyQACreateCtrl::initWithType(int type) {
    return pf::fw::makeBoard<MyQACreateCtrl>(type);
}

// The pointer shares ownership with the screen but points at its Responder base. The screen must
// already be held by a shared_ptr, as makeBoard gives, so this cannot be used in the constructor.
std::shared_ptr<pf::fw::Responder> MyQACreateCtrl::asObserver() {
    return {shared_from_this(), static_cast<pf::fw::Responder*>(this)};
}

void MyQACreateCtrl::viewDidLoad() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    myQAContent = pf::ValueObject();
    mYQACreateModel = pf::fw::Model::modelWithObserver<MYQACreateModel>(asObserver());
    pursueQuizModel = pf::fw::Model::modelWithObserver<PursueQuizModel>(asObserver());
    myQAChangeModel = pf::fw::Model::modelWithObserver<QAChangeModel>(asObserver());
    QAEditorScreen::viewDidLoad();
}

void MyQACreateCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    QAEditorScreen::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::WillAppear: addObservers(); break;
        case pf::fw::ScreenSignal::DidAppear: Application::shared().setStatusBarHidden(false); break;
        case pf::fw::ScreenSignal::DidDisappear:
            // The Board base may have another address than `this`, so the cast must match the one
            // used when observers are added.
            pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
            break;
        default: break;
    }
}

void MyQACreateCtrl::createViews() {
    Application::shared().setStatusBarHidden(true);
    const pf::ui::Rect screen = pf::ui::mainScreenBounds();
    double width = screen.size.width;
    double height = screen.size.height;
    // Puts the sides in the order the supported orientations need. Bounds of 320x480 under a
    // landscape status bar become 480x320, and an editor not limited to landscape swaps them back
    // to 320x480.
    if (pf::ui::isLandscape(Application::shared().statusBar().orientation)) std::swap(width, height);
    const bool landscapeOnly = supportedInterfaceOrientations() == pf::ui::MaskLandscape;
    if ((width > height && !landscapeOnly) || (height > width && landscapeOnly)) std::swap(width, height);
    if (isLandscape) {
        const double longer = std::max(width, height);
        height = std::min(width, height);
        width = longer;
        view()->setFrame({0, 0, width, height});
    }
    buildBar(titleOfType(type), width);
    startRotation();
    if (isLandscape) stopRotation();

    QAEditorLook look;
    look.placeholder = isQuestion() ? "在这里写下你的问题~" : "在这里写下你的回答~";
    look.limit = isQuestion() ? 100 : 300;
    look.limitText = isQuestion() ? "/100" : "/300";
    look.labelFontSize = isQuestion() ? 15 : 13;
    // Negative x values count from the right edge: in a width of 320, -100 starts at 220.
    look.counterFrame = isQuestion() ? pf::ui::Rect{-100, 280, 48, 16} : pf::ui::Rect{-90, 280, 32, 16};
    look.limitFrame = isQuestion() ? pf::ui::Rect{-65, 280, 48, 16} : pf::ui::Rect{-55, 280, 38, 16};
    buildEditor(width, height, look, contentText);
    textViewComment->becomeFirstResponder();
    // buildEditor leaves the counter blue, so an editor opened without text gets here the state
    // textViewDidChange gives for length 0.
    if (textViewComment->text().empty()) {
        setSubmitActive(false);
        labelCount->textColor = pf::ui::Color::hex(kCounterRed);
    }
}

void MyQACreateCtrl::addObservers() {
    observeKeyboard();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        static_cast<const pf::fw::Board*>(this), pf::fw::ApplicationBase::stateChangedNotification, nullptr,
        [this, weak](const pf::Notification&) {
            if (weak.lock()) stateChange();
        },
        weak);
}

void MyQACreateCtrl::stateChange() { Application::shared().setStatusBarHidden(false); }

void MyQACreateCtrl::wordOverHunddredWarn() { showAlert("问题文字数量超过限制", std::string("问题不能超过100个字")); }

void MyQACreateCtrl::wordOverThousandWarn() { showAlert("回答文字数量超过限制", std::string("回答不能超过300个字")); }

// Lengths are tested before the validator, in the UTF-16 units the counter shows: a question of
// 100 passes, one of 101 gets the alert and is not sent. Type 3 shares the question limit, type 4
// the answer limit.
void MyQACreateCtrl::submitTap() {
    auto validator = InputValidatorFactory::validatorForType(0);
    const std::string text = textViewComment->text();
    if (isQuestion() && textLength() > 100) return wordOverHunddredWarn();
    if (!isQuestion() && textLength() > 300) return wordOverThousandWarn();
    if (type == 1) mYQACreateModel = pf::fw::Model::modelWithObserver<MYQACreateModel>(asObserver());
    if (type == 2) pursueQuizModel = pf::fw::Model::modelWithObserver<PursueQuizModel>(asObserver());
    if (type == 3 || type == 4) myQAChangeModel = pf::fw::Model::modelWithObserver<QAChangeModel>(asObserver());
    // Both callbacks hold local variables by reference, so the validator must call them before it
    // returns, not keep them for later.
    validator->validateInput_WithSuccessBlock_andFailBlock(
        text,
        [this, &text] {
            sendOfType(text);
            submitButton()->setEnabled(false);
        },
        [this, &validator] {
            showAlert("输入内容不合法", validator->validPrompt());
            submitButton()->setEnabled(true);
        });
}

void MyQACreateCtrl::sendOfType(const std::string& text) {
    if (type == 1) mYQACreateModel->CreateQuizData(catalogId, text, courseId);
    if (type == 2) pursueQuizModel->PursueQuizData(myQuizId, 0, text);
    if (type == 3 || type == 4) myQAChangeModel->changeData(myQuizId, text);
}

// Answers are told apart by entity class name, not by `type`. The first match ends the search; a
// routine that matches none is ignored.
void MyQACreateCtrl::ApiRoutine(::ApiRoutine& routine) {
    if (mYQACreateModel && routine.resClassName == mYQACreateModel->entityClassLevel1) return questionAnswered(routine);
    if (pursueQuizModel && routine.resClassName == pursueQuizModel->entityClassLevel1) return answerAnswered(routine);
    if (myQAChangeModel && routine.resClassName == myQAChangeModel->entityClassLevel1) changeAnswered(routine);
}

void MyQACreateCtrl::questionAnswered(::ApiRoutine& routine) {
    if (routine.state() == MessageState::Sending) {
        submitButton()->setEnabled(false);
        showSending();
        return;
    }
    // Whatever state follows Sending, the editor is restored first, so a routine that neither
    // succeeded nor failed still leaves submit usable.
    showIdle();
    submitButton()->setEnabled(true);
    if (routine.state() == MessageState::Succeeded) {
        setBarTitle("提交成功");
        post(kQAListNeedToUpdate);
        emptyAfterSuccess();
        shortPresentSuccessTips("提交成功");
        closeAfterOneSecond();
        return;
    }
    if (routine.state() != MessageState::Failed) return;
    setBarTitle("提交讨论");
    if (refusedByServer(routine)) {
        // True means the refusal has been dealt with as a sensitive word, so the general alert is
        // skipped.
        if (handleSensitiveWord(&routine)) return;
        auto envelope = std::dynamic_pointer_cast<ResponeActiveObject>(routine.respone);
        auto alert = pf::ui::make<ZTUIAlertView>(std::nullopt, envelope->Message, alertDelegate(), std::string("确定"),
                                                 std::vector<std::optional<std::string>>{});
        alert->show();
        return;
    }
    // No decoded refusal came back, so the request itself is queued. The queue object is built
    // from the routine before that is cancelled.
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kPosts));
    routine.cancel();
    shortPresentSuccessTips("讨论将在网络通畅时自动提交");
    closeAfterOneSecond();
}

void MyQACreateCtrl::answerAnswered(::ApiRoutine& routine) {
    if (routine.state() == MessageState::Succeeded) {
        // The lists and the reply button are told before the screen closes. Unlike a new question,
        // a failed answer is not queued.
        post(kMyQAListNeedToUpdate);
        post(kReplyListNeedToUpdate);
        post(kLetMeReplyButtonNeedToHide);
        presentSuccessTips("回答提交成功");
        emptyAfterSuccess();
        submitButton()->setEnabled(true);
        cancleTap();
    } else if (routine.state() == MessageState::Failed) {
        submitButton()->setEnabled(true);
        presentFailureTips("提交失败");
    }
}

void MyQACreateCtrl::changeAnswered(::ApiRoutine& routine) {
    if (routine.state() == MessageState::Succeeded) {
        submitButton()->setEnabled(true);
        presentSuccessTips("提交成功");
        // An unset isReply, or a text other than "true", counts as a question.
        if (isReply == std::optional<std::string>("true")) {
            post(kReplyListNeedToUpdate);
        } else {
            post(kMyQAListNeedToUpdate);
            // The new text is read here, before emptyAfterSuccess clears the field it comes from.
            myQAContent = pf::ValueObject();
            myQAContent.set("QAContent", pf::Value(textViewComment->text()));
            post(kQADetailNeedToUpdate, pf::Value(myQAContent));
        }
        emptyAfterSuccess();
        cancleTap();
    } else if (routine.state() == MessageState::Failed) {
        submitButton()->setEnabled(true);
        presentFailureTips("提交失败");
    }
}

void MyQACreateCtrl::emptyAfterSuccess() {
    textViewComment->resignFirstResponder();
    textViewComment->setText("");
    labelCount->setText("0");
}

void MyQACreateCtrl::closeAfterOneSecond() {
    // The strong pointer keeps the screen alive for the second in which the tip can be read.
    auto self = std::static_pointer_cast<MyQACreateCtrl>(shared_from_this());
    pf::dispatchAfter(1.0, [self] {
        self->dismissTips();
        self->cancleTap();
    });
}

void MyQACreateCtrl::cancleTap() {
    stopRotation();
    textViewComment->resignFirstResponder();
    dismissViewControllerAnimated(true);
    // DidAppear showed the status bar; with a non-zero isVLC it is hidden again on leaving.
    if (isVLC != 0) Application::shared().setStatusBarHidden(true);
}

void MyQACreateCtrl::handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) {
    double extent = keyboardFrame.size.height;
    // A landscape keyboard frame may come with its sides exchanged, so the shorter one is its
    // height: 162x480 gives 162.
    if (isLandscape && keyboardFrame.size.width < keyboardFrame.size.height) extent = keyboardFrame.size.width;
    // Content height 436, keyboard 216 and isVLC 0 put the labels at 180; outside landscape the
    // text field is then 155 high.
    const double y = contentView->frame().size.height - extent - (isVLC == 1 ? 49 : 40);
    placeFooter(y, isLandscape ? 10 : 25);
}

void MyQACreateCtrl::handleKeyboardDidHidden() {
    // For the same content height the labels go to 391, or 378 when isVLC is 1.
    const double y = contentView->frame().size.height - (isVLC == 1 ? 58 : 45);
    placeFooter(y, 25);
}

unsigned MyQACreateCtrl::supportedInterfaceOrientations() const {
    return isLandscape ? pf::ui::MaskLandscape : QAEditorScreen::supportedInterfaceOrientations();
}

bool MyQACreateCtrl::shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const {
    if (isLandscape) return pf::ui::isLandscape(orientation);
    return QAEditorScreen::shouldAutorotateToInterfaceOrientation(orientation);
}
