/*
 * Runs a keyword search and lists its courses through the base class. CreateViews builds the
 * search bar, the result table with its empty view, and the history list over it; LoadData makes
 * the model, and FreeData drops it. A keyword comes from the bar's search button or from a history
 * row, goes through search() to the model, and the answer returns to onPrjApiRoutine. Because bar,
 * history and model come into being at different moments, the callbacks that can run early check
 * for what they use.
 */
#include "app/course/view/search/CourseSearchViewController.h"

#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/util/StyledImage.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

CourseSearchViewController::CourseSearchViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// Strips white space at both ends and keeps it inside. For " java " first is 1 and the last kept
// index is 4, so 4 characters are taken; text of white space alone gives "".
std::string CourseSearchViewController::trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void CourseSearchViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    CourseRowsScreen::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    if (signal == pf::fw::ScreenSignal::LoadData)
        courseListModel = ZTDataModel::modelWithObserver<CourseListModel>(responderRef().lock());
    if (signal == pf::fw::ScreenSignal::FreeData) dropRequest();
}

void CourseSearchViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setBackgroundViewStyle(1);
    navigationView()->setTitle(std::string(), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    buildSearchBar();

    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    const auto bounds = view()->bounds();
    const Rect area(0, top, bounds.size.width, bounds.size.height - top);
    courseTableView = pf::ui::make<QLTableView>(area);
    auto self = std::dynamic_pointer_cast<CourseSearchViewController>(shared_from_this());
    courseTableView->setDataSource(std::weak_ptr<pf::ui::TableViewDataSource>(self));
    courseTableView->setDelegate(std::weak_ptr<pf::ui::TableViewDelegate>(self));
    courseTableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    view()->addSubview(courseTableView);
    setRefreshTableView(courseTableView);

    // Laid out in the table's own bounds and added to the table, so it starts at the table's top
    // and moves with its content.
    courseEmptyView = pf::ui::make<EmptyView>(courseTableView->bounds());
    courseEmptyView->setEmptyImg(std::string("rurividu_nullList"), std::string(kNoResultText), std::nullopt);
    courseEmptyView->textLab()->setFont(pf::ui::Font::systemFont(15));
    courseEmptyView->textLab()->textColor = pf::ui::Color::hex(0x555555);
    courseEmptyView->setHidden(true);
    courseTableView->addSubview(courseEmptyView);

    // Added after the table and over the same area, so the history covers the results whenever it
    // is shown.
    searchHistoryList = SearchHistoryTable::initWithFrame(area);
    searchHistoryList->setSearchDele(self);
    // No keyword is passed here; searchBarSearchButtonClicked passes the searched one under the
    // same key.
    searchHistoryList->fillSearchHistory(std::nullopt, kHistoryKey);
    searchHistoryList->setHidden(true);
    view()->addSubview(searchHistoryList);
}

void CourseSearchViewController::buildSearchBar() {
    const auto& back = *navigationView()->m_leftBtn();
    const Rect button = back.frame();
    // The bar runs from the back button's right edge to 15 points short of the right side: a
    // button ending at 60 in a 320-point bar leaves a width of 245. Its y of 0 is provisional, as
    // the next step centres it on the button.
    const double x = button.origin.x + button.size.width;
    searchBar = pf::ui::make<pf::ui::SearchBar>(Rect(x, 0, navigationView()->bounds().size.width - 15 - x, 28));
    searchBar->setCenter({searchBar->center().x, back.center().y});
    searchBar->setBackgroundColor(pf::ui::Color::clear());
    searchBar->setPlaceholder("请输入关键字");
    const auto tint = pf::ui::Color::patternImage(styledBundleImage(std::string("nav_bg_blue")));
    searchBar->tintColor = tint;
    searchBar->barTintColor = tint;
    searchBar->translucent = false;
    searchBar->setDelegate(std::dynamic_pointer_cast<CourseSearchViewController>(shared_from_this()));
    searchBar->showsScopeBar = true;
    navigationView()->addSubview(searchBar);
    searchBar->becomeFirstResponder();
}

