#pragma once
// The comments ("评论") of one party-affairs or hometown article, each page appended. A visitor's
// like is sent like a learner's; a refused write shows the server's message; a failed page is
// asked for again. Leaving by the back button tells the article's page to reload its count.
#include <string>

#include "app/article/view/comment/CommentListViewController.h"

class RurIviduReplyViewController : public CommentListViewController {
public:
    static constexpr const char* kPartyNeedUpdate = "RurIviduDetailViewController_NeedUpdate";
    static constexpr const char* kHometownNeedUpdate = "ArticleDetailViewCtrl_NeedUpdate";

    RurIviduReplyViewController() : CommentListViewController({}) {}
    std::string className() const override { return "RurIviduReplyViewController"; }

protected:
    void buildEmptyView() override;
    // A later page that came back empty is the end.
    void pagesAnswered(const Pages& pages) override;
    const char* leavingNotice() const override;
    // Counted by the analytics, per kind of article.
    void willSendComment() override;
};
