#pragma once
// Visitor mode: a process-wide flag in memory (false at every launch), the sign-in prompt that
// member-only actions show, and the way from any screen back to the sign-in entry screen.
//
// While a visitor browses, the configuration's project is the visitor project; the project it
// replaced is kept here and put back when visitor mode ends, so the entry screen and the
// registration paths go on with the learner's project.
#include <memory>
#include <optional>
#include <string>

namespace pf::ui {
class AlertViewDelegate;
class NavigationController;
}  // namespace pf::ui

class VisitConfig {
public:
    static constexpr int kAlertTag = 9999;

    static VisitConfig& sharedInstance();
    // A fresh process: flag false, nothing replaced (tests only).
    static void resetForTests();

    bool isVisit() const { return isVisit_; }
    // Leaving visitor mode puts back the project the visitor project replaced.
    void setIsVisit(bool visit);
    // Makes the visitor project the configuration's project, remembering the one it replaces.
    void useVisitorProject();

    // "登录提示" / "您需要登录才能使用" with "取 消" and "登 录", tag 9999.
    void showAlertView(const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate) const;
    // The stack becomes the entry screen under the current top screen, which then leaves with the
    // pop transition.
    static void pushLoginViewController(pf::ui::NavigationController* navigation);

private:
    VisitConfig() = default;
    bool isVisit_ = false;
    std::optional<std::string> replacedProjectId_;
};
