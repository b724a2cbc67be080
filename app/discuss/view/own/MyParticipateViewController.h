#pragma once
// The "我参与的" page of "我的讨论" (page 1): the topics the learner replied to (quiz/myjoinlist).
// Its rows show the board's name on a grey strip under the author row.
#include <memory>
#include <string>
#include <vector>

#include "app/discuss/model/DiscussListModels.h"
#include "app/discuss/view/own/MyTopicListViewController.h"

class MyParticipateViewController : public MyTopicListViewController {
public:
    std::string className() const override { return "MyParticipateViewController"; }

    std::shared_ptr<MyjoinlistModel> joinlistModel;
    std::shared_ptr<MyjoinlistInfo> joinlistInfo;

protected:
    bool published() const override { return false; }
    std::shared_ptr<PrjDataModel> makeListModel() override;
    void takePages(const std::vector<pf::fw::ActiveObjectPtr>& pages) override;
    bool holdsFirstRows() const override { return joinlistInfo && joinlistInfo->Items && !joinlistInfo->Items->empty(); }
};
