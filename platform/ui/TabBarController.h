#pragma once
// Controllers side by side, one shown at a time, chosen in a tab bar at the bottom.
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace pf::ui {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

// The bar: one button view per item, each with a badge view while the item has a badge value.
class TabBar : public View {
public:
    using View::View;
    std::string className() const override { return "TabBar"; }
    static constexpr double height = 49;
    Color barTintColor;
    Color selectedTintColor;
    std::shared_ptr<Image> backgroundImage;
    std::shared_ptr<Image> selectionIndicatorImage;
};

// The badge on a tab's button; the class name is what code looks for among the bar's views.
class TabBarBadgeView : public View {
public:
    using View::View;
    std::string className() const override { return "_UIBadgeView"; }
    std::string value;
};

class TabBarButton : public View {
public:
    using View::View;
    std::string className() const override { return "UITabBarButton"; }
};

class TabBarController : public ViewController {
public:
    TabBarController();
    std::string className() const override { return "TabBarController"; }

    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    std::size_t selectedIndex() const { return selected_; }
    // Switching tabs: the old one disappears and the new one appears, not animated.
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    // A tap on a tab as the learner gives it: asks the delegate first.
    bool tapTab(std::size_t index);

    TabBar& tabBar();
    // Rebuilds the bar's buttons and badges from the items (after an item changed).
    void refreshTabBar();

    void setDelegate(std::weak_ptr<TabBarControllerDelegate> d) { delegate_ = std::move(d); }
    void viewDidLoad() override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;
    ViewController* shownChild() const override { return selectedViewController().get(); }

private:
    void showSelectedView();

    std::vector<std::shared_ptr<ViewController>> controllers_;
    std::size_t selected_ = 0;
    std::shared_ptr<TabBar> bar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace pf::ui
