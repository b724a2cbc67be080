/*
 * Runs the learning centre screen: a search bar, a carousel of recommended courses and a list of
 * course types, fed by two separate requests. createViews builds the views from the top down and
 * then makes the models, whose answers arrive in onPrjApiRoutine and go to recommendationsAnswered
 * or typesAnswered. The types themselves are reached through calls such as createModels,
 * isTypesApi and takeTypes, so the code here decides when they are asked for and shown, not what
 * they are. Taps push further screens, and freeData releases the carousel and the models.
 */
#include "app/course/view/centre/LearningCentreViewController.h"

#include <cmath>

#include "app/account/view/VisitConfig.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/list/CourseListViewController.h"
#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/course/view/search/CourseSearchViewController.h"
#include "app/screen/extension/ViewAction.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// Seconds before hiddenSearchBar scrolls the search bar out of sight.
constexpr double kSearchDelay = 0.4;
// How far the design's 150-point right button would reach past the screen's edge.
constexpr double kRightButtonOverhang = 25;

double screenWidth() { return pf::ui::mainScreenBounds().size.width; }

}  // namespace

LearningCentreViewController::LearningCentreViewController() {
    // Both requests report through this one handler; onPrjApiRoutine sorts them.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void LearningCentreViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base class handles each signal first, so its own views are there when createViews uses
    // them.
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::DidAppear: requestOnAppear(); break;
    case pf::fw::ScreenSignal::DidDisappear:
        // Stops the carousel from turning while the screen is out of sight.
        if (imageView) imageView->isAutoWheel = false;
        break;
    case pf::fw::ScreenSignal::FreeData: freeData(); break;
    default: break;
    }
}

void LearningCentreViewController::createViews() {
    // From system 7.0 on, the view reaches under the 20-point status bar, so content starts at 20
    // + 44 = 64 instead of 44.
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    view()->setBackgroundColor(Color::whiteColor());
    buildBar();
    // Must come before buildList, which takes searchView as the table's header. The overlays
    // follow the list so that they lie on top of it.
    addmSearchView();
    buildList(top);
    buildOverlays(top);
    // Made after the views, because the answers to these models touch the list, the empty view and
    // the loading views.
    recommendListModel = ZTDataModel::modelWithObserver<CourseRecommendListModel>(responderRef().lock());
    recommendListModel->setFirstLevelId(firstLevelId);
    createModels();
}

// The widened button's divider, left at its left edge, would cross the bar's centred title: it
// moves to just before the button's own title instead.
void LearningCentreViewController::keepDividerOffTheTitle(pf::ui::Button& right) {
    const double textWidth = pf::ui::TextMetrics::widthOf(right.currentTitle(), right.titleLabel().font());
    const auto insets = right.titleEdgeInsets;
    // The title is centred in what the insets leave. With a button 125 wide, a left inset of 25
    // and a title of 60, it starts at 25 + (125 - 25 - 60) / 2 = 45; a divider 1 point wide then
    // goes to 45 - 10 - 1 = 34.
    const double textLeft = insets.left + (right.frame().size.width - insets.left - insets.right - textWidth) / 2;
    // The divider is recognised as an image view that starts left of the button's edge. Once it
    // has moved to a positive position, a second call leaves it alone.
    for (const auto& child : right.subviews())
        if (auto* line = dynamic_cast<pf::ui::ImageView*>(child.get()); line && line->frame().origin.x < 0) {
            Rect at = line->frame();
            at.origin.x = textLeft - 10 - at.size.width;
            line->setFrame(at);
        }
}

void LearningCentreViewController::buildBar() {
    // The closing 1 here and 2 below are the command numbers that defaultMsgCenter acts on.
    navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    // A visitor gets no button to the course centre of their own.
    if (!VisitConfig::sharedInstance().isVisit()) {
        navigationView()->setRightBtnTitle(std::string(MyCourseCenterViewController::kTitle), std::nullopt, 2);
        if (const auto& right = navigationView()->m_rightBtn()) {
            // The design's frame, 150 wide from 125 before the right edge, would stand 25 points
            // out of the screen: the button ends at the edge, its title still centred where that
            // frame centres it.
            Rect frame = right->frame();
            // On a screen 320 wide the button starts at 195 and, 125 wide, ends exactly at 320.
            frame.origin.x = screenWidth() - 150 + kRightButtonOverhang;
            frame.size.width = 150 - kRightButtonOverhang;
            right->setFrame(frame);
            // The left inset makes up for the 25 points cut off on the right. On that screen the
            // title is centred between 220 and 320, at 270, just as in a frame from 195 to 345.
            right->setTitleEdgeInsets({0, kRightButtonOverhang, 0, 0});
            keepDividerOffTheTitle(*right);
        }
    }
    navigationView()->setTitle(titleName.value_or(""), std::nullopt);
}

