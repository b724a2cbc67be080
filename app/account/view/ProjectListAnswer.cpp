/*
 * Turns the current state of the project list request into a yes or no, removing the loading tip
 * only once the request has ended.
 */
#include "app/account/view/ProjectListAnswer.h"

#include "app/screen/controller/BaseViewController.h"
#include "app/service/request/ZTApiRoutine.h"

bool projectListArrived(BaseViewController& screen, const PrjApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        screen.dismissTips();
        screen.presentFailureTips("获取项目列表失败");
        return false;
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return false;
    screen.dismissTips();
    return true;
}
