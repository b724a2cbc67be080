#pragma once
// The ground of the course page's document, exercise and download tests: course 7 with one
// chapter (21) holding a PDF (71), an image group (72), a three-screen document (73), an html page
// (74), an exercise of five questions (81) and two videos (5, 6); the page open on its catalogue;
// scripted transfers in place of libcurl so download tasks start without a network.
#include <algorithm>
#include <memory>
#include <string>

#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/question/QuestionDataCenterManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/framework/TipCenter.h"
#include "platform/net/FakeDownloads.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/course/CourseTestSupport.h"

namespace course_test {

inline Value resourceCatalogue() {
    return Value::list({Value::object({{"CatalogId", 21},
                                       {"Title", "一"},
                                       {"Resources", Value::list({resource(71, 2, "讲义", 1, 0, 1),
                                                                  resource(72, 2, "图集", 1, 0, 1),
                                                                  resource(73, 2, "三屏", 1, 0, 1),
                                                                  resource(74, 2, "网页", 1, 0, 1),
                                                                  resource(81, 4, "练习", 0, 5, 1),
                                                                  resource(5, 1, "视频五", 30, 0, 1),
                                                                  resource(6, 1, "视频六", 30, 0, 1)})}})});
}

// A document's address record of one file kind on one host.
inline Value documentRecord(const char* host, Value file) {
    return Value::object({{"Hosts", Value::list({host})}, {"Files", Value::list({std::move(file)})},
                          {"SourceFileName", "文件"}});
}

inline Value file(const char* type, const char* urls) { return Value::object({{"Type", type}, {"Urls", urls}}); }

class CourseResourceFixture : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        pf::net::FakeDownloads::install(fake);
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
        pf::NotificationCenter::defaultCenter().clearRecorded();
        pf::fw::TipCenter::shared().clearRecords();
        QuestionDataCenterManager::resetForTests();
        answerCourse(resourceCatalogue(), Value::list({}));
    }
    void TearDown() override {
        if (page) page->stopIdleTimer();
        nav.reset();
        page.reset();
        resetDownloads();
        QuestionDataCenterManager::resetForTests();
        pf::net::FakeDownloads::install(nullptr);
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        CourseFixture::TearDown();
    }
    void open() {
        auto record = std::make_shared<CourseListEntity>();
        record->CourseId = 7;
        record->CourseTitle = "安全生产";
        page = pf::fw::makeBoard<CourseMainViewController>();
        page->setEntity(record);
        nav = std::make_shared<pf::ui::NavigationController>(page);
        window->setRootViewController(nav);
        settle(0.5);
        page->qlSegmentSelectBtn(CourseMainViewController::kCatalogue);
        settle(0.5);
    }
    static Value dict(const char* title, double size = 0) {
        return Value::object({{"Title", title}, {"CatalogId", 21}, {"CatalogTitle", "一"}, {"Size", size}});
    }
    static QLDownloadManage& manager() { return QLDownloadManage::sharedInstance(); }
    static std::shared_ptr<QLDownloadInfo> task(std::int64_t id) {
        return manager().getDownloadInfo_KeyWithUerId(std::to_string(id));
    }
    // A task of the learner in the given state, as the manager keeps it.
    static std::shared_ptr<QLDownloadInfo> placeTask(std::int64_t id, std::int64_t status, const std::string& path = {}) {
        auto info = std::make_shared<QLDownloadInfo>();
        info->key = QLDownloadManage::userKey(std::to_string(id));
        info->status = status;
        info->localPath = path;
        info->script2 = "讲义";
        if (status == 2) manager().m_finishArr.push_back(info);
        else manager().m_downloadArr.push_back(info);
        return info;
    }
    // The transfer of the resource's task ends as the manager would end it.
    static void finishTask(std::int64_t id, std::int64_t status, const std::string& path) {
        auto info = task(id);
        ASSERT_TRUE(info);
        auto& running = manager().m_curDownloadArr;
        running.erase(std::remove(running.begin(), running.end(), info), running.end());
        info->status = status;
        info->localPath = path;
        if (status == 2) {
            auto& open = manager().m_downloadArr;
            open.erase(std::remove(open.begin(), open.end(), info), open.end());
            manager().m_finishArr.push_back(info);
        }
        manager().postDownloadArrayChangeNotification();
        settle(0.05);
    }
    std::string top() const { return nav->topViewController() ? nav->topViewController()->className() : ""; }
    // A message tip of the tip centre, or a failure toast over a screen of the window.
    bool tipped(const std::string& text) const {
        for (const auto& tip : pf::fw::TipCenter::shared().records())
            if (tip.text == text) return true;
        return !pf::ui::findViewsByText(*window, text, pf::ui::Visibility::Any).empty();
    }
    // Tasks are stored: what a case leaves must not reach the next one.
    static void resetDownloads() {
        std::vector<std::string> keys;
        for (const auto* list : {&manager().m_downloadArr, &manager().m_finishArr})
            for (const auto& info : *list) keys.push_back(info->key);
        for (const auto& key : keys) manager().deleteDownloadTask_Key(key);
        QLDownloadManage::resetForTests();
    }
    std::size_t sent(const std::string& tail) const { return stub->count(path(tail)); }

    std::shared_ptr<pf::net::FakeDownloads> fake = std::make_shared<pf::net::FakeDownloads>();
    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace course_test
