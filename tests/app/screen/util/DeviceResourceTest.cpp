/*
 * Checks how a device's machine string is sorted into a speed class from 1 to 3, and how bundle
 * resources are read as text, raw bytes or records built from JSON. The resource tests work on a
 * temporary folder that the fixture fills and then makes the main bundle folder. The machine
 * string and the bundle folder are process-wide, so whatever sets them also resets them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/screen/util/DeviceSpeedCategory.h"
#include "app/screen/util/ObjectResource.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/framework/ActiveObject.h"
#include "tests/support/TestEnv.h"

namespace {

// The field names match the JSON keys of record.json, which is how the mapping finds them.
class ResourceRecord : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ResourceRecord, pf::fw::ActiveObject)
public:
    std::optional<std::string> Title;
    std::optional<int> Count;
    PF_FIELDS(Title, Count)
};
PF_REGISTER_CLASS(ResourceRecord)
PF_DEFINE_CLASS(ResourceRecord)

TEST(DeviceSpeedCategoryTest, FirstClassWithAPrefixDecides) {
    // One family can span classes: iPad3,1 and iPad3,3 are class 2 but iPad3,4 is class 3. An
    // unlisted machine such as x86_64, or an empty string, falls through to 3.
    struct Case {
        const char* machine;
        int category;
    } cases[] = {
        {"iPhone2,1", 1}, {"iPhone3,1", 1}, {"iPad1,1", 1},  {"iPod3,1", 1},  {"iPod4,1", 1},
        {"iPhone4,1", 2}, {"iPad3,1", 2},   {"iPad3,3", 2},  {"iPad2,5", 2},  {"iPod5,1", 2},
        {"iPad3,4", 3},   {"iPhone5,2", 3}, {"x86_64", 3},   {"", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceSpeedCategory::speedCategoryForMachine(c.machine), c.category) << c.machine;

    pf::Device::current().setMachine("iPhone3,1");
    EXPECT_EQ(DeviceSpeedCategory::speedCategory(), 1);
    pf::Device::current().resetForTests();
}

class ObjectResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("notes.txt", "学习计划");
        write("README", "plain");
        write("record.json", R"({"Title": "入门", "Count": 3})");
        // 0xff and 0xfe never occur in valid UTF-8, so this file has bytes to read but no text.
        write("broken.txt", std::string("\xff\xfe", 2));
        pf::Bundle::setMainFolder(dir.path());
    }
    void TearDown() override { pf::Bundle::resetForTests(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    tc::test::TempDir dir;
};

TEST_F(ObjectResourceTest, ReadsTextsAndBytesOfTheBundle) {
    EXPECT_EQ(ObjectResource::stringFromResource("notes.txt"), "学习计划");
    EXPECT_EQ(ObjectResource::stringFromResource("README"), "plain");  // exactly that name
    EXPECT_EQ(ObjectResource::stringFromResource("missing.txt"), std::nullopt);
    EXPECT_EQ(ObjectResource::stringFromResource(std::nullopt), std::nullopt);
    EXPECT_EQ(ObjectResource::stringFromResource("broken.txt"), std::nullopt);
    EXPECT_EQ(ObjectResource::dataFromResource("broken.txt"), (pf::Bytes{0xff, 0xfe}));
    EXPECT_EQ(ObjectResource::dataFromResource("../notes.txt"), std::nullopt);
}

TEST_F(ObjectResourceTest, MapsJsonResourcesOntoRecords) {
    auto record = ObjectResource::objectFromResource<ResourceRecord>("record.json");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Title, "入门");
    EXPECT_EQ(record->Count, 3);
    EXPECT_EQ(ObjectResource::objectFromResource<ResourceRecord>("missing.json"), nullptr);
    // This file exists but holds no JSON, and the caller gets the same null as for a missing file.
    EXPECT_EQ(ObjectResource::objectFromResource<ResourceRecord>("notes.txt"), nullptr);
}

}  // namespace
