#pragma once
// One first-level course category of the all-categories learning centre: its title over a grid of
// small text buttons, three a row, one for each second-level type. The grid is an inner table that
// does not scroll; a press reports the row of three and the category's index in the caller's list.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/course/model/CourseRecords.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class CourseTypeTableViewNewCellDelegate {
public:
    virtual ~CourseTypeTableViewNewCellDelegate() = default;
    // Row: the row of three within the category; section: the category's index; tag: the column.
    virtual void onButtonPress(const pf::ui::IndexPath& path, int tag) = 0;
};

class CourseTypeTableViewNewCell : public pf::ui::TableViewCell,
                                   public pf::ui::TableViewDataSource,
                                   public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "CourseTypeTableCellNewIdentity";
    static constexpr const char* kDetailIdentifier = "CourseTypeTableCellDetailIdentity";
    static constexpr double kHeadingHeight = 40;
    static constexpr double kRowHeight = 25;

    using Types = std::vector<std::shared_ptr<CourseNewTypeEntity>>;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "CourseTypeTableViewNewCell"; }

    // 40 a category and 25 a row of three children.
    static double getHeightOfCellWithInfo(const Types& types);
    // The children of a category as records (the type list model converts them).
    static std::vector<std::shared_ptr<CourseTypeNewEntity>> childrenOf(const CourseNewTypeEntity& type);

    Types mTypeList;
    std::weak_ptr<CourseTypeTableViewNewCellDelegate> delegate;
    std::size_t section = 0;
    std::shared_ptr<pf::ui::TableView> typeTableView;

    void setDelegate(std::weak_ptr<CourseTypeTableViewNewCellDelegate> d) { delegate = std::move(d); }
    void setSection(std::size_t s) { section = s; }
    // Builds a new inner table for the categories.
    void setTypeList(const Types& types);

    void onleftButtonPressed(pf::ui::Control& sender) { report(sender, 0); }
    void onMidButtonPressed(pf::ui::Control& sender) { report(sender, 1); }
    void onRightButtonPressed(pf::ui::Control& sender) { report(sender, 2); }

    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kRowHeight;
    }
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return kHeadingHeight; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int section) override;

private:
    void report(pf::ui::Control& sender, int tag);
    std::shared_ptr<pf::ui::Button> typeButton(const CourseTypeNewEntity& type, int column);
};
