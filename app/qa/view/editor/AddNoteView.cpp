/*
 * Runs the note editor from opening to closing. The screen signals build the views and add or
 * remove observers; submitTap checks the text and sends it through a new model, whose routine
 * comes back to ApiRoutine. Success, or a failure without network that is stored for later, closes
 * the screen through cancleTap after a second. A failure with network leaves the screen and its
 * text in place for another try.
 */
#include "app/qa/view/editor/AddNoteView.h"

#include <algorithm>

#include "app/screen/input/InputValidatorFactory.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ApplicationBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

using pf::fw::MessageState;
using pf::ui::Application;

namespace {
constexpr std::size_t kNoteLimit = 2000;
}

void AddNoteView::viewDidLoad() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    QAEditorScreen::viewDidLoad();
}

void AddNoteView::handleScreenSignal(pf::fw::ScreenSignal signal) {
    QAEditorScreen::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::WillAppear: addObservers(); break;
        case pf::fw::ScreenSignal::DidAppear: didAppear(); break;
        case pf::fw::ScreenSignal::DidDisappear:
            // The key must be the same Board pointer that addObservers registers with; WillAppear
            // adds the observer again when the screen returns.
            pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
            break;
        default: break;
    }
}

void AddNoteView::createViews() {
    Application::shared().setStatusBarHidden(true);
    const pf::ui::Rect screen = pf::ui::mainScreenBounds();
    double width = screen.size.width;
    double height = screen.size.height;
    if (isLandscape) {
        // The longer side is taken as the width whichever way the bounds are reported: 320 by 568
        // becomes 568 by 320.
        width = std::max(screen.size.width, screen.size.height);
        height = std::min(screen.size.width, screen.size.height);
        view()->setFrame({0, 0, width, height});
    }
    buildBar("记笔记", width);
    QAEditorLook look;
    look.placeholder = "好记性不如烂笔头~";
    look.limit = kNoteLimit;
    look.limitText = "/2000";
    look.counterFrame = {-110, 265, 48, 16};
    look.limitFrame = {-70, 265, 48, 16};
    // The text view and the counter label used below are set up by this call, so it has to come
    // first.
    buildEditor(width, height, look, std::nullopt);
    textViewComment->becomeFirstResponder();
    // The editor opens empty, so there is nothing to submit yet.
    setSubmitActive(false);
    labelCount->textColor = pf::ui::Color::hex(kCounterRed);
}

void AddNoteView::addObservers() {
    observeKeyboard();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        static_cast<const pf::fw::Board*>(this), pf::fw::ApplicationBase::stateChangedNotification, nullptr,
        [weak](const pf::Notification&) {
            if (weak.lock()) Application::shared().setStatusBarHidden(false);
        },
        weak);
}

void AddNoteView::didAppear() {
    Application::shared().setStatusBarHidden(false);
    if (!isFromDoc || isLandscape) return;
    placeTextTop();
    auto self = std::static_pointer_cast<AddNoteView>(shared_from_this());
    // The shift can come after the screen has appeared, so the position is set again twice. Each
    // block holds the screen, which keeps it alive until the block has run.
    pf::dispatchAfter(0.3, [self] { self->placeTextTop(); });
    pf::dispatchAfter(0.5, [self] { self->placeTextTop(); });
}

// A reader underneath can shift the text view as the keyboard comes up; it belongs at y 15.
void AddNoteView::placeTextTop() {
    pf::ui::Rect frame = textViewComment->frame();
    if (frame.origin.y == 15) return;
    frame.origin.y = 15;
    textViewComment->setFrame(frame);
}

