#pragma once
// The my-notes page of the learner's course centre: every note of the learner across courses in
// the note list, without an add button, for changing and deleting. The course centre places the
// page's view in its paging area and presents the edit screen through its own navigation
// controller (`navCtrl`).
#include <memory>
#include <string>

#include "app/qa/view/note/CourseNoteView.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/NavigationController.h"

class MyNoteViewController : public BaseViewController, public CourseNoteViewDelegate {
public:
    explicit MyNoteViewController(pf::ui::Rect frame) : rect(frame) {}
    static std::shared_ptr<MyNoteViewController> initWithFrame(pf::ui::Rect frame);
    std::string className() const override { return "MyNoteViewController"; }

    pf::ui::Rect rect;
    std::weak_ptr<pf::ui::NavigationController> navCtrl;
    std::shared_ptr<CourseNoteView> noteView;

    void editNote(pf::ui::Button& button) override;
    void deleteNote() override;
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

private:
    void createViews();
};
