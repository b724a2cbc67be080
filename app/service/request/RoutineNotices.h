#pragma once
// The tips and alerts that the request routines show themselves. Routines have no screen, so tips
// go to the framework's tip views on the application window and alerts are system alerts.
#include <string>

void showRoutineFailureTip(const std::string& text);
void showRoutineMessageTip(const std::string& text);
void showRoutineAlert(const std::string& title, const std::string& message, const std::string& button);
