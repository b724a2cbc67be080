/*
 * Builds and shows the question asked before leaving: for 3 answered of 10 it reports 3 done and 7
 * left, and the delegate can tell the reply by the tag set before showing.
 */
#include "app/question/answer/screen/LeaveAlert.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/screen/controller/ZTUIAlertView.h"

void showLeaveAlert(std::int64_t answered, std::int64_t questions, std::shared_ptr<pf::ui::AlertViewDelegate> delegate,
                    int tag) {
    // Never below 0, so 7 answered of 5 questions gives 0 left.
    const auto left = std::max<std::int64_t>(0, questions - answered);
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("离开"),
                                             "已完成" + std::to_string(answered) + "题，还有" + std::to_string(left) +
                                                 "题未做\n离开后下次可继续作答",
                                             std::move(delegate), std::string("取 消"),
                                             std::vector<std::optional<std::string>>{std::string("确 定")});
    alert->setTag(tag);
    alert->show();
}
