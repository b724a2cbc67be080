// The URL configuration: the stored dictionary seeded once from the bundle, read into the shared
// object, the style words translated, and the account options merged back by the model.
#include <gtest/gtest.h>

#include <fstream>

#include "app/service/config/UrlConfig.h"
#include "app/service/config/UrlConfigModel.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;

// No bundle file is written during set-up. A test that needs one writes it, and the test for a
// missing file relies on that.
class UrlConfiguration : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UrlConfig::resetForTests();
    }
    void TearDown() override {
        UrlConfig::resetForTests();
        ModelFixture::TearDown();
    }

    void writeBundleFile(const Value& dictionary) const {
        std::ofstream(bundle->folder() / UrlConfig::kBundleFile) << service_test::plistText(dictionary);
    }
    // Puts the dictionary straight under the key that loading reads, so a test can load without
    // seeding from the bundle first.
    static void store(const Value& dictionary) { pf::UserDefaults::standard().set(UrlConfig::kStoreKey, dictionary); }
    static std::shared_ptr<UrlConfig> config() { return UrlConfig::sharedInstance(); }
};

// The translation happens on reading, in getProjectStyle(); the field keeps the word as it was
// given. Code that reads the field directly therefore sees "red" and not "R-RED".
TEST_F(UrlConfiguration, StyleWordsAreTranslatedAndOthersPassUnchanged) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> expected;
    };
    // Matching respects case, so "Blue" passes through while "blue" becomes "B-Blue". An empty
    // word stays empty and an absent one stays absent; the two are not merged.
    for (const Case& c : {Case{"red", "R-RED"}, Case{"blue", "B-Blue"}, Case{"green", "G-GREEN"},
                          Case{"Blue", "Blue"}, Case{"purple", "purple"}, Case{"", ""},
                          Case{std::nullopt, std::nullopt}}) {
        config()->setProjectStyle(c.stored);
        EXPECT_EQ(config()->getProjectStyle(), c.expected) << c.stored.value_or("(absent)");
        EXPECT_EQ(config()->ProjectStyle, c.stored) << "the setter stores the value unchanged";
    }
}

TEST_F(UrlConfiguration, LoadCopiesKnownKeysOnlyAndKeepsMissingOnes) {
    // Set before loading and left out of the stored dictionary, so it would be lost if loading
    // cleared the fields that have no key.
    config()->AboutText = "kept";
    store(Value::object({{"ProjectTitle", "学院"}, {"ProjectId", 37}, {"CanRegister", true}, {"NoSuchField", "x"},
                         {"ProjectStyle", "green"}}));
    UrlConfig::loadUrlConfig();
    EXPECT_EQ(config()->ProjectTitle, "学院");
    EXPECT_EQ(config()->ProjectId, 37);
    EXPECT_TRUE(config()->canRegister());
    EXPECT_EQ(config()->getProjectStyle(), "G-GREEN");
    EXPECT_EQ(config()->AboutText, "kept");
    // A key that the object has no field for is dropped, and asking for it gives no value.
    EXPECT_FALSE(config()->valueForKey("NoSuchField"));
}

TEST_F(UrlConfiguration, SeedingCopiesTheBundleFileOnlyOnce) {
    EXPECT_FALSE(UrlConfig::hasUrlConfigCash());
    writeBundleFile(Value::object({{"ProjectTitle", "first build"}, {"ProjectStyle", "red"}}));
    UrlConfig::seedUrlConfig();
    EXPECT_TRUE(UrlConfig::hasUrlConfigCash());
    EXPECT_EQ(config()->ProjectTitle, "first build");

    // Acts as a restart: the defaults are opened again and the shared object is dropped, so the
    // title checked below has to come from the stored copy and not from memory.
    pf::UserDefaults::relaunchStandardForTests();
    UrlConfig::resetForTests();
    // The second file differs in both values, so copying it even partly would change the title or
    // the style.
    writeBundleFile(Value::object({{"ProjectTitle", "second build"}, {"ProjectStyle", "blue"}}));
    UrlConfig::seedUrlConfig();
    EXPECT_EQ(config()->ProjectTitle, "first build") << "a later build keeps the stored copy";
    EXPECT_EQ(config()->getProjectStyle(), "R-RED");
}

// With nothing to copy, no empty dictionary may be stored, because it would count as a stored
// configuration and block a later seeding. The fields stay absent and canRegister() answers false.
TEST_F(UrlConfiguration, MissingBundleFileStoresNothing) {
    UrlConfig::seedUrlConfig();
    EXPECT_FALSE(UrlConfig::hasUrlConfigCash());
    EXPECT_FALSE(config()->getProjectStyle());
    EXPECT_FALSE(config()->canRegister());
}

// The stored copy starts with one key that the answer replaces, one that the answer leaves out,
// and one that is not an account option at all. Merging has to treat the three differently.
TEST_F(UrlConfiguration, SaveMergesTheAnswersOptionsIntoTheStoredCopy) {
    store(Value::object({{"ProjectTitle", "学院"}, {"AccountTips", "old tips"}, {"CanRegister", false}}));
    auto model = pf::fw::Model::modelWithObserver<UrlConfigModel>(nullptr);
    // The options are placed in the model directly, so no request is needed. AccountTips is left
    // out on purpose: an absent option must not erase the stored "old tips".
    model->cUrlConfig = pf::fw::fromJson<CCountInfo>(Value::object({{"YoaSolution", "sol"}, {"CanReg", 1},
                                                                     {"AccountType", "2"}, {"AutoFillUserInfo", 1},
                                                                     {"PassWordUrl", "http://p"}}));
    model->saveUrlConfig();

    // Opening the defaults again before reading proves that the merged dictionary was saved and
    // not just held in memory.
    auto stored = pf::UserDefaults::relaunchStandardForTests().dictionary(UrlConfig::kStoreKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("AccountTips")->textOr(), "old tips");
    EXPECT_EQ(stored->find("YoaSolution")->textOr(), "sol");
    // The answer calls this option CanReg, while the stored dictionary calls it CanRegister. The
    // stored false is replaced by 1.
    EXPECT_EQ(stored->find("CanRegister")->toInt(), 1);
    EXPECT_EQ(stored->find("AccountType")->textOr(), "2");
    EXPECT_EQ(stored->find("AutoFillUserInfo")->toInt(), 1);
    EXPECT_EQ(stored->find("PassWordUrl")->textOr(), "http://p");
    EXPECT_EQ(stored->find("ProjectTitle")->textOr(), "学院");
    EXPECT_FALSE(config()->YoaSolution) << "the shared object waits for the next load";
}

}  // namespace
