#pragma once
// The recommended-articles banner a theory list's recommend tab shows as its first row. The
// carousel that plays it lives above the article screens (the main screen's shell): the floor that
// owns it installs a maker at start (the application delegate does), the theory home asks it for
// the recommend page's banner, and a recommend page without one shows no banner row.
#include <functional>
#include <memory>
#include <vector>

#include "app/article/model/GetrecommendarticlelistModel.h"
#include "platform/ui/View.h"

namespace pf::ui {
class NavigationController;
}  // namespace pf::ui

class TheoryBanner {
public:
    virtual ~TheoryBanner() = default;
    // The banner's view, put into the first row.
    virtual std::shared_ptr<pf::ui::View> bannerView() = 0;
    virtual void setBannerItems(const std::vector<std::shared_ptr<GetrecommendarticlelistItem>>& items) = 0;
    // Reloads the pictures and lays the page dots out for a list's first row.
    virtual void reloadInList() = 0;

    // A banner that opens its articles on the navigation controller.
    using Maker = std::function<std::shared_ptr<TheoryBanner>(pf::ui::NavigationController* navigation)>;
    static Maker& maker();
};
