#pragma once
// The comments of one article ("评论"), opened by the article page with the article's id and kind,
// under "全部评论(n)". A visitor is asked to sign in before a like too; a refused write shows the
// screen's own failure text. Leaving tells a theory article's page to reload its counts.
#include <optional>
#include <string>

#include "app/article/view/comment/CommentListViewController.h"

class ArticleReplyViewController : public CommentListViewController {
public:
    static constexpr double kHeaderHeight = 44;
    static constexpr const char* kDetailNeedUpdate = "ArticleDetailViewController_NeedUpdate";

    ArticleReplyViewController();
    std::string className() const override { return "ArticleReplyViewController"; }

    std::string replyTotalCount = "0";

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return kHeaderHeight; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int) override;
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;

    // "全部评论(n)".
    std::string headerText() const;

protected:
    void buildEmptyView() override;
    // A later page shorter than asked is the last one.
    void pagesAnswered(const Pages& pages) override;
    const char* leavingNotice() const override;
    // The rows only: the empty view waits for the server's answer.
    void showStoredList() override;
    // The confirmation stays armed until its deletion is answered; an accepted one reloads the list.
    void deleteAnswered(bool accepted) override;
};
