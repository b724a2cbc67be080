/*
 * Leads the user from province to city to district, one screen per level. A tap reaches choose(),
 * which hands the next screen the chosen code and the names so far, and pushOrPost() then either
 * shows that screen or ends the chain with the notification. The district level, being the last,
 * posts by itself.
 */
#include "app/profile/view/area/AreaPickers.h"

#include <algorithm>

#include "platform/framework/Board.h"
#include "platform/ui/NavigationController.h"

namespace {

// A missing name is posted as a null value under its key, not left out.
pf::Value nameOrNull(const std::optional<std::string>& name) { return name ? pf::Value(*name) : pf::Value(); }

}  // namespace

void AreaLevelViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    // Has to come before the table is placed, since its height and rows come from level(). For a
    // pushed screen this repeats the list that pushOrPost() made to look ahead.
    setLevel(computeLevel());
    dressScreen(title(), backTitle());
    // As high as its rows, up to the view: below a short list the screen stays white.
    const double room = view()->bounds().size.height - top();
    // Three rows take 132 points; twenty would need 880, so with 500 points of room the table is
    // 500 high.
    placeTable(pf::ui::make<pf::ui::TableView>(), std::min(kRowHeight * rowCount(), room));
}

std::string AreaLevelViewController::rowText(int row) const { return level()[row]->text.value_or(""); }

void AreaLevelViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (path.row < 0 || path.row >= rowCount()) return;
    auto area = level()[path.row];
    choose(*area);
}

void AreaLevelViewController::pushOrPost(const std::shared_ptr<AreaLevelViewController>& next, pf::ValueObject names) {
    next->setProjectFiledType(ProjectFiledType);
    // computeLevel() reads the parent's code from the next screen, so choose() must have set
    // provId or cityId before this call.
    next->setLevel(next->computeLevel());
    if (next->rowCount() > 0) {
        if (auto* navigation = navigationController()) navigation->pushViewController(next, true);
        return;
    }
    // Added here because the callers pass only the names.
    names.set("type", pf::Value(ProjectFiledType));
    postResult(kNotification, pf::Value(names));
}

AreaList ProvInfoViewController::getProviceData() const { return areaLevel<ProvDataEntity>("prov", 0, 0); }

void ProvInfoViewController::choose(const AreaDataEntity& province) {
    auto city = pf::fw::makeBoard<CityInfoViewController>();
    city->provId = province.Id;
    city->provName = province.text;
    pushOrPost(city, pf::ValueObject({{"prov", nameOrNull(province.text)}}));
}

AreaList CityInfoViewController::getCityData() const {
    return areaLevel<CityDataEntity>("city", 10000, AreaDataEntity::codeValue(provId));
}

void CityInfoViewController::choose(const AreaDataEntity& city) {
    auto district = pf::fw::makeBoard<DistInfoViewController>();
    district->cityId = city.Id;
    district->cityName = city.text;
    // Carried along because the district level posts all the names and has no other source for the
    // province.
    district->provName = provName;
    // These names are used only when the city has no districts; the notification then has no
    // "dist" key.
    pushOrPost(district, pf::ValueObject({{"prov", nameOrNull(provName)}, {"city", nameOrNull(city.text)}}));
}

AreaList DistInfoViewController::getDistData() const {
    return areaLevel<DistDataEntity>("dist", 100, AreaDataEntity::codeValue(cityId));
}

void DistInfoViewController::choose(const AreaDataEntity& district) {
    pf::ValueObject names({{"prov", nameOrNull(provName)}, {"city", nameOrNull(cityName)},
                           {"dist", nameOrNull(district.text)}, {"type", pf::Value(ProjectFiledType)}});
    postResult(kNotification, pf::Value(names));
}