void AddNoteView::submitTap() {
    // Exactly 2000 characters pass; 2001 are refused before a model is made.
    if (textLength() > kNoteLimit) {
        showAlert("笔记文字数量超过限制", std::string("笔记不能超过2000个字"));
        return;
    }
    std::shared_ptr<pf::fw::Responder> observer{shared_from_this(), static_cast<pf::fw::Responder*>(this)};
    // The model is kept in the field before sending, because ApiRoutine ignores every routine
    // while the field is null.
    mYNoteCreateModel = pf::fw::Model::modelWithObserver<ModelAdd>(observer);
    auto validator = InputValidatorFactory::validatorForType(0);
    const std::string text = textViewComment->text();
    // Both blocks borrow local variables by reference, so they must run before submitTap returns.
    validator->validateInput_WithSuccessBlock_andFailBlock(
        text, [this, &text] { mYNoteCreateModel->AddData(catalogId, text, courseId); },
        [this, &validator] { showAlert("输入内容不合法", validator->validPrompt()); });
}

void AddNoteView::ApiRoutine(::ApiRoutine& routine) {
    // Compares class names, so routines that belong to other models are left alone.
    if (!mYNoteCreateModel || routine.resClassName != mYNoteCreateModel->entityClassLevel1) return;
    if (routine.state() == MessageState::Sending) return showSending();
    showIdle();
    if (routine.state() == MessageState::Succeeded) {
        setBarTitle("提交成功");
        pf::NotificationCenter::defaultCenter().post(kNoteListNeedToUpdate);
        textViewComment->resignFirstResponder();
        textViewComment->setText("");
        shortPresentSuccessTips("提交成功");
        auto self = std::static_pointer_cast<AddNoteView>(shared_from_this());
        // The delay leaves the success tip on screen for a second before closing.
        pf::dispatchAfter(1.0, [self] { self->cancleTap(); });
    } else if (routine.state() == MessageState::Failed) {
        answerFailed(routine);
    }
}

void AddNoteView::answerFailed(::ApiRoutine& routine) {
    setBarTitle("提交笔记");
    if (PubFunction::isConnectNetWork()) {
        shortPresentSuccessTips("提交失败");
        return;
    }
    // The routine is stored first, while it is still the failed request; after that it is marked
    // as succeeded and cancelled.
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kPosts));
    presentSuccessTips("笔记将在同步学时记录时提交");
    routine.markState(MessageState::Succeeded);
    routine.cancel();
    auto self = std::static_pointer_cast<AddNoteView>(shared_from_this());
    pf::dispatchAfter(1.0, [self] { self->cancleTap(); });
}

void AddNoteView::cancleTap() {
    // Needs the same Responder pointer that submitTap registered. The model is null when nothing
    // was submitted.
    if (mYNoteCreateModel) mYNoteCreateModel->removeObserver(static_cast<pf::fw::Responder*>(this));
    textViewComment->resignFirstResponder();
    dismissViewControllerAnimated(false);
    // Hides the status bar again for the screen underneath when isVLC is set.
    if (isVLC != 0) Application::shared().setStatusBarHidden(true);
}

void AddNoteView::handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) {
    double extent = keyboardFrame.size.height;
    // In landscape the keyboard's size can arrive with its sides swapped; the shorter side is then
    // its height, so 162 wide and 480 high gives 162.
    if (isLandscape && keyboardFrame.size.height > keyboardFrame.size.width) extent = keyboardFrame.size.width;
    // Puts the footer just above the keyboard: a content height of 524 and a keyboard of 216 give
    // 524 - 216 - 35 = 273, or 268 when isVLC is 1.
    const double y = contentView->frame().size.height - extent - (isVLC == 1 ? 40 : 35);
    placeFooter(y, isLandscape ? 10 : 25);
}

void AddNoteView::handleKeyboardDidHidden() {
    placeFooter(contentView->frame().size.height - (isVLC == 1 ? 48 : 38), 25);
}

// Must agree with shouldAutorotateToInterfaceOrientation below: a landscape editor allows
// landscape only, otherwise the base class decides.
unsigned AddNoteView::supportedInterfaceOrientations() const {
    return isLandscape ? pf::ui::MaskLandscape : QAEditorScreen::supportedInterfaceOrientations();
}

bool AddNoteView::shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const {
    if (isLandscape) return pf::ui::isLandscape(orientation);
    return QAEditorScreen::shouldAutorotateToInterfaceOrientation(orientation);
}
