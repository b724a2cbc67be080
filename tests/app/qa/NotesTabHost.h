#pragma once
// A screen that hosts the note list as the course page's notes tab does, standing in for the
// course page: the list fills its view under the bar, add opens the note editor and edit opens
// the note edit screen with the course id and the row's note, both presented animated.
#include <memory>
#include <string>
#include <vector>

#include "app/account/view/VisitConfig.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/note/CourseNoteView.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/screen/controller/BaseViewController.h"

namespace qa_test {

class NotesTabHost : public BaseViewController, public CourseNoteViewDelegate {
public:
    explicit NotesTabHost(std::string course) : course_(std::move(course)) {}
    std::string className() const override { return "NotesTabHost"; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        list = CourseNoteView::initWithFrame({0, 64, 320, 504});
        list->courseId = course_;
        list->delegate = std::shared_ptr<CourseNoteViewDelegate>(shared_from_this(), static_cast<CourseNoteViewDelegate*>(this));
        view()->addSubview(list);
        list->loadData();
    }
    void recordNote() override {
        calls.push_back("recordNote");
        if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
        auto editor = pf::fw::makeBoard<AddNoteView>();
        editor->courseId = course_;
        editor->catalogId = 11;
        presentViewController(editor, true);
    }
    void editNote(pf::ui::Button& button) override {
        calls.push_back("editNote:" + std::to_string(button.tag));
        if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
        auto row = CourseNoteView::enclosingRow(button);
        auto edit = pf::fw::makeBoard<NoteEditView>();
        edit->courseId = course_;
        edit->noteId = row->noteId;
        edit->contentText = row->note;
        presentViewController(edit, true);
    }
    void deleteNote() override {
        calls.push_back("deleteNote");
        if (VisitConfig::sharedInstance().isVisit()) VisitConfig::sharedInstance().showAlertView(alertDelegate());
    }
    void scrollHeaderView(pf::ui::TableView*) override { ++scrolls; }

    std::shared_ptr<CourseNoteView> list;
    std::vector<std::string> calls;
    int scrolls = 0;

private:
    std::string course_;
};

}  // namespace qa_test
