#pragma once
// The department pickers: the top level of the organisation tree ("所在机构") and the children of
// one department, pushed again for every deeper level. Each level asks the server once when it is
// built, and again from a tap on its failure view. A department with children always opens its
// level; a leaf posts "userInfoDepartmentNotiy" with "name", "Id" and "type".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/model/field/PersonalDataModels.h"
#include "app/profile/view/PickerListViewController.h"

class PrjApiRoutine;

class DepartmentLevelViewController : public PickerListViewController {
public:
    static constexpr const char* kNotification = "userInfoDepartmentNotiy";

    DepartmentLevelViewController();

    std::int64_t ProjectFiledType = 0;
    void setProjectFiledType(std::int64_t type) { ProjectFiledType = type; }
    std::vector<std::shared_ptr<UserDeparmentEntity>> departmentArray;
    std::shared_ptr<UserDepartmentModel> departmentModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    // The failure view's tap: hidden, and the same request again.
    void emptyViewTap();

    int rowCount() const override { return static_cast<int>(departmentArray.size()); }
    std::string rowText(int row) const override { return departmentArray[row]->Name.value_or(""); }
    bool rowDisclosure(int row) const override { return departmentArray[row]->hasChildren(); }
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

protected:
    double labelWidth() const override { return 280; }
    virtual std::optional<std::string> title() const = 0;
    // The department whose children this level lists; none for the top.
    virtual std::optional<std::int64_t> levelId() const = 0;

private:
    void buildFailureView();
};

class DepartmentClassViewController : public DepartmentLevelViewController {
public:
    std::string className() const override { return "DepartmentClassViewController"; }

protected:
    std::optional<std::string> title() const override { return std::string("所在机构"); }
    std::optional<std::int64_t> levelId() const override { return std::nullopt; }
};

class DepartmentListViewController : public DepartmentLevelViewController {
public:
    std::string className() const override { return "DepartmentListViewController"; }
    std::int64_t departmentId = 0;
    std::optional<std::string> departmentName;

protected:
    std::optional<std::string> title() const override { return departmentName; }
    std::optional<std::int64_t> levelId() const override { return departmentId; }
};
