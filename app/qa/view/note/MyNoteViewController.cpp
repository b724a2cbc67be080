/*
 * Hosts a CourseNoteView without giving it a course id and acts as its delegate. On the
 * CreateViews signal it builds the list, becomes its delegate and only then loads the rows. Edit
 * taps come back here and open the edit screen through navCtrl, while deleting stays with the list
 * and reaches this class only so that a visitor gets the prompt.
 */
#include "app/qa/view/note/MyNoteViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/service/log/ZtLogPrint.h"

std::shared_ptr<MyNoteViewController> MyNoteViewController::initWithFrame(pf::ui::Rect frame) {
    return pf::fw::makeBoard<MyNoteViewController>(frame);
}

void MyNoteViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void MyNoteViewController::createViews() {
    view()->setFrame(rect);
    navigationView()->setHidden(true);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    // The list is placed in the page's own view, so its origin is 0,0 even when rect starts
    // elsewhere.
    noteView = CourseNoteView::initWithFrame({0, 0, rect.size.width, rect.size.height});
    noteView->delegate =
        std::shared_ptr<CourseNoteViewDelegate>(shared_from_this(), static_cast<CourseNoteViewDelegate*>(this));
    noteView->recordButton->setHidden(true);
    view()->addSubview(noteView);
    noteView->loadData();
}

// The page has no handler for the prompt (its sign-in button only closes it), and the page is not
// in the controller tree that presents alerts, so the prompt goes without a delegate.
void MyNoteViewController::editNote(pf::ui::Button& button) {
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(nullptr);
    ZTLOG("tag:%d", button.tag);
    const auto& rows = noteView->noteList->contentArray;
    // The tag serves as an index, so one that does not fit the present rows ends the tap without
    // an editor.
    if (button.tag < 0 || static_cast<std::size_t>(button.tag) >= rows.size()) return;
    const auto& record = rows[static_cast<std::size_t>(button.tag)];
    auto row = CourseNoteView::enclosingRow(button);
    auto editor = pf::fw::makeBoard<NoteEditView>();
    editor->courseId = record->CourseId ? std::optional<std::string>(std::to_string(*record->CourseId)) : std::nullopt;
    // The row around the button supplies the id and text; the record at the tag stands in only
    // when no row is found.
    editor->noteId = row ? row->noteId : record->Id;
    editor->contentText = row ? row->note : record->Content;
    if (auto navigation = navCtrl.lock()) navigation->presentViewController(editor, true);
}

void MyNoteViewController::deleteNote() {
    if (VisitConfig::sharedInstance().isVisit()) VisitConfig::sharedInstance().showAlertView(nullptr);
}
