#pragma once
// A row of three course-type buttons in the single-category learning centre, from the layout
// "CourseTypeTableViewCell". The learning centre gives the buttons their titles and colours; the
// cell draws the thin rules between and under them and reports each press with its column.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableViewCell.h"

class CourseTypeTableViewCellDelegate {
public:
    virtual ~CourseTypeTableViewCellDelegate() = default;
    // Tag 0 left, 1 middle, 2 right.
    virtual void onButtonPress(pf::ui::Button& button, int tag) = 0;
};

class CourseTypeTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kLayout = "CourseTypeTableViewCell";
    static constexpr const char* kReuseIdentifier = "CourseTypeTableCellIdentity";
    static constexpr double kHeight = 44;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "CourseTypeTableViewCell"; }

    // The last top-level object of the layout.
    static std::shared_ptr<CourseTypeTableViewCell> cellWithReuseIdentifier(const std::string& identifier);

    pf::ui::Outlet<pf::ui::Button> leftButton;
    pf::ui::Outlet<pf::ui::Button> midButton;
    pf::ui::Outlet<pf::ui::Button> rightButton;
    std::weak_ptr<CourseTypeTableViewCellDelegate> delegate;
    void setDelegate(std::weak_ptr<CourseTypeTableViewCellDelegate> d) { delegate = std::move(d); }

    void onleftButtonPressed(pf::ui::Control& sender);
    void onMidButtonPressed(pf::ui::Control& sender);
    void onRightButtonPressed(pf::ui::Control& sender);

    void awakeFromNib() override;

private:
    void report(pf::ui::Control& sender, int tag);
};
