// The exercise data centre's start data, restored per account and unit resource from the start
// cache, as the offline replay asks for it.
#include <gtest/gtest.h>

#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/offline/OfflineDataObject.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::Value;

// Each test starts signed in as alice with a fresh data centre, so start data can only come from
// what the test itself caches or assigns.
class DataCentre : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The centre is one object for the whole process. It is reset before and after each test
        // so that start data does not pass from one test to the next.
        QuestionDataCenterManager::resetForTests();
        signInAs("alice");
    }
    void TearDown() override {
        QuestionDataCenterManager::resetForTests();
        TestWorld::TearDown();
    }

    // The start cache is kept apart by this stored account name, so changing it is enough to look
    // at another account's cache.
    static void signInAs(const char* account) { pf::UserDefaults::standard().set("lastLoginAccount", Value(account)); }

    // What an earlier start of the unit resource left in the start cache.
    static void cacheStart(std::int64_t unit, const char* serial) {
        // Used only to write the cache, so it needs no observer. The account signed in at the time
        // of saving decides whose cache it is.
        auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
        model->unitResourceId = unit;
        model->exerciseStartData = pf::fw::fromJson<ExerciseStartData>(Value::object(
            {{"SerialId", serial}, {"PaperPart", Value::list({Value::object({{"Title", "一"}, {"QuestionIds", Value::list({7, 8})}})})}}));
        model->saveCache();
    }
};

TEST_F(DataCentre, SharedInstanceIsOneObject) {
    EXPECT_EQ(QuestionDataCenterManager::sharedInstance(), QuestionDataCenterManager::sharedInstance());
    EXPECT_FALSE(QuestionDataCenterManager::sharedInstance()->startData);
}

TEST_F(DataCentre, LoadCacheRestoresTheUnitsStartDataByNumberOrText) {
    cacheStart(88, "S-88");
    for (const Value& unit : {Value(88), Value("88")}) {
        // A new centre for each form of the id; otherwise the data loaded for the number 88 would
        // also satisfy the check for the text "88".
        QuestionDataCenterManager::resetForTests();
        auto centre = QuestionDataCenterManager::sharedInstance();
        centre->loadCache(unit);
        ASSERT_TRUE(centre->startData) << unit.toText();
        EXPECT_EQ(centre->startData->SerialId, "S-88");
        ASSERT_TRUE(centre->startData->PaperPart);
        auto part = centre->startData->PaperPart->front().as<CPaperPart>();
        ASSERT_TRUE(part) << "paper parts come back as CPaperPart records";
        EXPECT_EQ(part->Title, "一");
    }
}

TEST_F(DataCentre, NothingCachedLeavesTheStartDataAsItIs) {
    cacheStart(88, "S-88");
    auto centre = QuestionDataCenterManager::sharedInstance();
    auto current = std::make_shared<ExerciseStartData>();
    current->SerialId = "CURRENT";
    centre->startData = current;
    // Three ways to find nothing: a unit that was not cached, a text that is not a number although
    // it ends in 88, and no unit at all.
    for (const std::optional<Value>& unit : {std::optional<Value>(Value(99)), std::optional<Value>(Value("x88")),
                                             std::optional<Value>()}) {
        centre->loadCache(unit);
        // Compares pointers, so even an equal copy put in its place would fail.
        EXPECT_EQ(centre->startData, current);
    }
    // Unit 88 is cached, but for alice; bob asking for the same unit must find nothing.
    signInAs("bob");
    centre->loadCache(Value(88));
    EXPECT_EQ(centre->startData, current) << "another account's cache is not this one's";
}

// A replayed answer batch takes the current serial id as its last query value, encoded so that
// the serial cannot bring parameters of its own.
TEST_F(DataCentre, AReplayedBatchEndsWithTheCurrentSerialIdEncoded) {
    auto centre = QuestionDataCenterManager::sharedInstance();
    centre->startData = std::make_shared<ExerciseStartData>();
    OfflineDataObject record;
    record.resClassName = "SaveAnswerRespone";
    // In the second case & becomes %26 and = becomes %3D, so the whole serial stays one value
    // instead of adding a second accessToken.
    const std::pair<const char*, const char*> cases[] = {{"NEW-1", "serialId=NEW-1"}, {"N&accessToken=x", "serialId=N%26accessToken%3Dx"}};
    for (const auto& [serial, tail] : cases) {
        centre->startData->SerialId = serial;
        ApiRoutine routine;
        // Only the last value is exchanged: OLD gives way to the current serial and everything
        // before it stays as recorded.
        routine.requestUrl = "v1/37/101/exercise/savebatch?accessToken=tok&serialId=OLD";
        centre->repairExerciseRequest(record, routine);
        EXPECT_EQ(routine.requestUrl, std::string("v1/37/101/exercise/savebatch?accessToken=tok&") + tail);
    }
}

}  // namespace
