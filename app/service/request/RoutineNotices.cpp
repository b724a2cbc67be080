/*
 * Passes ready-made texts straight to the shared tip centre or into a one-button alert.
 */
#include "app/service/request/RoutineNotices.h"

#include <memory>

#include "platform/framework/TipCenter.h"
#include "platform/ui/AlertView.h"

void showRoutineFailureTip(const std::string& text) { pf::fw::TipCenter::shared().presentFailureTips(text); }

void showRoutineMessageTip(const std::string& text) { pf::fw::TipCenter::shared().presentMessageTips(text); }

// The delegate is an empty weak pointer, so no object is called back about the button.
void showRoutineAlert(const std::string& title, const std::string& message, const std::string& button) {
    // The alert centre keeps a shown alert alive until it is dismissed.
    auto alert = std::make_shared<pf::ui::AlertView>(title, message, std::weak_ptr<pf::ui::AlertViewDelegate>{}, button);
    alert->show();
}