void LearningCentreViewController::addmSearchView() {
    const double width = screenWidth();
    searchView = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kSearchHeight));
    searchView->setBackgroundColor(Color::hex(0xF6F6F6));
    // The field only looks like an input: it is a button that opens the search screen. Its centre
    // is at 8 + 28 / 2 = 22, the height on which the magnifier and the hint are centred too.
    auto field = pf::ui::make<pf::ui::Button>(Rect(9, 8, width - 18, 28));
    field->setBackgroundColor(Color::whiteColor());
    field->layer().cornerRadius = 14;
    field->layer().borderWidth = 0.5;
    field->layer().borderColor = Color::hex(0xDBDBDB);
    // Held weakly, because the screen owns the field through searchView and a shared pointer in
    // its handler would close a cycle.
    std::weak_ptr<LearningCentreViewController> weak =
        std::dynamic_pointer_cast<LearningCentreViewController>(shared_from_this());
    field->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->searchBtnClick();
    }, pf::ui::ControlEventTouchUpInside);
    searchView->addSubview(field);

    auto image = pf::ui::Image::named("theory_search_search");
    // Without the image the size is zero and the hint moves left to 29 + 0 + 10 = 39.
    const auto size = image ? image->size() : pf::ui::Size{};
    auto magnifier = pf::ui::make<pf::ui::ImageView>(Rect(29, 22 - size.height / 2, size.width, size.height));
    magnifier->setImage(image);
    // The magnifier and the hint lie over the field; with their touches off, a tap on them reaches
    // the button below.
    magnifier->userInteractionEnabled = false;
    searchView->addSubview(magnifier);

    auto hint = pf::ui::make<pf::ui::Label>(Rect(magnifier->frame().maxX() + 10, 22 - 14, 200, 28));
    hint->setText("请输入关键字");
    hint->setFont(pf::ui::Font::systemFont(14));
    hint->textColor = Color::hex(0xC7C7C7);
    hint->textAlignment = pf::ui::TextAlignment::Left;
    hint->userInteractionEnabled = false;
    searchView->addSubview(hint);
}

void LearningCentreViewController::buildList(double top) {
    const auto bounds = view()->bounds();
    list = pf::ui::make<QLTableView>(Rect(0, top, screenWidth(), bounds.size.height - top));
    auto self = std::dynamic_pointer_cast<LearningCentreViewController>(shared_from_this());
    list->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(
        self, self, std::shared_ptr<QLTableView_Delegate>(self, static_cast<QLTableView_Delegate*>(self.get())));
    // Refreshing by pulling is on at the top only; nothing further is loaded at the bottom.
    list->setAutoRefreshHeader_footer(true, false);
    // As the table's header the search bar scrolls with the rows, which is what lets
    // hiddenSearchBar move it out of view.
    list->setTableHeaderView(searchView);
    if (plainList()) {
        list->setBackgroundColor(Color::clear());
        list->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    }
    view()->addSubview(list);
    hiddenSearchBar();
}

void LearningCentreViewController::buildOverlays(double top) {
    // The empty view and the general loading view cover the whole list area, while
    // wheelLoadingView covers only the carousel's height, so the rows below stay visible while
    // recommendations load.
    const Rect area(0, top, screenWidth(), view()->bounds().size.height - top);
    emptyView = pf::ui::make<EmptyView>(area);
    emptyView->setEmptyImg(std::string("course_empty"), std::string(kEmptyText), std::nullopt);
    emptyView->textLab()->setFont(pf::ui::Font::systemFont(15));
    emptyView->textLab()->textColor = Color::hex(0x555555);
    emptyView->setHidden(true);
    ViewAction::setTapActionWithBlock(emptyView.get(), [this] { emptyViewTap(); });
    view()->addSubview(emptyView);

    loadingView()->setFrame(area);
    loadingView()->setHidden(true);
    wheelLoadingView = pf::ui::make<LoadDataView>(Rect(0, top, screenWidth(), kCarouselHeight));
    wheelLoadingView->setHidden(true);
    view()->addSubview(wheelLoadingView);
}

