#pragma once
// The learning centre over every course category, opened by a learning-centre module without a
// first-level category (id 0): the carousel, then each first-level category as a heading over its
// second-level types. Its types are asked for when it is built, pulled down or its empty view
// tapped; every appearance asks for the recommendations again.
#include <memory>
#include <string>
#include <vector>

#include "app/course/view/centre/LearningCentreViewController.h"
#include "app/course/view/types/CourseTypeTableViewNewCell.h"

class CourseAllViewController : public LearningCentreViewController, public CourseTypeTableViewNewCellDelegate {
public:
    std::string className() const override { return "CourseAllViewController"; }

    std::vector<std::shared_ptr<CourseNewTypeEntity>> typeList;
    std::shared_ptr<CourseTypeNewListModel> typeListModel;
    std::shared_ptr<QLTableView> tableView;

    // Section: the category; row and tag: the row of three and the column.
    void onButtonPress(const pf::ui::IndexPath& path, int tag) override;

    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return 1; }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 0; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int) override;

protected:
    void createModels() override;
    void requestTypes() override;
    bool holdsTypes() const override;
    bool isTypesApi(const PrjApiRoutine& routine) const override;
    void takeTypes() override;
    void requestOnAppear() override;
    void dropTypeModel() override;
    bool plainList() const override { return false; }

private:
    CourseTypeTableViewNewCell::Types groupOf(int section) const;
};
