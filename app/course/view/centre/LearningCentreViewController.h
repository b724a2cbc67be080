#pragma once
// What the two learning centres share: the search entry bar at the head of the list (scrolled
// out of sight until the list is pulled down), the carousel of recommended courses in the first
// row, the "学习中心" button to the learner's own study centre (not for a visitor), the empty and
// loading views, and the recommendation request. The centres differ in their course types: one
// first-level category as a flat grid, or every category as a group.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/course/model/CourseListModels.h"
#include "app/course/view/wheel/CourseWheelImageView.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/refresh/QLTableView_Delegate.h"

class PrjApiRoutine;

class LearningCentreViewController : public BaseViewController,
                                     public QLTableView_Delegate,
                                     public QLWheelImageViewDelegate {
public:
    static constexpr double kCarouselHeight = 213;
    static constexpr double kSearchHeight = 44;
    static constexpr const char* kEmptyText = "暂无课程信息,点击重新加载";
    static constexpr unsigned kSearchEvent = 3001;

    LearningCentreViewController();

    std::optional<std::int64_t> firstLevelId;
    std::optional<std::string> titleName;
    void setFirstLevelId(std::optional<std::int64_t> id) { firstLevelId = id; }
    void setTitleName(std::optional<std::string> title) { titleName = std::move(title); }

    std::shared_ptr<pf::ui::View> searchView;
    std::shared_ptr<CourseRecommendListModel> recommendListModel;
    std::shared_ptr<CourseWheelImageView> imageView;
    std::shared_ptr<EmptyView> emptyView;
    std::shared_ptr<LoadDataView> wheelLoadingView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // 1 pops the screen; 2 opens the learner's study centre.
    void defaultMsgCenter(int command) override;
    void addmSearchView();
    // 0.4 s later the list scrolls the search bar above the visible area.
    void hiddenSearchBar();
    void searchBtnClick();
    void emptyViewTap();
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void foucusImageView_didSelectItem(QLWheelImageView& view, QLWheelImageItem& item) override;
    static std::shared_ptr<CourseListEntity> courseEntityByRecommed(const CourseRecommendListEntity& recommendation);
    // Two decimals at most, rounded half to even, without trailing zeros ("1.5", "2", "1.25").
    static std::string hoursText(double hours);

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override { requestTypes(); }

protected:
    // The list, for the subclass's grid; made on create-views.
    std::shared_ptr<QLTableView> list;
    // The subclass's own answers, requests and models.
    virtual void createModels() = 0;
    virtual void requestTypes() = 0;
    virtual bool holdsTypes() const = 0;
    virtual bool isTypesApi(const PrjApiRoutine& routine) const = 0;
    virtual void takeTypes() {}
    virtual void requestOnAppear() = 0;
    virtual void dropTypeModel() = 0;
    // Flat grid: a clear list without separators; groups keep the list's own look.
    virtual bool plainList() const = 0;

    // The carousel row's cell: a clear cell holding the current carousel.
    std::shared_ptr<pf::ui::TableViewCell> carouselCell() const;
    void pushScreen(const std::shared_ptr<pf::ui::ViewController>& screen);
    void openCourseList(const std::optional<std::string>& title, std::shared_ptr<CourseTypeEntity> type);

private:
    void createViews();
    void buildBar();
    static void keepDividerOffTheTitle(pf::ui::Button& right);
    void buildList(double top);
    void buildOverlays(double top);
    void recommendationsAnswered(PrjApiRoutine& routine);
    void typesAnswered(PrjApiRoutine& routine);
    void rebuildCarousel();
    void freeData();
};
