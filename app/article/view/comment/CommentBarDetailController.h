#pragma once
// What the party-affairs and the hometown article details share: the comment bar at the bottom
// (`MyRelyConfiger`, with its panel), which follows the screen's signals; the routines of the
// screen's models, heard as "PrjApiRoutine:"; the bar delegate's answers for an article's own
// comments (no user to answer); and the visitor prompt's sign-in. Each screen builds, loads and
// lets go of its own page.
#include <memory>
#include <string>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/view/reply/MyRelyConfiger.h"
#include "app/screen/controller/BaseViewController.h"

class PrjApiRoutine;

class CommentBarDetailController : public BaseViewController, public MyRelyConfigerDelegate {
public:
    // The height the bar keeps free at the bottom.
    static constexpr double kBarRoom = 46;

    std::shared_ptr<MyRelyConfiger> myRelyConfiger;
    std::shared_ptr<CreatecommentModel> commentModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    virtual void onPrjApiRoutine(PrjApiRoutine& routine) = 0;
    // The visitor prompt's second button opens the sign-in.
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    bool isChooseUserName() override { return false; }
    std::string getItemUserName() override { return std::string(); }
    void initSelectIndexPath() override {}
    std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() override { return alertDelegate(); }

protected:
    CommentBarDetailController();

    virtual void createViews() = 0;
    virtual void loadData() = 0;
    virtual void freeData() = 0;
    // Makes the bar and its panel on the screen's view, the screen as its delegate.
    void addCommentBar();
};