// Scrolls the list by the height of the search bar, so that it sits just above the visible area
// and a pull down reveals it. The delayed block holds the screen by a shared pointer, so the
// members it reads still exist when it runs.
void LearningCentreViewController::hiddenSearchBar() {
    auto self = std::dynamic_pointer_cast<LearningCentreViewController>(shared_from_this());
    pf::dispatchAfter(kSearchDelay, [self] {
        if (self->list) self->list->setContentOffset({0, self->searchView->frame().size.height}, true);
    });
}

// Without a navigation controller the screen is simply dropped.
void LearningCentreViewController::pushScreen(const std::shared_ptr<pf::ui::ViewController>& screen) {
    if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

void LearningCentreViewController::defaultMsgCenter(int command) {
    // 1 goes back and 2 opens the learner's own course centre; other commands go on to the base
    // class.
    if (command == 1) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    if (command == 2) {
        UMengAnalysisManager::sharedInstance().analysisEvent(kSearchEvent);
        pushScreen(pf::fw::makeBoard<MyCourseCenterViewController>());
        return;
    }
    BaseViewController::defaultMsgCenter(command);
}

void LearningCentreViewController::searchBtnClick() {
    UMengAnalysisManager::sharedInstance().analysisEvent(kSearchEvent);
    auto search = pf::fw::makeBoard<CourseSearchViewController>();
    // The search is given the same first-level id as the recommendations.
    search->setTypeId(firstLevelId);
    pushScreen(search);
}

// Asks for both parts again, since a failure of either can have brought up the empty view. The
// loading view goes away when typesAnswered gets its result.
void LearningCentreViewController::emptyViewTap() {
    recommendListModel->getRecommendList();
    requestTypes();
    emptyView->setHidden(true);
    loadingView()->setHidden(false);
}

void LearningCentreViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The model is null after freeData, so it is tested before it is asked whether the answer is
    // its own.
    if (recommendListModel && recommendListModel->isSelfApi(routine)) recommendationsAnswered(routine);
    else if (isTypesApi(routine)) typesAnswered(routine);
}

void LearningCentreViewController::recommendationsAnswered(PrjApiRoutine& routine) {
    // Recommendations already held decide how much is shown: with some in hand, a new request
    // shows no loading view and a failure leaves the carousel in place.
    const bool none = recommendListModel->recommendations().empty();
    switch (routine.state()) {
    case State::Sending:
        if (none) wheelLoadingView->setHidden(false);
        break;
    case State::Succeeded:
        wheelLoadingView->setHidden(true);
        emptyView->setHidden(true);
        // Rebuilt before the reload, because carouselCell puts the current imageView into the cell
        // it makes.
        rebuildCarousel();
        list->reloadData();
        break;
    case State::Failed:
        wheelLoadingView->setHidden(true);
        if (none) emptyView->setHidden(false);
        break;
    default: break;
    }
}

void LearningCentreViewController::typesAnswered(PrjApiRoutine& routine) {
    switch (routine.state()) {
    case State::Sending:
        // Types already listed stay visible during a refresh; the loading view is for the first
        // load.
        if (!holdsTypes()) loadingView()->setHidden(false);
        break;
    case State::Succeeded:
        // Ends the pull-to-refresh state. The failed case does it as well, or the list would go on
        // showing a refresh that is over.
        list->finishReloadingData();
        loadingView()->setHidden(true);
        emptyView->setHidden(true);
        // The new types have to be taken over before the reload reads them.
        takeTypes();
        list->reloadData();
        break;
    case State::Failed:
        list->finishReloadingData();
        if (!holdsTypes()) emptyView->setHidden(false);
        loadingView()->setHidden(true);
        break;
    default: break;
    }
}

// Writes hours with at most two decimals and no trailing zeros: 2.0 gives "2", 1.5 gives "1.5" and
// 1.256 gives "1.26".
std::string LearningCentreViewController::hoursText(double hours) {
    const double rounded = std::nearbyint(hours * 100) / 100;
    if (rounded == std::floor(rounded)) return pf::format("%lld", static_cast<long long>(rounded));
    std::string text = pf::format("%.2f", rounded);
    // One removal is enough: a value ending in two zeros is whole and has already returned above.
    if (text.back() == '0') text.pop_back();
    return text;
}

