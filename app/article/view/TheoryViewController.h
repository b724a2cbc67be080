#pragma once
// The theory articles, opened by the main screen's theory module with the module's whole item
// dictionary: its id is the catalogue, its title the bar's and its children the tabs. Once the
// catalogue's recommended articles answer (or, offline, their stored answer), it builds the tab
// bar ("推荐" first when there are recommended articles), a pager with one theory list page per
// tab, and the hint over a long bar's end. It opens what the pages report: an article (leaving
// its read mark), a special topic or the theory search.
#include <memory>
#include <string>
#include <vector>

#include "app/article/model/GetrecommendarticlelistModel.h"
#include "app/article/view/theory/SegmentCollectionViewController.h"
#include "app/article/view/theory/TheoryTableViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/shell/model/ModuleItemDictionary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

class PrjApiRoutine;

class TheoryViewController : public BaseViewController,
                             public SegmentCollectionViewControllerDelegate,
                             public TheoryTableViewControllerDelegate,
                             public pf::ui::ScrollViewDelegate {
public:
    static constexpr int kPageTag = 100;

    TheoryViewController();
    std::string className() const override { return "TheoryViewController"; }

    ModuleDic dic;
    void setDic(ModuleDic item) { dic = std::move(item); }

    std::shared_ptr<GetrecommendarticlelistModel> getRecommendModel;
    std::shared_ptr<SegmentCollectionViewController> segmentViewCtrl;
    std::shared_ptr<pf::ui::ScrollView> mScrollView;
    std::vector<std::shared_ptr<TheoryTableViewController>> ctrlArray;
    std::shared_ptr<pf::ui::ImageView> hiddenImgView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    void segmentCollectionViewController_selectNum(SegmentCollectionViewController& bar, std::int32_t num) override;
    void theoryWholeTableViewControllerSearchBtnClickWithCatalogId(std::optional<std::int64_t> catalogId,
                                                                  std::optional<std::int64_t> typeId) override;
    void theoryTableViewControllerCellClick(const std::shared_ptr<GetTheoryArticlelistItem>& item) override;
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);

private:
    struct Tab {
        std::int64_t id = 0;
        std::string title;
    };
    void createViews();
    std::int64_t catalogue() const;
    std::vector<Tab> tabs() const;
    bool isShowRecommend() const;
    void build();
    void addSegmentCtrl();
    void addScrollView();
    void addHIddenImageView();
    void addTableView();
    void reloadScrollView();
};
