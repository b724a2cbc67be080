// The shared state's device and per-account answers.
#include <gtest/gtest.h>

#include "app/service/config/AppConfig.h"
#include "app/shell/CommonData.h"
#include "app/shell/ContinueStudyInfo.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace {

using shell_test::ShellFixture;

// Writes the account straight into the user defaults, with no login request. CommonData looks the
// account up at each per-account call, so a second signInAs in the middle of a test changes the
// answers of the instance already held.
void signInAs(const std::string& account) { pf::UserDefaults::standard().set("lastLoginAccount", pf::Value(account)); }

TEST_F(ShellFixture, FreshInstallationAnswers) {
    CommonData& data = CommonData::sharedInstance();
    EXPECT_FALSE(data.isDownloadInAllNetwork());
    EXPECT_TRUE(data.isFirstRunApp());
    EXPECT_FALSE(data.hasUserLogin());
    EXPECT_FALSE(data.getUserInfo());
    EXPECT_TRUE(data.isShowContinueStudyInfo);
    EXPECT_FALSE(data.m_HaveNewVersion);
    EXPECT_FALSE(data.continueStudyInfo);

    data.setNoFirstRunApp();
    EXPECT_FALSE(data.isFirstRunApp());
    // The answer is stored as an explicit false and not removed, because a missing key reads as a
    // first run.
    EXPECT_EQ(pf::UserDefaults::standard().object("FirstRunApp"), pf::Value(false));
    data.setIsDownloadInAllNetwork(true);
    EXPECT_TRUE(data.isDownloadInAllNetwork());
    // The switch is stored as a number, so on is 1 under this key.
    EXPECT_EQ(pf::UserDefaults::standard().integer("kDownloadNoWifi_Key"), 1);
}

TEST_F(ShellFixture, PerAccountKeysAreDigestsOfAnyTypedName) {
    // The name holds path separators, dots, a space and the "&" that joins the key's parts.
    // Digesting it leaves hexadecimal digits alone, whatever the learner typed.
    const std::string typed = "../../Library/Preferences/x y&z";
    signInAs(typed);
    CommonData& data = CommonData::sharedInstance();
    // The two keys join their parts in opposite order: the purpose comes before the account here
    // and after it in the next one. Changing either order would orphan what is already stored.
    EXPECT_EQ(data.getSaveUserContinueStudyInfoKey(), pf::md5Upper("ContinueStudyInfo&" + typed));
    EXPECT_EQ(data.getLastStudyTargetIdKey(), pf::md5Upper(typed + "&lastUserTrain"));
    EXPECT_EQ(data.getLastStudyTargetIdKey().find_first_not_of("0123456789ABCDEF"), std::string::npos);

    data.setLastStudyTargetId("plan-9");
    EXPECT_EQ(data.getLastStudyTargetId(), "plan-9");
    signInAs("other");
    // The other account's key has no entry, and that comes back as no value, not as an empty
    // string.
    EXPECT_EQ(data.getLastStudyTargetId(), std::nullopt);
}

TEST_F(ShellFixture, ContinueStudyInfoIsKeptPerAccount) {
    signInAs("learner");
    auto info = std::make_shared<ContinueStudyInfo>();
    info->courseId = "c1";
    info->courseType = 2;
    info->fileId = "f3";
    CommonData::sharedInstance().setUserContinueStudyInfo(info);

    // Drops the instance but not the user defaults, so the next sharedInstance() has to read the
    // record back from storage. The account is still "learner", which decides the record it finds.
    CommonData::resetForTests();
    auto read = CommonData::sharedInstance().continueStudyInfo;
    ASSERT_TRUE(read) << "read at creation";
    EXPECT_EQ(read->courseId, "c1");
    EXPECT_EQ(read->courseType, 2);
    EXPECT_EQ(read->fileId, "f3");
    // A field that was never set stays absent through the round trip and does not turn into an
    // empty string.
    EXPECT_FALSE(read->chapterId);

    signInAs("other");
    EXPECT_FALSE(CommonData::sharedInstance().getUserContinueStudyInfo());
}

TEST_F(ShellFixture, LoginLogIsRecordedOnlyForASignedInAccount) {
    CommonData& data = CommonData::sharedInstance();
    // With no account there is nothing to file the record under, so the call must leave the
    // dictionary empty.
    data.saveUserAddLoginLogSuccess();
    EXPECT_TRUE(data.addUserLoginLogDic.empty());
    signInAs("learner");
    EXPECT_FALSE(data.isUserAddLoginLogSuccess());
    data.saveUserAddLoginLogSuccess();
    EXPECT_TRUE(data.isUserAddLoginLogSuccess());
    signInAs("other");
    EXPECT_FALSE(data.isUserAddLoginLogSuccess());
}

TEST_F(ShellFixture, UserLogoAndImageSchemes) {
    AppConfig& config = AppConfig::shareInstance();
    config.httpUrlBase = "http://h.example";
    // The middle scheme is left out on purpose, to show that a missing entry gives an empty name.
    config.ImgUrlScheme = pf::Value::object({{"smallScheme", "_s"}, {"largeScheme", "_l"}});
    CommonData& data = CommonData::sharedInstance();
    EXPECT_EQ(data.getFullQAUserLogo("~/up/~a.png"), "http://h.example/up/a.png");
    // Whole addresses come back unchanged, tildes included, and the scheme is recognised in upper,
    // lower or mixed case.
    for (const char* whole : {"http://cdn/a~b.png", "https://cdn/a~b.png", "HTTPS://cdn/a.png", "Http://cdn/a.png"})
        EXPECT_EQ(data.getFullQAUserLogo(whole), whole);
    EXPECT_EQ(data.getImgUrlSmallSchemeName(), "_s");
    EXPECT_EQ(data.getImgUrlMiddleSchemeName(), "");
    EXPECT_EQ(data.getImgUrlLargeSchemeName(), "_l");
    config.ImgUrlScheme.reset();
    EXPECT_EQ(data.getImgUrlSmallSchemeName(), "");
}

}  // namespace
