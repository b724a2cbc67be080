/*
 * Shows an HTML text under a titled bar. The factory stores the text and the exam flag on a new
 * screen, the registered layout puts the web view into its outlet, and the screen signals then use
 * both: LoadData fills the page and WillAppear picks the title.
 */
#include "app/question/view/ExerciseInstructionViewController.h"

#include "platform/ui/LayoutRegistry.h"

namespace {

// The page fills the screen under the bar.
void buildInstructionLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const double top = navigationBarHeight();
    const auto size = root->bounds().size;
    // Starts where the bar ends and takes what is left: with a bar of 64 on a screen 667 high, the
    // page is 603 high.
    auto page = load.make<pf::ui::WebView>(pf::ui::Rect(0, top, size.width, size.height - top));
    page->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    page->setBackgroundColor(pf::ui::Color::clear());
    root->addSubview(page);
    // The outlet is filled only when the load has an owner of this class, so LoadData tests it
    // before use.
    if (auto* owner = load.owner<ExerciseInstructionViewController>()) owner->webViewExerciseInfo = page;
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(ExerciseInstructionViewController::kLayout, buildInstructionLayout);

}  // namespace

std::shared_ptr<ExerciseInstructionViewController> ExerciseInstructionViewController::create(
    const std::optional<std::string>& exerciseInfo, bool isFromExam) {
    auto screen = pf::fw::makeBoard<ExerciseInstructionViewController>();
    screen->setNibName(std::string(kLayout));
    screen->setExerciseInfo(exerciseInfo);
    screen->setIsFromExam(isFromExam);
    return screen;
}

void ExerciseInstructionViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews:
        view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
        navigationView()->setTitle(std::string("练习说明"), std::nullopt);
        navigationView()->setLeftBtnTitle(std::string("关闭"), std::nullopt, 1);
        break;
    case pf::fw::ScreenSignal::LoadData:
        // Absent instructions load as an empty page.
        if (webViewExerciseInfo) webViewExerciseInfo->loadHTMLString(exerciseInfo.value_or(""));
        break;
    // Replaces the exercise title set in CreateViews, which ignores the exam flag.
    case pf::fw::ScreenSignal::WillAppear: showTitle(); break;
    default: break;
    }
}

void ExerciseInstructionViewController::showTitle() {
    navigationView()->setTitle(std::string(isFromExam ? "考试说明" : "练习说明"), std::nullopt);
}

void ExerciseInstructionViewController::defaultMsgCenter(int command) {
    if (command == 1) dismissViewControllerAnimated(true);
}
