#pragma once
// "离开": asked when a learner leaves an exercise or an exam with some questions answered, saying
// how many are done and how many are left; the answer goes to the delegate under `tag`.
#include <cstdint>
#include <memory>

#include "platform/ui/AlertView.h"

void showLeaveAlert(std::int64_t answered, std::int64_t questions, std::shared_ptr<pf::ui::AlertViewDelegate> delegate,
                    int tag);
