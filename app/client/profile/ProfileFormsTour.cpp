/*
 * Drives the personal-data screens with simulated taps on the main run loop and writes a picture
 * of the window at each stop. The stages form a chain: the completion form is pushed first, the
 * pickers and date pickers work on that same form, and the edit form comes after the stack is back
 * at its root. A stage that fails ends the chain, and the result still carries the pictures drawn
 * so far plus the reason. One deadline, fixed at the start, bounds all the waits together.
 */
#include "app/client/profile/ProfileFormsTour.h"

#include <functional>
#include <memory>

#include "app/profile/model/field/PersonalDataModels.h"
#include "app/profile/view/PickerListViewController.h"
#include "app/profile/view/UserInfoAddViewController.h"
#include "app/profile/view/date/DatePickerSheet.h"
#include "app/profile/view/date/LSDatePicker.h"
#include "app/profile/view/form/PersonalInfoEditViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

class ProfileFormsTourGuide {
public:
    // The limit becomes an absolute time on the run loop's clock, so it covers the whole tour and
    // does not start again with each wait.
    ProfileFormsTourGuide(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : window_(window), navigation_(navigation), shots_(std::move(shots)), deadline_(pf::RunLoop::main().now() + limit) {}

    // Short-circuiting keeps a stage from running on a stack that the stage before it did not
    // finish preparing.
    ProfileFormsTourResult run() {
        if (completionForm() && pickers() && datePickers()) editForm();
        return result_;
    }

private:
    // Gives the condition whatever time is left: with a limit of 30 and 22 seconds gone, this wait
    // gets 8. Once nothing is left the condition is not even tested, so the wait fails although it
    // might already hold.
    bool waitFor(const std::string& what, const std::function<bool()>& ready) {
        const double left = deadline_ - pf::RunLoop::main().now();
        if (left > 0 && pf::RunLoop::main().runUntil(ready, left)) return true;
        result_.failure = what + " did not come in time";
        return false;
    }
    // Runs the loop for a fixed time so that pushes and animations can finish. It does not look at
    // the deadline, so a tour can last somewhat longer than its limit.
    static void settle(double seconds = 0.6) { pf::RunLoop::main().runFor(seconds); }
    // An empty answer from the renderer counts as success. Any other answer leaves the name out of
    // the list, and the tour goes on.
    void shot(const std::string& name) {
        settle();
        const std::string file = name + ".png";
        std::filesystem::create_directories(shots_);
        if (pf::render::Renderer::renderToPng(window_, shots_ / file).empty()) result_.shots.push_back(file);
    }
    // Looked up afresh on each call, because choosing a row can put another list on top. Null
    // while some other screen is there; the stack keeps ownership.
    PickerListViewController* picker() const {
        return dynamic_cast<PickerListViewController*>(navigation_.topViewController().get());
    }
    bool tapRow(pf::ui::TableView& table, int row) {
        auto cell = table.cellForRowAtIndexPath({0, row});
        if (!cell) return false;
        pf::ui::tap(*cell);
        settle();
        return true;
    }
    // The list must hold more rows than the index asked for: row 1 needs at least two. The picker
    // is tested first since the condition also runs while no picker is on top.
    bool pickWhenListed(const std::string& what, int row) {
        if (!waitFor(what, [&] { return picker() && picker()->tableView->numberOfRowsInSection(0) > row; })) return false;
        return tapRow(*picker()->tableView, row);
    }
    // A row without a cell or a text field is skipped silently. The cast relies on the class name
    // used in the search.
    void type(int row, const std::string& text) {
        auto cell = form_->tableView->cellForRowAtIndexPath({0, row});
        auto fields = cell ? pf::ui::findViewsByClass(*cell, "TextField") : std::vector<pf::ui::View*>{};
        if (fields.empty()) return;
        pf::ui::tap(*fields.front());
        pf::ui::typeText(*static_cast<pf::ui::TextField*>(fields.front()), text);
    }

    bool completionForm() {
        form_ = pf::fw::makeBoard<UserInfoAddViewController>();
        navigation_.pushViewController(form_, true);
        // More than four rows means indexes 0 to 4 exist, which covers the rows typed into here
        // and row 4, tapped by the next stage.
        if (!waitFor("the form's fields", [&] { return form_->tableView && form_->tableView->numberOfRowsInSection(0) > 4; }))
            return false;
        type(0, "王小明");
        type(1, "13800000001");
        tapRow(*form_->tableView, 2);
        shot("profile-option-list");
        if (!pickWhenListed("the option list", 1)) return false;
        shot("profile-completion-half-filled");
        return true;
    }

    bool pickers() {
        tapRow(*form_->tableView, 4);
        shot("profile-area-provinces");
        if (!pickWhenListed("the provinces", 1)) return false;
        shot("profile-area-cities");
        if (!pickWhenListed("the cities", 0)) return false;
        shot("profile-area-districts");
        if (!pickWhenListed("the districts", 0)) return false;
        tapRow(*form_->tableView, 10);
        if (!waitFor("the top departments", [&] { return picker() && picker()->tableView->numberOfRowsInSection(0) > 0; }))
            return false;
        shot("profile-departments-top");
        if (!pickWhenListed("the top departments", 0)) return false;
        if (!waitFor("a deeper level", [&] { return picker() && picker()->tableView->numberOfRowsInSection(0) > 0; }))
            return false;
        shot("profile-departments-deeper");
        // Goes straight back to the form however many department levels were opened, so the depth
        // of the tree need not be known.
        navigation_.popToViewController(form_.get(), false);
        settle();
        return true;
    }

    bool datePickers() {
        tapRow(*form_->tableView, 3);
        shot("profile-date-sheet");
        pf::ui::AlertCenter::shared().pressButton("确定");
        settle();
        // This picker is shown over the window and not pushed, so it has to be dismissed before
        // the form can be drawn without it.
        auto older = pf::ui::make<LSDatePicker>(pf::Value::object({{"Date", "2014-1-1"}}), form_);
        older->showInView(window_);
        shot("profile-date-picker-older");
        older->dismissWithClickedButtonIndex(0, false);
        shot("profile-completion-filled-more");
        navigation_.popToRootViewControllerAnimated(false);
        settle();
        return true;
    }

    // No observer is given to the model, so the answer is noticed by polling until the entity has
    // fields. The screen receives that entity before it is pushed.
    void editForm() {
        auto values = ZTDataModel::modelWithObserver<UserInfoEditModel>(nullptr);
        values->getUserInfoEdit();
        if (!waitFor("the current values", [&] { return !values->editEntity->fields().empty(); })) return;
        auto edit = pf::fw::makeBoard<PersonalInfoEditViewController>();
        edit->setEntity(values->editEntity);
        navigation_.pushViewController(edit, true);
        shot("profile-edit-form");
        navigation_.popViewControllerAnimated(false);
        settle();
    }

    pf::ui::Window& window_;
    pf::ui::NavigationController& navigation_;
    std::filesystem::path shots_;
    double deadline_;
    // Set by completionForm(). The typing, picker and date stages use it unchecked, so they must
    // come later.
    std::shared_ptr<UserInfoAddViewController> form_;
    ProfileFormsTourResult result_;
};

}  // namespace

ProfileFormsTourResult tourProfileForms(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                        const std::filesystem::path& shots, double limitSeconds) {
    return ProfileFormsTourGuide(window, navigation, shots, limitSeconds).run();
}
