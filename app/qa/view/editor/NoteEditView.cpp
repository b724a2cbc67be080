/*
 * Lets the user change a stored note and sends the new text through editNoteModel. submitTap
 * checks the length and sends; ApiRoutine then shows progress, success or failure. Success posts
 * two notifications, the second carrying the new text, and leaves through cancleTap, the same way
 * out as the cancel button. Layout, counter and spinner come from the base class.
 */
#include "app/qa/view/editor/NoteEditView.h"

#include "app/qa/view/editor/AddNoteView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainScreen.h"

using pf::fw::MessageState;
using pf::ui::Application;

namespace {
// Counted in UTF-16 units. The "/2000" label and the alert text in submitTap repeat the number and
// must change with it.
constexpr std::size_t kEditNoteLimit = 2000;
}

void NoteEditView::viewDidLoad() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    QAEditorScreen::viewDidLoad();
    std::shared_ptr<pf::fw::Responder> observer{shared_from_this(), static_cast<pf::fw::Responder*>(this)};
    // Until this line the model is null, a case ApiRoutine tests for before it compares entity
    // names.
    editNoteModel = pf::fw::Model::modelWithObserver<EditNoteModel>(observer);
    noteContent = pf::ValueObject();
}

void NoteEditView::handleScreenSignal(pf::fw::ScreenSignal signal) {
    QAEditorScreen::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::WillAppear:
            observeKeyboard();
            Application::shared().setStatusBarStyle(pf::ui::StatusBarStyle::LightContent);
            break;
        case pf::fw::ScreenSignal::WillDisappear:
            Application::shared().setStatusBarStyle(pf::ui::StatusBarStyle::LightContent);
            break;
        case pf::fw::ScreenSignal::DidDisappear:
            pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
            break;
        default: break;
    }
}

void NoteEditView::createViews() {
    const pf::ui::Rect screen = pf::ui::mainScreenBounds();
    buildBar("我的笔记", screen.size.width);
    // Replaces the cancel button set by buildBar, adding an image but keeping command 1, which
    // leads to cancleTap.
    navigationView()->setLeftBtnTitle(std::string("取消"), std::nullopt, std::string("nav_back_hover"), 1);
    startRotation();
    QAEditorLook look;
    look.placeholder = "好记性不如烂笔头~";
    look.limit = kEditNoteLimit;
    look.limitText = "/2000";
    look.counterFrame = {-80, 265, 28, 16};
    look.limitFrame = {-50, 265, 44, 16};
    // The screen keeps its status bar, so its content stands on the application frame below it.
    const double frameHeight = screen.size.height - (Application::shared().statusBar().hidden ? 0 : pf::ui::StatusBar::height);
    buildEditor(screen.size.width, frameHeight, look, contentText);
    textViewComment->becomeFirstResponder();
    scrollToEnd();
}

void NoteEditView::scrollToEnd() {
    // An empty range ten units past the end, at 60 for a text of 50, aims at the last line.
    textViewComment->scrollRangeToVisible({pf::utf16Length(textViewComment->text()) + 10, 0});
}

void NoteEditView::submitTap() {
    if (textLength() > kEditNoteLimit) {
        showAlert("笔记文字数量超过限制", std::string("笔记不能超过2000个字"));
        return;
    }
    editNoteModel->editData(noteId, textViewComment->text(), courseId);
    textViewComment->resignFirstResponder();
}

void NoteEditView::ApiRoutine(::ApiRoutine& routine) {
    if (!editNoteModel || routine.resClassName != editNoteModel->entityClassLevel1) return;
    if (routine.state() == MessageState::Sending) return showSending();
    showIdle();
    if (routine.state() == MessageState::Succeeded) {
        setBarTitle("提交成功");
        noteContent = pf::ValueObject();
        noteContent.set("noteContent", pf::Value(textViewComment->text()));
        auto& centre = pf::NotificationCenter::defaultCenter();
        centre.post(AddNoteView::kNoteListNeedToUpdate);
        centre.post(kNoteDetailNeedToUpdate, nullptr, pf::Value(noteContent));
        presentSuccessTips("提交成功");
        cancleTap();
    } else if (routine.state() == MessageState::Failed) {
        setBarTitle("提交笔记");
        presentFailureTips("提交失败");
    }
}

void NoteEditView::cancleTap() {
    stopRotation();
    // The model knows the screen by its Responder base, so the same cast is needed here.
    // viewDidLoad must have made the model.
    editNoteModel->removeObserver(static_cast<pf::fw::Responder*>(this));
    textViewComment->resignFirstResponder();
    dismissViewControllerAnimated(true);
}

void NoteEditView::handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) {
    // Content height 400 and keyboard 216 put the labels at 159 and leave a text field 134 high.
    // The field has changed height, so the end of the text is scrolled into view again.
    placeFooter(contentView->frame().size.height - keyboardFrame.size.height - 25, 25);
    scrollToEnd();
}

// For a content height of 400 the labels go to 370 and the field is 345 high.
void NoteEditView::handleKeyboardDidHidden() { placeFooter(contentView->frame().size.height - 30, 25); }