void CourseSearchViewController::closeKeyboard() { pf::ui::endEditing(*view()); }

// The field takes the focus as the screen is built, before the history exists: the history waits
// for the learner's next edit.
void CourseSearchViewController::searchBarTextDidBeginEditing(pf::ui::SearchBar*) {
    if (searchHistoryList) searchHistoryList->setSearchHistoryHidden();
}

void CourseSearchViewController::searchBarTextDidEndEditing(pf::ui::SearchBar*) {
    if (searchHistoryList) searchHistoryList->setHidden(true);
}

void CourseSearchViewController::searchBarCancelButtonClicked(pf::ui::SearchBar*) {
    if (searchHistoryList) searchHistoryList->setHidden(true);
}

void CourseSearchViewController::searchBarSearchButtonClicked(pf::ui::SearchBar*) {
    // Comes before the keyword check, so the keyboard is also gone when the alert about an empty
    // keyword shows.
    closeKeyboard();
    const std::string keyword = trimmed(searchBar->text());
    if (keyword.empty()) {
        auto alert = pf::ui::make<ZTUIAlertView>(std::string("提示"), std::string("关键字不能为空!"), alertDelegate(),
                                                 std::string("确定"), std::vector<std::optional<std::string>>{});
        alert->show();
        return;
    }
    // The courses shown stay listed, each opening its page, until the new search answers: a
    // failed one leaves them as they were.
    auto shown = courseListModel ? courseListModel->courseArray : std::vector<std::shared_ptr<CourseListEntity>>{};
    // The courses and their total are taken before dropRequest, which lets go of the model that
    // holds them.
    const std::int64_t shownTotal = courseListModel ? courseListModel->totalCount : 0;
    dropRequest();
    // Each typed search gets a model of its own. A late answer to the previous keyword then fails
    // the isSelfApi test and cannot replace the new results.
    courseListModel = ZTDataModel::modelWithObserver<CourseListModel>(responderRef().lock());
    courseListModel->courseArray = std::move(shown);
    // The total travels with the courses it was counted for, so the new model starts with a
    // matching pair.
    courseListModel->totalCount = shownTotal;
    search(keyword);
    searchHistoryList->fillSearchHistory(keyword, kHistoryKey);
    searchHistoryList->setHidden(true);
}

void CourseSearchViewController::search(const std::string& keyword) {
    // Does nothing before LoadData has made the model or after FreeData has dropped it.
    if (courseListModel) courseListModel->getCourseListWithCourseTypeId(typeId, keyword, 0, CourseListModel::kRowsPerPage);
}

// A keyword picked from the history is searched as it stands, on the model already in place,
// without the trimming and the empty check that a typed one goes through.
void CourseSearchViewController::didSelectRow(const std::string& keyword) {
    searchBar->setText(keyword);
    searchHistoryList->setHidden(true);
    search(keyword);
}

void CourseSearchViewController::clearHistory() {
    searchBar->setText("");
    // The courses go before the reload, so the table finds no sections and draws itself empty.
    if (courseListModel) courseListModel->courseArray.clear();
    courseTableView->reloadData();
    searchHistoryList->setHidden(true);
    closeKeyboard();
}

void CourseSearchViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Lets through only the current model's routines, so those of a replaced model change nothing.
    if (!courseListModel || !courseListModel->isSelfApi(routine)) return;
    if (routine.state() == State::Sending) {
        // Scrolling stops while a request is being sent. Any other state of the routine turns it
        // on again below, so a failure does not leave the table fixed.
        courseTableView->scrollEnabled = false;
        // Courses kept from an earlier search stay visible while the new one runs; the loading
        // view appears only when there are none.
        if (courseListModel->courseArray.empty()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    courseTableView->scrollEnabled = true;
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        // Only a successful answer decides on the empty view: it shows for no courses and hides
        // again once some arrive.
        courseEmptyView->setHidden(!courseListModel->courseArray.empty());
        courseTableView->reloadDataThenFinish();
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        // The refresh ends without a reload, so the rows shown before the failed request stay and
        // can still be opened.
        courseTableView->finishReloadingData();
    }
}
