#pragma once
// The instructions of an exercise or an exam as an HTML page under the bar, presented modally by
// the answering screens; "关闭" (tag 1) dismisses it. It is made anew for each showing.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/WebView.h"

class ExerciseInstructionViewController : public BaseViewController {
public:
    static constexpr const char* kLayout = "ExerciseInstructionViewController";

    // From its layout, with the instructions and whether an exam presents it.
    static std::shared_ptr<ExerciseInstructionViewController> create(const std::optional<std::string>& exerciseInfo,
                                                                     bool isFromExam);
    std::string className() const override { return "ExerciseInstructionViewController"; }

    pf::ui::Outlet<pf::ui::WebView> webViewExerciseInfo;
    std::optional<std::string> exerciseInfo;
    bool isFromExam = false;
    void setExerciseInfo(const std::optional<std::string>& info) { exerciseInfo = info; }
    void setIsFromExam(bool fromExam) { isFromExam = fromExam; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // 1 dismisses the screen, animated; other tags do nothing.
    void defaultMsgCenter(int command) override;

private:
    void showTitle();
};
