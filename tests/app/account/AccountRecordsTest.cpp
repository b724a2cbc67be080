// The token and user records: readings from the service's Data and the stored archives.
#include <gtest/gtest.h>

#include "app/account/StringValidate.h"
#include "app/account/ZAVIROAnswers.h"
#include "app/account/YOATokenObject.h"
#include "app/account/YOAUserObject.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/account/AccountTestSupport.h"

namespace {

using account_test::AccountFixture;

// Pins how token and user records are read from the service's Data, archived and read back, and
// how the token store hands them out. The plain tests work on records alone: fromData builds one
// from a Value object, the archive carries it, and the decoded copy is compared. The fixture tests
// go through ZAVIRO, whose token record lies in the secure store under "tokenObject", where
// setAccessToken writes it and accessToken and yoaTokenObj read it back. The last test fixes what
// the text checks take as blank and as empty.
TEST(AccountRecords, UserReadingsFollowTheirKinds) {
    auto user = YOAUserObject::fromData(*pf::Value::object({{"UserName", pf::Value()},
                                                            {"Email", "  "},
                                                            {"Mobile", " 138 "},
                                                            {"avatarObjectID", "77abc"},
                                                            {"HasPassword", 1},
                                                            {"IsVerifyLoginEmail", "true"},
                                                            {"AvatarUrl", pf::Value()}})
                                             .objectValue());
    EXPECT_EQ(user->userID, 0) << "absent UserId";
    EXPECT_EQ(user->userName, "");
    EXPECT_EQ(user->email, "");
    // Blank text is reduced to "" (the Email of two spaces above), but text with content keeps its
    // outer spaces: " 138 " is not trimmed.
    EXPECT_EQ(user->mobile, " 138 ");
    // A text read as a number yields its leading digits, so "77abc" becomes 77 instead of being
    // refused.
    EXPECT_EQ(user->avatarObjectID, 77);
    // The number 1 counts as true here, in contrast to the text "true" on the next field.
    EXPECT_TRUE(user->hasPassword);
    EXPECT_FALSE(user->isVerifyLoginEmail) << "a text is no truth value";
    EXPECT_EQ(user->avatarURL, pf::Value()) << "null kept as it came";
    EXPECT_FALSE(user->accountList);
}

TEST(AccountRecords, TokenArchiveKeepsAllSixFields) {
    auto token = YOATokenObject::fromData(*pf::Value::object({{"client_id", "10001"},
                                                              {"access_token", "a"},
                                                              {"refresh_token", "r"},
                                                              {"expire_in", 7200},
                                                              {"create_timestamp", 1500000000},
                                                              {"user_id", 1001}})
                                               .objectValue());
    auto back = pf::unarchive<YOATokenObject>(pf::archivedData(*token));
    ASSERT_TRUE(back);
    // client_id arrived as the text "10001"; the record holds it as a number, and that number is
    // what the archive brings back.
    EXPECT_EQ(back->clientID, 10001);
    EXPECT_EQ(back->accessToken, "a");
    EXPECT_EQ(back->refreshToken, "r");
    EXPECT_EQ(back->expireIn, 7200);
    EXPECT_EQ(back->createTimestamp, 1500000000);
    EXPECT_EQ(back->userID, 1001);
    EXPECT_FALSE(pf::unarchive<YOATokenObject>(pf::Bytes{'x', 'y'})) << "other data decodes to nothing";
}

TEST(AccountRecords, StoredUserLosesOnlyTheModifyFlag) {
    auto user = YOAUserObject::fromData(*pf::Value::object({{"UserId", 5},
                                                            {"UserName", "learner"},
                                                            {"IsCanModifyPwd", true},
                                                            {"SecurityEmailIsVerify", true},
                                                            {"AccountList", pf::Value::list({"a", "b"})}})
                                             .objectValue());
    pf::KeyedArchive archive;
    user->encodeWithCoder(archive);
    // The flag was true in the Data, so its absence shows that encoding leaves it out whatever its
    // value. The decoded record below therefore falls back to false, while securityEmailIsVerify,
    // also true, survives.
    EXPECT_FALSE(archive.contains("isCanModifyPwd"));
    auto back = YOAUserObject::initWithCoder(archive);
    EXPECT_EQ(back->userID, 5);
    EXPECT_EQ(back->userName, "learner");
    EXPECT_TRUE(back->securityEmailIsVerify);
    EXPECT_EQ(back->accountList, pf::Value::list({"a", "b"}));
    EXPECT_FALSE(back->isCanModifyPwd);
}

TEST_F(AccountFixture, SetAccessTokenKeepsTheUserIdAndIgnoresAMissingToken) {
    auto token = YOATokenObject::fromData(*pf::Value::object({{"access_token", "a"}, {"user_id", 42}}).objectValue());
    zaviro_answers::storeTokenRecord(*token);
    // The call returns true although nothing is replaced: "a" is still the stored token. A true
    // result is thus no proof that the token changed.
    EXPECT_TRUE(ZAVIRO::setAccessToken(std::nullopt, "r", "1", "2", "3"));
    EXPECT_EQ(ZAVIRO::accessToken(), "a");
    // There is no argument for the user id, so 42 has to be carried over from the record already
    // stored. The numbers come as texts: "7200x" is read as 7200, and an absent client id becomes
    // 0.
    EXPECT_TRUE(ZAVIRO::setAccessToken("b", "r", "100", "7200x", std::nullopt));
    auto stored = ZAVIRO::yoaTokenObj();
    EXPECT_EQ(stored->accessToken, "b");
    EXPECT_EQ(stored->userID, 42);
    EXPECT_EQ(stored->createTimestamp, 100);
    EXPECT_EQ(stored->expireIn, 7200);
    EXPECT_EQ(stored->clientID, 0);
    EXPECT_FALSE(pf::UserDefaults::standard().data("tokenObject")) << "tokens stay out of the plain store";
}

// The token is read for every request; what one reader does to its record, or a new token, must
// not be hidden by the record decoded before.
TEST_F(AccountFixture, EachReadOfTheTokenIsTheStoredRecordOfItsOwn) {
    ZAVIRO::setAccessToken("first", "r", "1", "7200", "3");
    auto mine = ZAVIRO::yoaTokenObj();
    // Changes the reader's own object without storing it. If reads shared one decoded record, the
    // next accessToken would return this text.
    mine->accessToken = "changed by a reader";
    EXPECT_EQ(ZAVIRO::accessToken(), "first");
    // A second store right after a read must show at once; a decoded record kept across the write
    // would still say "first".
    ZAVIRO::setAccessToken("second", "r", "1", "7200", "3");
    EXPECT_EQ(ZAVIRO::accessToken(), "second");
    // Takes the record away beneath ZAVIRO, without any of its methods being told. Both readers
    // must then find nothing, so they have to depend on the store itself.
    pf::SecureStore::standard().remove("tokenObject");
    EXPECT_FALSE(ZAVIRO::yoaTokenObj());
    EXPECT_FALSE(ZAVIRO::accessToken());
}

TEST(AccountRecords, BlankMeansAbsentEmptyOrWhiteSpaceOnly) {
    EXPECT_FALSE(isNotBlank(std::optional<std::string>()));
    EXPECT_FALSE(isNotBlank(std::optional<std::string>("")));
    EXPECT_FALSE(isNotBlank(std::optional<std::string>("\n")));
    EXPECT_TRUE(isNotBlank(std::optional<std::string>("  a  ")));
    // One space separates the two checks: it is blank, yet not empty, since isNotEmpty does not
    // look at what the characters are.
    EXPECT_TRUE(isNotEmpty(std::optional<std::string>(" ")));
    EXPECT_FALSE(isNotEmpty(std::optional<std::string>("")));
}

}  // namespace
