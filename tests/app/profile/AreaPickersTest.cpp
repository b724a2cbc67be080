// The area list and its three pickers as a person walks them: the copy of the bundle's file, the
// levels by code (a code that is not a number included), the table as high as its rows, and what
// "userInfoCityNotify" carries when the chain ends at a province, a city or a district.
#include <gtest/gtest.h>

#include <fstream>

#include "app/profile/view/area/AreaPickers.h"
#include "app/profile/view/area/DictionaryZTCity.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "tests/app/profile/ProfileTestSupport.h"
#include "tests/support/Shots.h"

using namespace profile_test;

namespace {

class AreaPickers : public ProfileFixture {
protected:
    // Posts recorded before the test are dropped, so lastPost() can only find what the test itself
    // caused.
    void SetUp() override {
        ProfileFixture::SetUp();
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }
    // A bundle of our own whose area file is `json`.
    void bundleWithAreas(const std::string& json) {
        // Writes over the area file of an earlier call, so a second call acts as a newer bundle.
        std::filesystem::create_directories(root.path() / "bundle");
        std::ofstream(root.path() / "bundle" / "city.json") << json;
        pf::Bundle::setMainFolder(root.path() / "bundle");
    }
    // `kind` has to be set before the board opens. It returns unchanged as "type" in the
    // notification at the end of the chain.
    std::shared_ptr<ProvInfoViewController> openProvinces(std::int64_t kind) {
        auto provinces = pf::fw::makeBoard<ProvInfoViewController>();
        provinces->setProjectFiledType(kind);
        open(provinces);
        return provinces;
    }
    // An area without text gives an empty string instead of being skipped, so the result keeps the
    // length of the list.
    static std::vector<std::string> names(const AreaList& list) {
        std::vector<std::string> out;
        for (const auto& area : list) out.push_back(area->text.value_or(""));
        return out;
    }
    // Null when the top board is not an area level. The pointer owns nothing, so it is fetched
    // again after each push or pop.
    AreaLevelViewController* level() const { return dynamic_cast<AreaLevelViewController*>(top().get()); }
};

TEST_F(AreaPickers, TheFirstReadCopiesTheBundlesBytesAndALaterBundleIsNotSeen) {
    bundleWithAreas(R"({"prov": [{"Id": "110000", "text": "北京市"}]})");
    EXPECT_FALSE(pf::UserDefaults::standard().object("city"));
    auto first = DictionaryZTCity::getCityJson();
    ASSERT_TRUE(first);
    ASSERT_TRUE(pf::UserDefaults::standard().object("city"));
    EXPECT_TRUE(pf::UserDefaults::standard().object("city")->data());
    // The bundle now names another province, but the stored copy from the first read still
    // answers.
    bundleWithAreas(R"({"prov": [{"Id": "440000", "text": "广东省"}]})");
    auto provinces = pf::fw::makeBoard<ProvInfoViewController>();
    EXPECT_EQ(names(provinces->getProviceData()), (std::vector<std::string>{"北京市"}));

    // The bundle's file is valid at this point, so the empty result shows that broken stored bytes
    // are not replaced from it.
    pf::UserDefaults::standard().set("city", pf::Value(pf::Bytes{'{', 'x'}));
    EXPECT_FALSE(DictionaryZTCity::getCityJson()) << "stored bytes that do not parse give nothing";
    EXPECT_TRUE(provinces->getProviceData().empty());
}

TEST_F(AreaPickers, LevelsFollowTheCodesInFileOrder) {
    // The cities are not sorted by code, which shows that file order is kept, and one Id is a
    // number instead of a string. " +9999" has a leading space and a sign and still counts as
    // 9999.
    bundleWithAreas(R"({"prov": [{"Id": "130000", "text": "河北省"}, {"Id": "XG", "text": "香港"}],
        "city": [{"Id": "130600", "text": "保定市"}, {"Id": 130100, "text": "石家庄市"}, {"Id": "140100", "text": "太原市"},
                 {"Id": "XG01", "text": "香港岛"}, {"Id": " +9999", "text": "边界市"}],
        "dist": [{"Id": "130602", "text": "竞秀区"}, {"Id": "130699", "text": "末区"}, {"Id": "130700", "text": "别市区"}]})");
    struct Case {
        const char* provId;
        std::vector<std::string> cities;
    };
    // The results fit a range from the province's code up to 9999 above it: 130000 takes 130600
    // and 130100 but not 140100. "XG" counts as 0, so it takes "XG01", also 0, and 9999 at the
    // very edge.
    const Case cases[] = {{"130000", {"保定市", "石家庄市"}}, {"XG", {"香港岛", "边界市"}}, {"999999", {}}};
    for (const auto& c : cases) {
        auto cities = pf::fw::makeBoard<CityInfoViewController>();
        cities->provId = c.provId;
        EXPECT_EQ(names(cities->getCityData()), c.cities) << c.provId;
    }
    // Districts reach up to 99 above the city's code: 130699 is the last one for 130600, and
    // 130700 is already outside.
    auto districts = pf::fw::makeBoard<DistInfoViewController>();
    districts->cityId = "130600";
    EXPECT_EQ(names(districts->getDistData()), (std::vector<std::string>{"竞秀区", "末区"}));
}

