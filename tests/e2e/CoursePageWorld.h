#pragma once
// The loopback world of the course page's screen tests: the sample learner signed in on Wi-Fi,
// the real download manager and question data centre, and the sample course's page opened at the
// root of a navigation stack in the key window. Tearing down closes the page's panel and empties
// the download manager and the data centre.
#include <cstdint>
#include <memory>
#include <string>

#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/question/QuestionDataCenterManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "tests/e2e/CoursePageHost.h"
#include "tests/e2e/QAWindowWorld.h"

namespace tc::test {

class CoursePageWorld : public QAWindowWorld {
protected:
    static constexpr std::int64_t kCourse = 101;

    void SetUp() override {
        QAWindowWorld::SetUp();
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        QuestionDataCenterManager::resetForTests();
        signInAs("learner", "pw");
        pf::net::Reachability::shared().setStatusForTests(2);
    }
    void TearDown() override {
        if (page) page->closeBtnPress();
        pf::RunLoop::main().runFor(0.5);
        nav.reset();
        page.reset();
        pageClosed();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        QLDownloadManage::resetForTests();
        QuestionDataCenterManager::resetForTests();
        QAWindowWorld::TearDown();
    }
    // Called once the page is gone, before the rest of the world is torn down.
    virtual void pageClosed() {}
    // The page of the sample course with its catalogue shown. The page asks for the catalogue and
    // the learner's states again once it is on screen and the rows are reused when those answers
    // come (a touch on a row then ends unanswered), so the page is handed over only after them:
    // once it is on screen and no request has been in the engine for a while. (The first asking is
    // let go with its model; on a loaded machine it can be cancelled before it reaches the server,
    // so the server may have heard the states asked for only once.)
    void open() {
        page = showCoursePage(*window, nav, kCourse, "安全生产入门");
        ASSERT_TRUE(waitFor([&] { return page->tableViewCourseMain->numberOfSections() == 4; })) << "the catalogue shows";
        ASSERT_TRUE(waitFor([&] {
            return nav->topViewController() == page && !nav->isTransitioning() &&
                   !server.receivedAt("/v1/37/101/course/usercataloglist").empty();
        })) << "the page is on screen and has asked for the states";
        ASSERT_TRUE(engineQuietFor(kQuietSeconds)) << "the page's requests end";
    }
    static constexpr double kQuietSeconds = 0.3;
    static std::shared_ptr<QLDownloadInfo> task(std::int64_t id) {
        return QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(id));
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace tc::test
