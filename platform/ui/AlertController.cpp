/*
 * Presents an alert or sheet modally and keeps it listed with AlertCenter while it is up. The
 * first appearance builds the box, and appearing lists the controller. A press looks up the action
 * by index, withdraws the controller and then runs the handler. listed_ ties these together: it
 * lets presses through, and it keeps a disappearance from being reported again after a withdrawal.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/TextField.h"

namespace pf::ui {

namespace {
constexpr double kAlertWidth = 270;
}  // namespace

AlertController::AlertController(std::optional<std::string> t, std::optional<std::string> m, AlertControllerStyle style)
    : title(std::move(t)), message(std::move(m)), style_(style) {
    modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    modalTransitionStyle = ModalTransitionStyle::CrossDissolve;
}

void AlertController::addAction(AlertAction action) { actions_.push_back(std::move(action)); }

// The field's y is a placeholder until buildBox positions it. configure runs before the field is
// stored, so textFields() does not contain it yet at that point.
void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
    auto field = make<TextField>(Rect(16, 0, kAlertWidth - 32, 30));
    if (configure) configure(*field);
    fields_.push_back(field);
}

void AlertController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::black().withAlpha(0.4));
}

// Built as it first appears, as the phone lays its alert out when presented: actions added after
// the view was asked for still get their buttons, and views a caller added to the controller's
// view (a date picker over a title of blank lines) lie in the sheet, whose view that is on the phone.
void AlertController::buildBox() {
    auto root = view();
    // Copied before the box is added, so the box is not among them and moving them later does not
    // disturb the loop.
    const auto added = root->subviews();
    auto screen = root->bounds();
    bool sheet = style_ == AlertControllerStyle::ActionSheet;
    double width = sheet ? screen.width() : kAlertWidth;
    // The height starts at 0 because the layout needs just the width; the real frame follows once
    // the content has been measured.
    auto box = make<View>(Rect(0, 0, width, 0));
    box->setBackgroundColor(Color::white(0.97));
    box->layer().cornerRadius = sheet ? 0 : 12;
    double h = layoutAlertContent(*box, 0, title, message, buttonTitles(), [this](int i) { pressButtonAtIndex(i); },
                                  !sheet);
    double y = h;
    for (auto& field : fields_) {
        field->setFrame(Rect(16, y, width - 32, 30));
        box->addSubview(field);
        y += 38;
    }
    // A sheet rests on the bottom edge and an alert is centred: with content 164 high on a screen
    // of 480, the sheet starts at y 316 and the alert at 158.
    double boxY = sheet ? screen.height() - y : (screen.height() - y) / 2;
    box->setFrame(Rect((screen.width() - width) / 2, boxY, width, y));
    root->addSubview(box);
    for (const auto& view : added) box->addSubview(view);
}

void AlertController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The box is built once, so actions and fields added after the first appearance get no place
    // in it.
    if (!built_) {
        built_ = true;
        buildBox();
    }
    // Appearing again while still listed must not add a second entry to the list and the history.
    if (listed_) return;
    listed_ = true;
    AlertCenter::shared().didShow(std::static_pointer_cast<AlertController>(shared_from_this()));
}

void AlertController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    if (!listed_) return;
    listed_ = false;
    AlertCenter::shared().didDismiss(this);
}

std::vector<std::string> AlertController::buttonTitles() const {
    std::vector<std::string> titles;
    for (auto& a : actions_) titles.push_back(a.title);
    return titles;
}

std::vector<AlertActionStyle> AlertController::buttonStyles() const {
    std::vector<AlertActionStyle> styles;
    for (auto& a : actions_) styles.push_back(a.style);
    return styles;
}

const View* AlertController::alertHost() const {
    auto* presenter = presentingViewController();
    return presenter ? presenter->viewIfLoaded().get() : nullptr;
}

bool AlertController::pressButtonAtIndex(int index) {
    if (!listed_ || index < 0 || index >= static_cast<int>(actions_.size())) return false;
    const auto& action = actions_[static_cast<std::size_t>(index)];
    if (!action.enabled) return false;
    // action refers into this object's own vector, so the controller has to outlive the dismissal
    // for the handler to be run.
    auto keep = shared_from_this();
    // Being unlisted before the handler runs, the controller refuses a second press made from
    // inside it.
    withdraw();
    if (action.handler) action.handler(action);
    return true;
}

// The first action of Cancel style counts; if it is disabled, the tap does nothing and the answer
// is false.
bool AlertController::tapOutside() {
    if (style_ != AlertControllerStyle::ActionSheet) return false;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].style == AlertActionStyle::Cancel) return pressButtonAtIndex(static_cast<int>(i));
    return false;
}

void AlertController::withdraw() {
    auto keep = shared_from_this();
    // Cleared before dismissing, so the viewDidDisappear that follows does not report the
    // dismissal once more.
    listed_ = false;
    AlertCenter::shared().didDismiss(this);
    if (presentingViewController()) dismissViewControllerAnimated(false);
}

}  // namespace pf::ui
