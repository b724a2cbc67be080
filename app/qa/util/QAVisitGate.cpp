/*
 * Keeps one process-wide visitor flag and builds the sign-in prompt, whose buttons are left to the
 * delegate given.
 */
#include "app/qa/util/QAVisitGate.h"

#include <optional>
#include <string>
#include <vector>

#include "app/screen/controller/ZTUIAlertView.h"

namespace qa {
namespace {
// Starts as false, so isVisitor() answers no until setVisitorForTests changes it.
bool gVisitor = false;
}

bool isVisitor() { return gVisitor; }

void setVisitorForTests(bool visitor) { gVisitor = visitor; }

void showVisitorPrompt(const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate) {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("登录提示"), std::string("您需要登录才能使用"), delegate,
                                             std::string("取 消"), std::vector<std::optional<std::string>>{"登 录"});
    alert->setTag(9999);
    alert->show();
}

}  // namespace qa
