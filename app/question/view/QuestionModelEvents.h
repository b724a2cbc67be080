#pragma once
// The question model's notices ("eventName" with "eventParameter1") that the exercise and the exam
// screens show the same way on their question page.
#include <string_view>

#include "platform/foundation/Value.h"

class QLQuestionModel;
class QLQuestionScrollView;

// Shows one notice on the page; answers false for a notice that is not one of those shared ones.
bool showQuestionModelEvent(QLQuestionScrollView& page, QLQuestionModel& model, std::string_view name,
                            const pf::Value* first);
