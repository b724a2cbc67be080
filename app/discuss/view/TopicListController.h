#pragma once
// What a board's (or course's) topic list and the learner's own two lists share: the paged table
// of topics over `topics`, the like control of a row and the like's answer, the remembered row,
// the pull-down and load-more hooks, and the models' routines heard as "PrjApiRoutine:". Each list
// asks its own pages, makes its own cells and opens a topic its own way.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/view/DiscussListTableViewCell.h"
#include "app/discuss/view/DissListCellConfig.h"
#include "app/discuss/view/TopicRows.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/IndexPath.h"

class PrjApiRoutine;

class TopicListController : public NewRefreshViewController, public DiscussListTableViewCellDelegate {
public:
    static constexpr const char* kNeedToUpdate = "QAlistNeedToUpdate_Borad";
    static constexpr const char* kDeleted = "QAlistDelete_Borad";

    std::shared_ptr<QLTableView> mTableView;
    std::vector<std::shared_ptr<QuizItem>> mArray;
    std::unique_ptr<DissListCellConfig> cellConfig;
    pf::ui::IndexPath selectIndexPath;
    std::vector<std::shared_ptr<QuizItem>> deleteArray;
    std::vector<std::int64_t> diggArray;
    std::shared_ptr<CreateDiggModel> createDiggModel;
    discuss::TopicRows topics{mArray, diggArray, deleteArray};

    virtual void onPrjApiRoutine(PrjApiRoutine& routine) = 0;
    // Pull-down, notice and empty-view reload: the first page again, likes and deletions forgotten.
    virtual void reloadFirstPage() = 0;
    // Deselects the remembered row, animated, and forgets it.
    void deSelectAnimation();
    // The like sent from a row was done: every row of its topic counts it.
    void diggFinish();

    void discussListTableViewCell_diggBtnClick(DiscussListTableViewCell& cell) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override { reloadFirstPage(); }
    bool implementsBeginLoadData_Footer() const override { return true; }
    void newRefreshRequestNext() override { QLTableViewDelegate_beginLoadData_Footer(); }
    bool isLoadingFinish() override { return topics.loaded(); }

protected:
    TopicListController();
    // The first rows are there (no loading view while a page is asked).
    virtual bool holdsFirstRows() const = 0;
    // The model holds a page (no empty view after a failure).
    virtual bool holdsPage() const = 0;
    // Takes the rows of every page the model holds.
    virtual void takeRows() = 0;

    // Reloads the first page on kNeedToUpdate, while the screen lives.
    void observeReloads();
    void listAnswered(PrjApiRoutine& routine);
    void likeAnswered(PrjApiRoutine& routine);

private:
    // The topic a like is on its way for.
    std::optional<std::int64_t> likedTopic_;
};
