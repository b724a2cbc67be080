#pragma once
// The carousel as a theory list's banner: marked as used inside an article list, on a grey
// collection view, opening its articles on the given navigation controller.
#include <memory>

#include "app/article/view/theory/TheoryBanner.h"
#include "app/shell/view/wheel/WheelCollectionViewController.h"

class WheelTheoryBanner : public TheoryBanner {
public:
    explicit WheelTheoryBanner(pf::ui::NavigationController* navigation);

    std::shared_ptr<pf::ui::View> bannerView() override { return wheel->view(); }
    void setBannerItems(const std::vector<std::shared_ptr<GetrecommendarticlelistItem>>& items) override {
        wheel->setDataArray(items);
    }
    void reloadInList() override;

    std::shared_ptr<WheelCollectionViewController> wheel;
};
