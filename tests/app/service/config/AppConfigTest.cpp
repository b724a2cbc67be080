/*
 * Checks how AppConfig turns a bundle into settings. The identifier gives a project id and type,
 * which choose a section of AppConfig.plist; the top level is read first and the section second,
 * and different groups of keys follow different rules when the two meet. The load happens on the
 * first shareInstance call and its result is kept, so the tests write the file, set the device
 * idiom or pass options before that call, and use resetForTests between two loads.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/net/Reachability.h"
#include "tests/app/service/ServiceTestSupport.h"

namespace {

using pf::Value;
using service_test::TestBundle;

// One identifier with the results expected from it. For example, "a.b.OrvellaGX.p37" gives id 37
// without the p, type GX, and so the section Project37_GX.
struct IdentifierCase {
    const char* identifier;
    const char* projectId;
    const char* projectType;
    const char* section;  // the section whose "ProjectTitle" the load takes
};

class ProjectIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(ProjectIdentifierTest, IdAndTypeComeFromTheIdentifierAndChooseTheSection) {
    const auto& c = GetParam();
    TestBundle bundle(c.identifier);
    // Each section's title is its own name, so the loaded ProjectTitle tells which section was
    // read. With neither id nor type no section here matches, and the top-level title stays.
    bundle.writeAppConfig(Value::object({{"ProjectTitle", "top"},
                                         {"Project37", Value::object({{"ProjectTitle", "Project37"}})},
                                         {"Project37_GX", Value::object({{"ProjectTitle", "Project37_GX"}})},
                                         {"Project12_HR", Value::object({{"ProjectTitle", "Project12_HR"}})},
                                         {"Project_c", Value::object({{"ProjectTitle", "Project_c"}})}}));
    // Has to exist before shareInstance, because the line it looks for is written during the load.
    pf::DebugSinkCapture capture;
    AppConfig& config = AppConfig::shareInstance();
    EXPECT_EQ(config.projectId, c.projectId);
    EXPECT_EQ(config.vistProjectId, c.projectId);
    EXPECT_EQ(config.projectType, c.projectType);
    EXPECT_EQ(config.ProjectTitle, c.section);
    EXPECT_EQ(config.getProjectIdFromIdentifier(), c.projectId);
    EXPECT_EQ(config.getProjectTypeFromIdentifier(), c.projectType);
    // Guards the access to the first line below.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_NE(capture.lines()[0].find(std::string("ProjectId = ") + c.projectId + " (从 Bundle Identifier .? 中读取)"),
              std::string::npos)
        << capture.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Identifiers, ProjectIdentifierTest,
                         ::testing::Values(IdentifierCase{"a.b.Orvella.37", "37", "", "Project37"},
                                           IdentifierCase{"a.b.OrvellaGX.p37", "37", "GX", "Project37_GX"},
                                           IdentifierCase{"com.corvane.lerncampHR.12", "12", "HR", "Project12_HR"},
                                           IdentifierCase{"a.b.c.app", "", "c", "Project_c"},
                                           IdentifierCase{"single", "", "", "top"}));

// Both sections would fit this bundle; the one called just Project is taken, and Project37 does
// not add to it.
TEST(AppConfigSectionTest, TheProjectSectionWinsOverTheNamedOne) {
    TestBundle bundle("a.b.Orvella.37");
    bundle.writeAppConfig(Value::object({{"Project", Value::object({{"ProjectTitle", "Project"}})},
                                         {"Project37", Value::object({{"ProjectTitle", "Project37"}})}}));
    EXPECT_EQ(AppConfig::shareInstance().ProjectTitle, "Project");
}

class AppConfigRulesTest : public ::testing::Test {
protected:
    // Files the section under Project37, the name that the bundle's identifier leads to. A second
    // call in one test needs AppConfig::resetForTests first, otherwise the settings already loaded
    // are returned.
    AppConfig& load(const Value& top, const Value& section) {
        Value file = top;
        file.set("Project37", section);
        bundle.writeAppConfig(file);
        return AppConfig::shareInstance();
    }
    TestBundle bundle{"a.b.Orvella.37"};
};

TEST_F(AppConfigRulesTest, RuleEKeepsTheEarlierTextForEmptyOrMissingValues) {
    // The empty ClientID in the section leaves "top-id" standing, while the non-empty PlatCode
    // replaces "pc". A number is taken as text, so 7 reads as "7".
    AppConfig& config = load(Value::object({{"ClientID", "top-id"}, {"PlatCode", "pc"}, {"yoaSolution", 7}}),
                             Value::object({{"ClientID", ""}, {"PlatCode", "section-pc"}}));
    EXPECT_EQ(config.clientID, "top-id");
    EXPECT_EQ(config.platCode, "section-pc");
    EXPECT_EQ(config.yoaSolution, "7");
    EXPECT_EQ(config.CopyRight, "");  // missing everywhere: empty text, not absent
    EXPECT_EQ(config.getValueWithKey_oldValue_fromDictionay("X", std::nullopt, nullptr), "");
}

TEST_F(AppConfigRulesTest, RuleSTakesTruthValuesAndNotRegisterYieldsToTheAccountOrigin) {
    // A false in the section does override the top level, unlike a missing key, which leaves the
    // earlier value. notRegister is true in the file but ends up false because
    // acountIsCustomOr3rdPart is true.
    AppConfig& config = load(Value::object({{"DistriforAppstore", true},
                                            {"isSupportThirdLogin", "YES"},
                                            {"notRegister", true},
                                            {"acountIsCustomOr3rdPart", true}}),
                             Value::object({{"isSupportThirdLogin", false}}));
    EXPECT_TRUE(config.DistriforAppstore);  // the section leaves it alone
    EXPECT_FALSE(config.isSupportThirdLogin);
    EXPECT_TRUE(config.acountIsCustomOr3rdPart);
    EXPECT_FALSE(config.notRegister);
}

TEST_F(AppConfigRulesTest, RuleOTakesValuesUnchangedEvenEmpty) {
    // Here the empty title in the section replaces "top", the opposite of the rule for ClientID.
    // Values also keep their type: 3 stays a number and ImgUrlScheme a dictionary.
    AppConfig& config = load(Value::object({{"ProjectTitle", "top"}, {"qqAppid", "q1"}, {"VideoQuality", 3},
                                            {"ImgUrlScheme", Value::object({{"a", "b"}})}}),
                             Value::object({{"ProjectTitle", ""}}));
    EXPECT_EQ(config.ProjectTitle, "");
    EXPECT_EQ(config.qqAppid, "q1");
    EXPECT_FALSE(config.sinaAppKey);  // absent, not empty
    EXPECT_EQ(config.ImgUrlScheme, Value::object({{"a", "b"}}));
    EXPECT_EQ(config.configuredVideoQuality, Value(3));
}

TEST_F(AppConfigRulesTest, RuleRSwitchesCountOnlyFromTheSection) {
    // The three top-level switches are set against their defaults and must have no effect.
    // passwordCanModify is the odd one: it is true unless the section says false.
    AppConfig& config = load(Value::object({{"HiddenNote", true}, {"PasswordCanModify", false}, {"showVideoEnter", true}}),
                             Value::object({{"HasTingYun", true}}));
    EXPECT_FALSE(config.hiddenNote);
    EXPECT_TRUE(config.passwordCanModify);
    EXPECT_FALSE(config.showVideoEnter);
    EXPECT_TRUE(config.hasTingYun);
    AppConfig::resetForTests();
    AppConfig& again = load(Value::object({}), Value::object({{"HiddenNote", true}, {"PasswordCanModify", false}}));
    EXPECT_TRUE(again.hiddenNote);
    EXPECT_FALSE(again.passwordCanModify);
}

TEST_F(AppConfigRulesTest, ReleaseTestChoosesTheBaseAddressKeyInEachPass) {
    Value top = Value::object({{"HTTP_Url_Base", "http://top"}, {"HTTP_Url_Base_Test", "http://top-test"}});
    // The top pass has no ReleaseTest and takes the plain key; the section pass has it and takes
    // the test key, which wins.
    EXPECT_EQ(load(top, Value::object({{"ReleaseTest", true}, {"HTTP_Url_Base_Test", "http://section-test"}})).httpUrlBase,
              "http://section-test");
    AppConfig::resetForTests();
    // The section asks for the test key but has none itself, so the plain top-level address stays.
    // The top-level test address is not picked up afterwards.
    EXPECT_EQ(load(top, Value::object({{"ReleaseTest", true}})).httpUrlBase, "http://top");
    AppConfig::resetForTests();
    top.set("ReleaseTest", true);
    // With the switch at the top level the first pass takes the test key, and the empty section
    // leaves it alone.
    EXPECT_EQ(load(top, Value::object({})).httpUrlBase, "http://top-test");
}

TEST_F(AppConfigRulesTest, DeviceKeysOverrideThePlainKeysByIdiom) {
    Value top = Value::object({{"PlatCode", "pc"},
                               {"UmengKey", "uk"},
                               {"PlatCodeForiPhone", "pc-phone"},
                               {"UmengKeyForiPad", "uk-pad"}});
    auto& device = pf::Device::current();
    // Set before the load, which is when the device keys are applied. Each idiom has an override
    // for just one of the two settings, so the other must keep its plain value.
    device.setIdiom(pf::InterfaceIdiom::Phone);
    AppConfig& phone = load(top, Value::object({}));
    EXPECT_EQ(phone.platCode, "pc-phone");
    EXPECT_EQ(phone.umengKey, "uk");
    AppConfig::resetForTests();
    device.setIdiom(pf::InterfaceIdiom::Tablet);
    AppConfig& pad = load(top, Value::object({}));
    EXPECT_EQ(pad.platCode, "pc");
    EXPECT_EQ(pad.umengKey, "uk-pad");
    // The device object is shared by the whole process, so the idiom is put back for later tests.
    device.resetForTests();
}

TEST_F(AppConfigRulesTest, VideoQualityIsTheConfiguredOneOnlyOnWifi) {
    AppConfig& config = load(Value::object({{"VideoQuality", 3}}), Value::object({}));
    auto& reachability = pf::net::Reachability::shared();
    reachability.setStatusForTests(pf::net::ReachableViaWWAN);
    // Off Wi-Fi the answer is 1, whatever is configured. The network state is looked at on each
    // call, so the same instance answers 3 once Wi-Fi is reported.
    EXPECT_EQ(config.videoQuality(), Value(1));
    reachability.setStatusForTests(pf::net::ReachableViaWiFi);
    EXPECT_EQ(config.videoQuality(), Value(3));
    config.configuredVideoQuality.reset();
    // On Wi-Fi a missing setting stays missing; there is no fallback to 1.
    EXPECT_FALSE(config.videoQuality());
    reachability.setStatusForTests(std::nullopt);
}

TEST_F(AppConfigRulesTest, RawLookupPrefersTheProjectSectionAndCutsTrailingComments) {
    load(Value::object({{"Plain", "whole value"}, {"Commented", "http://x //the test host"}, {"Both", "top"}}),
         Value::object({{"Both", "section"}}));
    EXPECT_EQ(AppConfig::getValueWithKey("Plain"), "whole value");
    // The double slash that belongs to the address survives. The cut comes at the later one, and
    // the blank before it goes too.
    EXPECT_EQ(AppConfig::getValueWithKey("Commented"), "http://x");
    EXPECT_EQ(AppConfig::getValueWithKey("Both"), "section");
    // Installed after the successful lookups, so the single line counted below can only come from
    // the missing key.
    pf::DebugSinkCapture capture;
    EXPECT_EQ(AppConfig::getValueWithKey("Nowhere"), "");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("未配置参数 Nowhere"), std::string::npos);
}

TEST_F(AppConfigRulesTest, ServerOptionReplacesTheFileBaseAddress) {
    const char* argv[] = {"training_client", "--server", "http://127.0.0.1:4567"};
    // The options are handed over before the load, and the address given there is used although
    // the file has its own.
    AppConfig::configure(3, argv);
    EXPECT_EQ(load(Value::object({{"HTTP_Url_Base", "http://file"}}), Value::object({})).httpUrlBase,
              "http://127.0.0.1:4567");
}

// Without a file neither pass runs, so texts are absent rather than empty and passwordCanModify
// stays false. Compare the unparsable file in the next test.
TEST(AppConfigFileTest, MissingFileLeavesOnlyTheIdentifierValues) {
    TestBundle bundle("a.b.OrvellaGX.p37");
    AppConfig& config = AppConfig::shareInstance();
    EXPECT_EQ(config.projectId, "37");
    EXPECT_EQ(config.projectType, "GX");
    EXPECT_FALSE(config.rootDict);
    EXPECT_FALSE(config.clientID);
    EXPECT_FALSE(config.httpUrlBase);
    EXPECT_FALSE(config.passwordCanModify);
    EXPECT_FALSE(config.Infor5w.taskId);
    EXPECT_FALSE(config.infoFromTrainRemind.needNav);
}

// The file exists but gives no dictionary, and the passes still run. The text rule therefore
// leaves empty strings and passwordCanModify becomes true, while ProjectTitle, taken unchanged,
// stays absent.
TEST(AppConfigFileTest, UnparsableFileRunsBothPassesOverNothing) {
    TestBundle bundle("a.b.Orvella.37");
    bundle.writeAppConfigText("<plist><dict><key>ClientID</key>");
    AppConfig& config = AppConfig::shareInstance();
    EXPECT_FALSE(config.rootDict);
    EXPECT_EQ(config.clientID, "");
    EXPECT_EQ(config.httpUrlBase, "");
    EXPECT_TRUE(config.passwordCanModify);
    EXPECT_FALSE(config.ProjectTitle);
}

TEST(AppConfigFileTest, ShippedFileGivesTheDevServerAddressAndKeepsSecretsOutOfLogs) {
    // No TestBundle here: both resets make the load read the app's own bundle instead of a folder
    // left by a test.
    pf::Bundle::resetForTests();
    AppConfig::resetForTests();
    unsetenv("TC_SERVER");
    // Opened before the load so that everything logged during it is searched for the secret.
    pf::DebugSinkCapture capture;
    AppConfig& config = AppConfig::shareInstance();
    EXPECT_EQ(config.projectId, "37");
    EXPECT_EQ(config.httpUrlBase, "http://127.0.0.1:8090");
    EXPECT_TRUE(config.showVideoEnter);  // from the build's own section
    // The value is dereferenced on the next line, so a missing one has to stop the test here.
    ASSERT_TRUE(config.clientSecret);
    EXPECT_EQ(capture.text().find(*config.clientSecret), std::string::npos);
    // Drops the settings of the shipped file, so the next test loads its own.
    AppConfig::resetForTests();
}

TEST(AppConfigRecordsTest, TrainingReminderRecordIsReplacedByAFreshOne) {
    TestBundle bundle("a.b.Orvella.37");
    AppConfig& config = AppConfig::shareInstance();
    config.infoFromTrainRemind.taskId = "5";
    config.infoFromTrainRemind.needNav = true;
    // The fresh record is not blank throughout: sid and uid start as "0", while taskId is absent.
    config.removeInfoFromTrainRemindData();
    EXPECT_FALSE(config.infoFromTrainRemind.taskId);
    EXPECT_FALSE(config.infoFromTrainRemind.needNav);
    EXPECT_EQ(config.infoFromTrainRemind.sid, "0");
    EXPECT_EQ(config.infoFromTrainRemind.uid, "0");
    // Changes projectId on the shared instance only. vistProjectId starts out equal to it but
    // keeps the id read from the identifier.
    config.setProjectId("88");
    EXPECT_EQ(AppConfig::shareInstance().projectId, "88");
    EXPECT_EQ(config.vistProjectId, "37");
}

}  // namespace
