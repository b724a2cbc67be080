#pragma once
// The courses of one course type, ten a page, with pull-down refresh: pushed by the learning
// centre for a type, or embedded as a page of another screen (`initWithFrame:`, then
// `isFromLearningCenter` and `navCtrl`), where it has no bar and opens courses on the host's
// stack. The courses stored for the type and account show at once, then the server's answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/course/model/CourseListModels.h"
#include "app/course/model/CourseRecords.h"
#include "app/course/view/list/CourseRowsScreen.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/NavigationController.h"

class PrjApiRoutine;

class CourseListViewController : public CourseRowsScreen {
public:
    static constexpr const char* kEmptyText = "暂无课程信息,点击重新加载";
    static constexpr const char* kNoCourseText = "暂无课程";

    explicit CourseListViewController(pf::ui::Rect frame = {});
    std::string className() const override { return "CourseListViewController"; }

    std::shared_ptr<CourseTypeEntity> courseTypeEntity;
    std::optional<std::string> typeTitle;
    bool isFromLearningCenter = false;
    std::weak_ptr<pf::ui::NavigationController> navCtrl;
    pf::ui::Rect rect;
    std::shared_ptr<QLTableView> courseTypeTableView;

    void setCourseTypeEntity(std::shared_ptr<CourseTypeEntity> type) { courseTypeEntity = std::move(type); }
    void setTypeTitle(std::optional<std::string> title) { typeTitle = std::move(title); }
    void setIsFromLearningCenter(bool embedded) { isFromLearningCenter = embedded; }
    void setNavCtrl(const std::shared_ptr<pf::ui::NavigationController>& navigation) { navCtrl = navigation; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void emptyViewTap();

    // Paging
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Header() const override { return true; }

protected:
    // Embedded, the host's stack.
    std::shared_ptr<pf::ui::NavigationController> courseNavigation() override;

private:
    void createViews();
    void buildOverlays(const pf::ui::Rect& area);
    void showCachedCourses();
    void requestFirstPage();
    std::int64_t typeNumber() const;
};
