#pragma once
// The three levels of the area picker: provinces ("所在地"), the cities of one province and the
// districts of one city. A level lists its entries once when its views are made; a choice with
// nothing below it posts "userInfoCityNotify" with "prov", "city" and "dist" as far as the chain
// went and "type", the form field's kind.
#include <cstdint>
#include <string>

#include "app/profile/view/PickerListViewController.h"
#include "app/profile/view/area/AreaDataEntity.h"

class AreaLevelViewController : public PickerListViewController {
public:
    static constexpr const char* kNotification = "userInfoCityNotify";

    std::int64_t ProjectFiledType = 0;
    void setProjectFiledType(std::int64_t type) { ProjectFiledType = type; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    int rowCount() const override { return static_cast<int>(level().size()); }
    std::string rowText(int row) const override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

protected:
    virtual const AreaList& level() const = 0;
    virtual AreaList computeLevel() const = 0;
    virtual void setLevel(AreaList list) = 0;
    virtual std::optional<std::string> title() const = 0;
    virtual std::optional<std::string> backTitle() const { return std::string(" "); }
    virtual void choose(const AreaDataEntity& area) = 0;
    // The next level when it lists something, else the notification with the names given.
    void pushOrPost(const std::shared_ptr<AreaLevelViewController>& next, pf::ValueObject names);
};

class ProvInfoViewController : public AreaLevelViewController {
public:
    std::string className() const override { return "ProvInfoViewController"; }
    AreaList provArray;
    AreaList getProviceData() const;

protected:
    const AreaList& level() const override { return provArray; }
    AreaList computeLevel() const override { return getProviceData(); }
    void setLevel(AreaList list) override { provArray = std::move(list); }
    std::optional<std::string> title() const override { return std::string("所在地"); }
    std::optional<std::string> backTitle() const override { return std::nullopt; }
    bool rowDisclosure(int) const override { return true; }
    void choose(const AreaDataEntity& province) override;
};

class CityInfoViewController : public AreaLevelViewController {
public:
    std::string className() const override { return "CityInfoViewController"; }
    std::optional<std::string> provName;
    std::optional<std::string> provId;
    AreaList cityArray;
    AreaList getCityData() const;

protected:
    const AreaList& level() const override { return cityArray; }
    AreaList computeLevel() const override { return getCityData(); }
    void setLevel(AreaList list) override { cityArray = std::move(list); }
    std::optional<std::string> title() const override { return provName; }
    bool rowDisclosure(int) const override { return true; }
    void choose(const AreaDataEntity& city) override;
};

class DistInfoViewController : public AreaLevelViewController {
public:
    std::string className() const override { return "DistInfoViewController"; }
    std::optional<std::string> provName;
    std::optional<std::string> cityName;
    std::optional<std::string> cityId;
    AreaList distArray;
    AreaList getDistData() const;

protected:
    const AreaList& level() const override { return distArray; }
    AreaList computeLevel() const override { return getDistData(); }
    void setLevel(AreaList list) override { distArray = std::move(list); }
    std::optional<std::string> title() const override { return cityName; }
    void choose(const AreaDataEntity& district) override;
};