TEST_F(AreaPickers, APersonWalksToADistrict) {
    auto provinces = openProvinces(4);
    tc::test::shot(*window, "area-provinces");
    EXPECT_EQ(provinces->navigationView()->m_titleLabel()->text(), "所在地");
    // Each row is 44 high, so five provinces make 220 and the two cities below make 88.
    EXPECT_EQ(provinces->tableView->frame().size.height, 44 * 5) << "the source bundle's five provinces";
    tapRow(*provinces->tableView, 1);
    // Gives the push time to finish before the top board is read.
    pass(0.5);
    ASSERT_EQ(top()->className(), "CityInfoViewController");
    // The title of each deeper level is the name of the area chosen one level above.
    EXPECT_EQ(level()->navigationView()->m_titleLabel()->text(), "河北省");
    EXPECT_EQ(level()->tableView->frame().size.height, 88);
    tc::test::shot(*window, "area-cities");
    tapRow(*level()->tableView, 0);
    pass(0.5);
    ASSERT_EQ(top()->className(), "DistInfoViewController");
    EXPECT_EQ(level()->navigationView()->m_titleLabel()->text(), "石家庄市");
    tc::test::shot(*window, "area-districts");
    // A district is the last level, so its row has no mark that leads further.
    EXPECT_EQ(level()->tableView->cellForRowAtIndexPath({0, 0})->accessoryType, pf::ui::TableViewCellAccessoryType::None);
    tapRow(*level()->tableView, 1);
    EXPECT_EQ(lastPost("userInfoCityNotify"),
              Value::object({{"prov", "河北省"}, {"city", "石家庄市"}, {"dist", "桥西区"}, {"type", 4}}));
    // The three pickers and the board beneath them.
    EXPECT_EQ(nav->viewControllers().size(), 4u) << "the pickers stay until the form pops back";
}

TEST_F(AreaPickers, TheChainEndsWhereNothingIsListedBelow) {
    auto provinces = openProvinces(9);
    // This province has no cities, so the tap posts at once and opens nothing. The notification
    // leaves out "city" and "dist" instead of sending them empty.
    tapRow(*provinces->tableView, 3);
    EXPECT_EQ(lastPost("userInfoCityNotify"), Value::object({{"prov", "台湾省"}, {"type", 9}}));
    EXPECT_EQ(top(), provinces);
    tapRow(*provinces->tableView, 2);
    pass(0.5);
    // This city has no districts, so the chain ends here with a "city" but no "dist".
    tapRow(*level()->tableView, 1);
    EXPECT_EQ(lastPost("userInfoCityNotify"), Value::object({{"prov", "广东省"}, {"city", "东莞市"}, {"type", 9}}));
}

TEST_F(AreaPickers, BackGoesUpOneLevelAndPostsNothing) {
    auto provinces = openProvinces(4);
    tapRow(*provinces->tableView, 0);
    pass(0.5);
    pf::ui::tap(*level()->navigationView()->m_leftBtn());
    pass(0.5);
    EXPECT_EQ(top(), provinces);
    // SetUp cleared the recorded posts, so null means that neither the choice of a province nor
    // the way back posted anything.
    EXPECT_TRUE(lastPost("userInfoCityNotify").isNull());
}

}  // namespace
