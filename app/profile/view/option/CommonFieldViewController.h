#pragma once
// The one-level option list of the personal-data forms: a fixed list of texts, or one of the four
// server lists shown by `Name`. A tap marks the row, and 0.1 s later the picker posts
// "userInfoCommonNotiy" with "name", "Id" (the server record's, 0 for fixed lists) and "type",
// then pops itself. Back posts nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/model/field/ProjectFieldEntity.h"
#include "app/profile/view/PickerListViewController.h"

class CommonFieldViewController : public PickerListViewController {
public:
    static constexpr const char* kNotification = "userInfoCommonNotiy";
    static constexpr double kPostDelay = 0.1;

    std::string className() const override { return "CommonFieldViewController"; }

    std::int64_t projectFieldType = 0;
    std::optional<std::string> navTitle;
    std::vector<std::string> dataArray;
    OptionList maritalList, educationList, personIdentityList, professionalLevelList;
    void setProjectFieldType(std::int64_t type) { projectFieldType = type; }
    void setNavTitle(std::optional<std::string> title) { navTitle = std::move(title); }
    void setDataArray(std::vector<std::string> texts) { dataArray = std::move(texts); }
    void setMaritalList(OptionList list) { maritalList = std::move(list); }
    void setEducationList(OptionList list) { educationList = std::move(list); }
    void setPersonIdentityList(OptionList list) { personIdentityList = std::move(list); }
    void setProfessionalLevelList(OptionList list) { professionalLevelList = std::move(list); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    int rowCount() const override { return static_cast<int>(dataArray.size()); }
    std::string rowText(int row) const override { return dataArray[row]; }
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    // The server list of the kind (11, 15, 23, 24), or none for a fixed list.
    const OptionList* serverList() const;

private:
    void postChoice(int row);
    bool chosen_ = false;
};
