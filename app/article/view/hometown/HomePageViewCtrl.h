#pragma once
// The hometown home ("美丽家乡"), opened by the main screen's hometown module with the module's
// title and by hometown notices without an article: a carousel of recommended articles under the
// bar and the grid of article types below it, from the stored answers first and then the
// server's. A carousel page opens its article, a type its list, the search button the search.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/hometown/HometownListModels.h"
#include "app/article/view/hometown/TypeScrollView.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/widget/QLWheelImageView.h"

class PrjApiRoutine;

class HomePageViewCtrl : public BaseViewController, public TypeScrollViewDelegate, public QLWheelImageViewDelegate {
public:
    static constexpr double kWheelHeight = 213;
    static constexpr int kGridTag = 200;
    static constexpr int kWheelTag = 400;
    static constexpr int kItemTag = 300;
    static constexpr int kCarouselRows = 10;

    HomePageViewCtrl();
    std::string className() const override { return "HomePageViewCtrl"; }

    std::optional<std::string> myTitle;
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }

    std::shared_ptr<GetTypeListModel> getTypeListModel;
    std::shared_ptr<GetArticleListModel> getArticleListModel;
    std::shared_ptr<ArticleListInfo> articleListInfo;
    std::shared_ptr<QLWheelImageView> wheelView;
    std::shared_ptr<TypeScrollView> typeView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void typeButtonPress(const std::shared_ptr<TypeListInfo>& type) override;
    void foucusImageView_didSelectItem(QLWheelImageView& view, QLWheelImageItem& item) override;
    // Asks both requests afresh, without the stored answers: the empty view's retry.
    void emptyViewClick();

private:
    void createViews();
    void loadCarousel();
    void loadTypes();
    void getArticleListApi(PrjApiRoutine& routine);
    void getTypeListApi(PrjApiRoutine& routine);
    void buildCarousel();
    void removeCarousel();
    void freeData();
    std::shared_ptr<GetArticleListModel> newArticleModel();
    std::shared_ptr<pf::fw::Responder> asObserver();

    // The articles the carousel on screen was built from: its taps look them up, whatever a later
    // answer holds.
    std::vector<std::shared_ptr<ArticleItem>> carouselArticles;
};
