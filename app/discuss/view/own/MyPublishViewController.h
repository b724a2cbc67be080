#pragma once
// The "我发布的" page of "我的讨论" (page 0): the topics the learner published (quiz/mycreatelist).
// Its rows hide the author's picture and show the board's name in its place; a row opens the
// topic with its title, which an edit there starts from.
#include <memory>
#include <string>
#include <vector>

#include "app/discuss/model/DiscussListModels.h"
#include "app/discuss/view/own/MyTopicListViewController.h"

class MyPublishViewController : public MyTopicListViewController {
public:
    std::string className() const override { return "MyPublishViewController"; }

    std::shared_ptr<MycreatelistModel> createlistModel;
    std::shared_ptr<MycreatelistInfo> createlistInfo;

protected:
    bool published() const override { return true; }
    std::shared_ptr<PrjDataModel> makeListModel() override;
    void takePages(const std::vector<pf::fw::ActiveObjectPtr>& pages) override;
    bool holdsFirstRows() const override { return createlistInfo && createlistInfo->Items && !createlistInfo->Items->empty(); }
};
