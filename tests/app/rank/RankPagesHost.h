#pragma once
// A board holding rank pages side by side in a horizontally paged area below a 64 pt bar, as the
// rank pagers place them; each page comes with the frame of its slot.
#include <memory>
#include <vector>

#include "platform/framework/Board.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace rank_test {

class PagesHost : public pf::fw::Board {
public:
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::vector<std::shared_ptr<pf::ui::ViewController>> pages;

    static pf::ui::Rect pageFrame(std::size_t i) { return {320.0 * static_cast<double>(i), 0, 320, 504}; }
    void hold(const std::vector<std::shared_ptr<pf::ui::ViewController>>& shown) {
        scrollView = pf::ui::make<pf::ui::ScrollView>(pf::ui::Rect(0, 64, 320, 504));
        scrollView->pagingEnabled = true;
        scrollView->setContentSize({320.0 * static_cast<double>(shown.size()), 504});
        view()->addSubview(scrollView);
        for (const auto& page : shown) {
            pages.push_back(page);
            addChildViewController(page);
            scrollView->addSubview(page->view());
        }
    }
    void showPage(std::size_t i) { scrollView->setContentOffset({320.0 * static_cast<double>(i), 0}, false); }
};

}  // namespace rank_test
