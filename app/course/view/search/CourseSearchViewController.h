#pragma once
// Course search within the learning centre's first-level type: the keyword field in the blue
// bar, the recent searches while typing ("SearchCourseList"), and the matching courses page by
// page below. Only the answers of the newest search reach the list: a search replaces the request.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/course/model/CourseListModels.h"
#include "app/course/view/search/SearchHistoryTable.h"
#include "app/course/view/list/CourseRowsScreen.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/SearchBar.h"

class PrjApiRoutine;

class CourseSearchViewController : public CourseRowsScreen,
                                   public pf::ui::SearchBarDelegate,
                                   public SearchHistoryTableDelegate {
public:
    static constexpr const char* kHistoryKey = "SearchCourseList";
    static constexpr const char* kNoResultText = "搜索无结果， 换个关键字试试";

    CourseSearchViewController();
    std::string className() const override { return "CourseSearchViewController"; }

    std::optional<std::int64_t> typeId;
    std::shared_ptr<pf::ui::SearchBar> searchBar;
    std::shared_ptr<SearchHistoryTable> searchHistoryList;
    std::shared_ptr<QLTableView> courseTableView;
    std::shared_ptr<EmptyView> courseEmptyView;

    void setTypeId(std::optional<std::int64_t> id) { typeId = id; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void searchBarTextDidBeginEditing(pf::ui::SearchBar*) override;
    void searchBarTextDidEndEditing(pf::ui::SearchBar*) override;
    void searchBarCancelButtonClicked(pf::ui::SearchBar*) override;
    void searchBarSearchButtonClicked(pf::ui::SearchBar*) override;
    void didSelectRow(const std::string& keyword) override;
    void clearHistory() override;

    // The keyword without white space and line ends at either end.
    static std::string trimmed(const std::string& text);

private:
    void createViews();
    void buildSearchBar();
    void search(const std::string& keyword);
    void closeKeyboard();
};
