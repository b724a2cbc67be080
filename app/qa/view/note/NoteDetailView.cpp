/*
 * Shows one note from texts and ids that the host sets before the views are created, since
 * createViews copies them into the labels and the web page. Editing hands the current text to
 * NoteEditView, and a notification brings the changed text back into contentLabelText and reloads
 * the body. Deleting runs from the sheet through a short delay to the model, whose answer arrives
 * in ApiRoutine; a success notifies the note lists and pops the page. Both subscriptions, to the
 * model and to the notification center, end in stopObserving.
 */
#include "app/qa/view/note/NoteDetailView.h"

#include <algorithm>

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Rect;

namespace {
std::shared_ptr<pf::ui::Image> noteDetailStyled(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }
}  // namespace

NoteDetailView::~NoteDetailView() { stopObserving(); }

void NoteDetailView::viewDidLoad() {
    // Registered before the model exists, which is why ApiRoutine tests deleteData for null first.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    BaseViewController::viewDidLoad();
    deleteData = pf::fw::Model::modelWithObserver<DeleteModel>(
        std::shared_ptr<pf::fw::Responder>(shared_from_this(), static_cast<pf::fw::Responder*>(this)));
}

void NoteDetailView::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        // The pan that pops the page is switched on when it is about to appear and off again when
        // it is about to go, so the setting does not outlast the page.
        case pf::fw::ScreenSignal::WillAppear: setLeftPanPopCtrlEnabled(true); break;
        case pf::fw::ScreenSignal::WillDisappear: setLeftPanPopCtrlEnabled(false); break;
        default: break;
    }
}

void NoteDetailView::createViews() {
    const Rect screen = pf::ui::mainScreenBounds();
    const bool seven = pf::ui::systemVersionAtLeast("7.0");
    const double top = seven ? 64 : 44;
    // Both branches leave the same room under the bar: on a screen 568 high, 568 - 20 - 64 + 20 =
    // 504 from version 7.0 on, and 568 - 20 - 44 = 504 before it. Only the top edge differs.
    const double height = screen.size.height - 20 - top + (seven ? 20 : 0);
    navigationView()->setTitle(courseLabelText, std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back.png"), 1);

    contentView = pf::ui::make<pf::ui::View>(Rect{0, top, screen.size.width, height});
    contentView->setBackgroundColor(Color::whiteColor());
    view()->addSubview(contentView);

    titleLabel = pf::ui::make<pf::ui::Label>(Rect{15, 15, 150, 13});
    titleLabel->setFont(pf::ui::Font::systemFont(14));
    titleLabel->textColor = Color::hex(0x777777);
    titleLabel->numberOfLines = 0;
    titleLabel->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    titleLabel->setText(titleLabelText.value_or(""));
    // Shrinks the label to the width of its text, at most 150, while its height stays 13.
    const auto fitted = pf::ui::TextMetrics::sizeOf(titleLabel->text(), titleLabel->font(), {150, 13},
                                                    pf::ui::LineBreakMode::WordWrap);
    titleLabel->setFrame({15, 15, fitted.width, 13});
    contentView->addSubview(titleLabel);

    // Ends 15 points before the right edge: on a width of 320 it spans 205 to 305, clear of the
    // title, which ends at 165 at the latest.
    timeLabel = pf::ui::make<pf::ui::Label>(Rect{screen.size.width - 115, 15, 100, 13});
    timeLabel->setFont(pf::ui::Font::systemFont(13));
    timeLabel->textColor = Color::hex(0x999999);
    timeLabel->textAlignment = pf::ui::TextAlignment::Right;
    timeLabel->setBackgroundColor(Color::whiteColor());
    timeLabel->setText(timeLableText.value_or(""));
    contentView->addSubview(timeLabel);

    auto separator = pf::ui::make<pf::ui::ImageView>(Rect{15, 15 + 13 + 19, screen.size.width - 15, 0.5});
    separator->setImage(noteDetailStyled("separator.png"));
    separator->contentMode = pf::ui::ContentMode::ScaleToFill;
    contentView->addSubview(separator);

    // The height is provisional and is replaced in webViewDidFinishLoad once the length of the
    // note is known.
    bodyWebView = pf::ui::make<pf::ui::WebView>(Rect{7, separator->frame().maxY() + 6, 298, height - 130});
    bodyWebView->setBackgroundColor(Color::clear());
    bodyWebView->scrollView()->setBackgroundColor(Color::clear());
    bodyWebView->opaque = true;
    bodyWebView->scrollView()->bounces = true;
    // The delegate has to be in place before loadBody, so that the first load already passes the
    // request check and gets its height fitted.
    bodyWebView->setDelegate(std::weak_ptr<pf::ui::WebViewDelegate>(
        std::shared_ptr<pf::ui::WebViewDelegate>(shared_from_this(), static_cast<pf::ui::WebViewDelegate*>(this))));
    contentView->addSubview(bodyWebView);
    loadBody();

    buildBottomBar(screen.size.width, height);

    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    // Subscribed last, because refreData writes to the web view and the time label, which must
    // exist by then. The weak pointer keeps the callback off a page that has gone.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, NoteEditView::kNoteDetailNeedToUpdate, nullptr,
        [this, weak](const pf::Notification& n) {
            if (weak.lock()) refreData(n);
        },
        weak);
}

