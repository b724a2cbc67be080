#pragma once
// Visitor mode as the note and question screens see it: whether the user browses as a visitor,
// and the sign-in prompt ("登录提示" / "您需要登录才能使用", "取 消" and "登 录", tag 9999) shown
// instead of member-only actions. The one place these screens reach the shell's visitor state.
#include <memory>

namespace pf::ui {
class AlertViewDelegate;
}

namespace qa {

bool isVisitor();
void showVisitorPrompt(const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate);
// Sets the visitor flag that isVisitor answers (tests and the development entry).
void setVisitorForTests(bool visitor);

}  // namespace qa
