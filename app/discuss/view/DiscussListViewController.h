#pragma once
// The discussion topics of a course (and catalogue item), as the course page's discussion tab
// embeds it: the owner lays out its view, table, empty and loading views and ask button. So far it
// lists no topics; the ask button and every scroll of the table go to the delegate.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/Button.h"

class DiscussListViewControllerDelegate {
public:
    virtual ~DiscussListViewControllerDelegate() = default;
    virtual void askQuestion() {}
    virtual void showQAdetail(const std::shared_ptr<BaseViewController>&) {}
    virtual void scrollHeaderView(pf::ui::ScrollView*) {}
};

class DiscussListViewController : public BaseViewController, public QLTableView_Delegate {
public:
    static constexpr double kAskButtonSize = 44;

    // A course list: the course and catalogue item the topics belong to.
    static std::shared_ptr<DiscussListViewController> initWithFromCourseId_andCatalogId(std::int64_t courseId,
                                                                                      std::int64_t catalogId);
    std::string className() const override { return "DiscussListViewController"; }

    std::int64_t courseId = 0;
    std::int64_t catalogId = 0;
    std::weak_ptr<DiscussListViewControllerDelegate> delegate;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<pf::ui::Button> askButton;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // Deselects the row selected last, animated.
    void deSelectAnimation();

    void myscrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

private:
    void buildViews();
};