void NoteDetailView::buildBottomBar(double width, double height) {
    bottomBar = pf::ui::make<pf::ui::ImageView>(Rect{0, height - 50, width, 50});
    bottomBar->setImage(noteDetailStyled("common-FooterBG"));
    bottomBar->contentMode = pf::ui::ContentMode::ScaleToFill;
    // The bar is an image view that carries the two buttons, so it has to let touches through to
    // them.
    bottomBar->userInteractionEnabled = true;
    contentView->addSubview(bottomBar);
    // Builds one button centred at a share of the bar's width and at 25, half its height: on a
    // width of 320 the shares 0.25 and 0.75 give 80 and 240. Without an image the button is still
    // 44 by 44 and can be tapped. The action is a member function, called only while the page
    // still exists.
    auto place = [&](const char* normal, const char* pressed, double share, void (NoteDetailView::*action)()) {
        auto image = noteDetailStyled(normal);
        auto button = pf::ui::make<pf::ui::Button>(Rect{0, 0, image ? image->size().width : 44, image ? image->size().height : 44});
        button->setBackgroundImage(image);
        button->setBackgroundImage(noteDetailStyled(pressed), pf::ui::ControlStateHighlighted);
        button->setBackgroundImage(noteDetailStyled(pressed), pf::ui::ControlStateSelected);
        button->setCenter({width * share, 25});
        std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
        button->addTarget(
            this,
            [this, weak, action](pf::ui::Control&, pf::ui::ControlEvent) {
                if (weak.lock()) (this->*action)();
            },
            pf::ui::ControlEventTouchUpInside);
        bottomBar->addSubview(button);
        return button;
    };
    editButton = place("note-detail-EditNormal", "note-detail-EditPress", 0.25, &NoteDetailView::editNote);
    deleteButton = place("note-detail-deleteNormal", "note-detail-deletePress", 0.75, &NoteDetailView::deleteNote);
}

void NoteDetailView::loadBody() {
    const std::string text = contentLabelText.value_or("");
    // Counts UTF-16 units, not bytes: a text of two common Chinese characters logs 2, though it
    // takes 6 bytes in UTF-8.
    ZTLOG("note body: %d characters", static_cast<int>(pf::utf16Length(text)));
    bodyWebView->loadHTMLString(qa::noteDetailPage(contentLabelText));
}

void NoteDetailView::webViewDidFinishLoad(pf::ui::WebView* webView) {
    Rect frame = webView->frame();
    // Short notes get their own height, longer ones are cut off above the bottom bar and scroll
    // inside the view. With a content area of 504 the limit is 394, so a page starting at 53.5
    // ends at 447.5, before the bar at 454.
    frame.size.height = std::min(webView->contentHeight(), contentView->frame().size.height - 110);
    webView->setFrame(frame);
}

bool NoteDetailView::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                       const pf::ui::WebRequest& request,
                                                                       pf::ui::WebViewNavigationType type) {
    // The second argument is true for each navigation type but Other, so the check can tell a
    // tapped link from a load the page started itself.
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}

void NoteDetailView::editNote() {
    auto editor = pf::fw::makeBoard<NoteEditView>();
    editor->courseId = courseId;
    editor->noteId = noteId;
    // Takes contentLabelText, which refreData keeps up to date, so a second edit starts from the
    // changed text and not from the one the page opened with.
    editor->contentText = contentLabelText;
    presentViewController(editor, true);
}

// A notification without a text under "noteContent" keeps the old body and still reloads it. The
// time becomes a fixed wording, not one worked out from a clock.
void NoteDetailView::refreData(const pf::Notification& notification) {
    if (const pf::Value* text = notification.userInfo.get("noteContent"); text && text->isText())
        contentLabelText = *text->text();
    loadBody();
    timeLabel->setText("1分钟前");
}

void NoteDetailView::deleteNote() {
    auto sheet = pf::ui::make<BaseActionSheet>(
        std::string("确定删除这条笔记吗"),
        std::shared_ptr<pf::ui::ActionSheetDelegate>(shared_from_this(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::string("删除"));
    sheet->showInView(*view());
}

void NoteDetailView::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    if (index != 0) return;
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    // The delayed call holds the page weakly, so waiting does not keep it alive. noteId is read
    // when the delay ends, not at the tap.
    pf::RunLoop::main().schedule(kDeleteDelay, [this, weak] {
        if (weak.lock()) deleteAction();
    });
}

void NoteDetailView::deleteAction() { deleteData->deleteData(noteId); }

void NoteDetailView::ApiRoutine(::ApiRoutine& routine) {
    if (!deleteData || routine.resClassName != deleteData->entityClassLevel1) return;
    if (routine.state() == MessageState::Succeeded) {
        // CourseNoteView listens for this notification and asks for its first page again, so the
        // deleted note leaves the list behind this page.
        pf::NotificationCenter::defaultCenter().post(AddNoteView::kNoteListNeedToUpdate);
        presentSuccessTips(kDeleted);
        backToNoteList();
    } else if (routine.state() == MessageState::Failed && !PubFunction::isConnectNetWork()) {
        presentFailureTips("网络不给力，请稍后重试");
    }
}

void NoteDetailView::defaultMsgCenter(int command) {
    // Command 1 goes through backToNoteList so that the subscriptions end before the pop; other
    // commands are left to the base class.
    if (command == 1) return backToNoteList();
    BaseViewController::defaultMsgCenter(command);
}

void NoteDetailView::stopObserving() {
    // The model was given the Responder base of this object, whose address may differ from this
    // under multiple inheritance, so removal names the same base. The model is null if the view
    // never loaded.
    if (deleteData) deleteData->removeObserver(static_cast<pf::fw::Responder*>(this));
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// Observing ends before the pop, so neither a changed note nor a late delete answer is handled
// during the transition. Without a navigation controller only the observing ends.
void NoteDetailView::backToNoteList() {
    stopObserving();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
