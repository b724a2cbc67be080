/*
 * Builds the carousel for use inside an article list. List mode is set before view() is first
 * asked for, because the view's height depends on it, and the grey goes on once the collection
 * view exists.
 */
#include "app/shell/view/wheel/WheelTheoryBanner.h"

#include "platform/ui/View.h"

WheelTheoryBanner::WheelTheoryBanner(pf::ui::NavigationController* navigation) {
    wheel = pf::ui::make<WheelCollectionViewController>();
    wheel->setIsFromRecommand(true);
    wheel->view();
    if (wheel->collectionView) wheel->collectionView->setBackgroundColor(pf::ui::Color::gray());
    wheel->setMainNavigation(navigation);
}

void WheelTheoryBanner::reloadInList() {
    wheel->reloadData();
    wheel->reloadpageControllerInTheoryCell();
}
