#pragma once
// One special topic ("专题"): its header (picture, title, introduction) over its articles, 20 a
// page, in the theory rows. A pull-down reloads the header and the first page; a tapped article
// opens the article page. Opening an article here leaves no read mark.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/theory/ThemeArticleListModel.h"
#include "app/article/model/theory/ThemeTopicModel.h"
#include "app/article/view/theory/ThemeTopicHeadView.h"
#include "app/article/view/theory/TheoryTableViewCellConfig.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"

class PrjApiRoutine;

class SpecialTopicViewController : public NewRefreshViewController {
public:
    SpecialTopicViewController();
    std::string className() const override { return "SpecialTopicViewController"; }

    std::optional<std::int64_t> specialTopicId;
    void setSpecialTopicId(std::optional<std::int64_t> id) { specialTopicId = id; }

    std::shared_ptr<GetSpecialTopicModel> topicModel;
    std::shared_ptr<GetSpecialTopicEntity> topicEntity;
    std::shared_ptr<GetSpecailArticleListModel> articleModel;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<TheoryTableViewCellConfig> cellConfig;
    std::shared_ptr<SpecialTopicHeadView> headView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override { loadTopic(); }
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override {}
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    // A topic article as a theory list entry: never a special topic, its cover as the picture.
    static std::shared_ptr<GetTheoryArticlelistItem> articleEntityRevert(const GetSpecialArticlelistEntity& article);

    void onPrjApiRoutine(PrjApiRoutine& routine);

private:
    void createViews();
    void loadTopic();
    void topicAnswered(PrjApiRoutine& routine);
    void articlesAnswered(PrjApiRoutine& routine);
    std::size_t articleCount() const;
    // The article of a row, or none while a pull-down has emptied the list the table still shows.
    std::shared_ptr<GetSpecialArticlelistEntity> articleAt(int row) const;
};
