#pragma once
// The carousel of recommended articles: full-width pages that wrap from the last article to the
// first in both directions, page dots over the lower right corner, an advance to the next article
// 4 seconds after the strip last moved, and a tap that opens the article. Its view is placed into
// the host's view; the controller is never pushed.
//
// The stored list leads with a second reference to the last article, so an advance from the last
// article jumps to a page that looks the same and slides on to the first.
#include <memory>
#include <vector>

#include "app/article/model/GetrecommendarticlelistItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ViewController.h"

class WheelCollectionViewController : public pf::ui::ViewController,
                                      public pf::ui::CollectionViewDataSource,
                                      public pf::ui::CollectionViewDelegate {
public:
    static constexpr double kAdvanceDelay = 4;

    ~WheelCollectionViewController() override;
    std::string className() const override { return "WheelCollectionViewController"; }

    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> dataArray;
    bool isAutoWheel = false;
    // Set by the article list before the view is built: the list's height.
    bool isFromRecommand = false;
    std::shared_ptr<pf::ui::CollectionView> collectionView;
    // Only pushed on: a host that goes away is not kept by its carousel.
    std::weak_ptr<pf::ui::NavigationController> mainNavigation;
    std::shared_ptr<pf::ui::PageControl> pageControl;

    void setIsFromRecommand(bool fromList) { isFromRecommand = fromList; }
    void setMainNavigation(pf::ui::NavigationController* navigation);
    void setDataArray(const std::vector<std::shared_ptr<GetrecommendarticlelistItem>>& items);
    // The height by use and header mode.
    double carouselHeight() const;
    void set();
    // New pages, the main screen's dots, and the first article shown.
    void reloadData();
    // The dots where the article list's header row wants them.
    void reloadpageControllerInTheoryCell();

    void viewDidLoad() override;

    int numberOfSectionsInCollectionView(pf::ui::CollectionView*) override { return 1; }
    int collectionView_numberOfItemsInSection(pf::ui::CollectionView*, int) override;
    std::shared_ptr<pf::ui::CollectionViewCell> collectionView_cellForItemAtIndexPath(pf::ui::CollectionView*,
                                                                                      const pf::ui::IndexPath&) override;
    void collectionView_didSelectItemAtIndexPath(pf::ui::CollectionView*, const pf::ui::IndexPath&) override;
    void scrollViewDidScroll(pf::ui::ScrollView* view) override;

private:
    void scheduleAdvance();
    void advance();
    void sizeDots(double right, double y);
};
