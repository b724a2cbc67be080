#pragma once
// The learning centre of one first-level category, opened by the main screen's learning-centre
// module (and, with nothing set, by the notice routing and the task detail, when its title stays
// empty and its requests carry no category): the carousel, then the category's second-level
// types in a flat grid of three a row; a type opens its course list.
#include <memory>
#include <string>

#include "app/course/view/centre/LearningCentreViewController.h"
#include "app/course/view/types/CourseTypeTableViewCell.h"

class CourseCenterVCViewController : public LearningCentreViewController, public CourseTypeTableViewCellDelegate {
public:
    static constexpr int kColumns = 3;

    std::string className() const override { return "CourseCenterVCViewController"; }

    std::shared_ptr<CourseTypeListModel> typeListModel;
    std::shared_ptr<QLTableView> courseTypeTableView;

    // The type of the pressed button's row and column, when there is one.
    void onButtonPress(pf::ui::Button& button, int tag) override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

protected:
    void createModels() override;
    void requestTypes() override;
    bool holdsTypes() const override;
    bool isTypesApi(const PrjApiRoutine& routine) const override;
    void requestOnAppear() override;
    void dropTypeModel() override;
    bool plainList() const override { return true; }

private:
    void fillRow(CourseTypeTableViewCell& cell, int row) const;
};