void LearningCentreViewController::rebuildCarousel() {
    QLWheelImageView::Items items;
    const auto recommendations = recommendListModel->recommendations();
    for (std::size_t i = 0; i < recommendations.size(); ++i) {
        const auto& course = *recommendations[i];
        // The last argument, the item's tag, is the position in the recommendations;
        // foucusImageView_didSelectItem uses it to find the course again.
        auto item = std::make_shared<QLWheelImageItem>(
            course.CourseTitle, course.LogoUrl,
            course.CourseHour ? std::optional(hoursText(*course.CourseHour)) : std::nullopt,
            course.StudyCount ? std::optional(std::to_string(*course.StudyCount)) : std::nullopt,
            static_cast<std::int64_t>(i));
        items.push_back(item);
    }
    // The old carousel is stopped and taken out of its cell before the new one replaces it, so
    // that two never turn at once.
    if (imageView) {
        imageView->isAutoWheel = false;
        imageView->removeFromSuperview();
    }
    auto self = std::dynamic_pointer_cast<LearningCentreViewController>(shared_from_this());
    // The carousel gets the screen as a weak delegate, since the screen owns the carousel.
    imageView = CourseWheelImageView::initWithFrame_delegate_focusImageItems(
        Rect(0, 0, screenWidth(), kCarouselHeight), std::weak_ptr<QLWheelImageViewDelegate>(self), std::move(items));
    imageView->setupViews();
}

// Makes a new cell each time but reuses the one imageView, so a reload doesn't build the carousel
// again. Before the first successful answer the cell stays empty.
std::shared_ptr<pf::ui::TableViewCell> LearningCentreViewController::carouselCell() const {
    auto cell = pf::ui::make<pf::ui::TableViewCell>();
    cell->setBackgroundColor(Color::clear());
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    if (imageView) cell->contentView()->addSubview(imageView);
    return cell;
}

// The course page takes a CourseListEntity, so the fields a recommendation shares with it are
// copied over; the rest keep their defaults.
std::shared_ptr<CourseListEntity> LearningCentreViewController::courseEntityByRecommed(
    const CourseRecommendListEntity& recommendation) {
    auto course = std::make_shared<CourseListEntity>();
    course->CourseId = recommendation.CourseId;
    course->CourseTitle = recommendation.CourseTitle;
    course->CourseTypeId = recommendation.CourseTypeId;
    course->CourseTypeName = recommendation.CourseTypeName;
    course->LogoUrl = recommendation.LogoUrl;
    course->CourseHour = recommendation.CourseHour;
    course->StudyCount = recommendation.StudyCount;
    course->Summary = recommendation.Summary;
    return course;
}

void LearningCentreViewController::foucusImageView_didSelectItem(QLWheelImageView&, QLWheelImageItem& item) {
    const auto recommendations = recommendListModel ? recommendListModel->recommendations()
                                                    : std::vector<std::shared_ptr<CourseRecommendListEntity>>{};
    // The recommendations may have changed since the carousel was built, so the tag is checked
    // against the current list; one that no longer fits opens nothing.
    if (item.tag < 0 || item.tag >= static_cast<std::int64_t>(recommendations.size())) return;
    auto page = pf::fw::makeBoard<CourseMainViewController>();
    page->setEntity(courseEntityByRecommed(*recommendations[static_cast<std::size_t>(item.tag)]));
    pushScreen(page);
}

void LearningCentreViewController::openCourseList(const std::optional<std::string>& title,
                                                  std::shared_ptr<CourseTypeEntity> type) {
    auto courses = pf::fw::makeBoard<CourseListViewController>();
    courses->setTypeTitle(title);
    courses->setCourseTypeEntity(std::move(type));
    pushScreen(courses);
}

// Takes apart what createViews and the answers set up. Null checks let it run before the carousel
// or the model exists, and a second time.
void LearningCentreViewController::freeData() {
    if (imageView) {
        imageView->isAutoWheel = false;
        imageView->removeFromSuperview();
        imageView.reset();
    }
    // The observer is removed before the pointer is dropped, because a request under way may still
    // hold the model and would otherwise report to this screen.
    if (recommendListModel) recommendListModel->removeObserver(this);
    recommendListModel.reset();
    dropTypeModel();
}
