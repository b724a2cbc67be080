// The progress of an exercise attempt as the device keeps it: the key of every item per account,
// the value forms, the reading defaults, the clearing steps and a relaunch.
#include <gtest/gtest.h>

#include "app/question/record/CQuestionCard.h"
#include "app/question/store/AnswerStateStore.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"
#include "tests/app/question/answer/CardSample.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::Value;

// Each case works on the standard defaults, where the signed-in account is itself one of the
// entries. The cases therefore sign in first and then use the store.
class AnswerState : public tc::test::TestWorld {
protected:
    // The account is read whenever a key is built, not when the store is constructed. That is why
    // the one store member below can serve several accounts in turn.
    static void signInAs(const char* account) { pf::UserDefaults::standard().set("lastLoginAccount", Value(account)); }
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

    static PaperCard card(std::vector<std::pair<const char*, std::int64_t>> entries) { return answer_test::cardSample(entries); }

    // The first id keys every item except the seconds spent, which go by the second id, the
    // attempt's serial id.
    AnswerStateStore store{1024, std::string("S-77")};
};

// A key is the upper-case MD5 of a plain text made of prefix, item, account and id. For the
// answers of u1001 in exercise 1024 the text is AnswerCtrlUserAnswer&u1001&1024. Changing any part
// of it would leave progress already on a device out of reach.
TEST_F(AnswerState, EveryItemIsKeyedByItemAccountAndId) {
    struct Case {
        const char* account;  // nullptr: nobody signed in yet
        std::string_view item;
        std::string id;
    };
    // The rows cover both kinds of id, a missing account and an account outside ASCII, whose bytes
    // go into the digest as they are.
    const Case cases[] = {
        {"u1001", AnswerStateStore::kUserAnswer, "1024"},
        {"u1001", AnswerStateStore::kLastQuestionIndex, "1024"},
        {"u1001", AnswerStateStore::kUserTotalAnswer, "1024"},
        {"u1001", AnswerStateStore::kWrongQuestionArrayData, "1024"},
        {"u1001", AnswerStateStore::kAnswerHadCostSecond, "S-77"},
        {nullptr, AnswerStateStore::kUserAnswer, "1024"},
        {"李雷", AnswerStateStore::kLastQuestionIndex, "1024"},
    };
    for (const auto& c : cases) {
        // The account has to be removed explicitly, because the rows before have left u1001 signed
        // in. A missing account still yields a key, with the literal (null) in its place.
        if (c.account) signInAs(c.account);
        else defaults().remove("lastLoginAccount");
        // The expected text is put together here by hand, so a change in the order or the
        // separators of keyText shows up.
        const std::string text = "AnswerCtrl" + std::string(c.item) + "&" + (c.account ? c.account : "(null)") + "&" + c.id;
        EXPECT_EQ(AnswerStateStore::keyText(c.item, c.id), text);
        EXPECT_EQ(AnswerStateStore::key(c.item, c.id), pf::md5Upper(text)) << text;
    }
    signInAs("u1001");
    EXPECT_EQ(store.getSaveUserAnswerKey(), pf::md5Upper("AnswerCtrlUserAnswer&u1001&1024"));
    EXPECT_EQ(store.getSaveAnswerHadCostSecondKey(), pf::md5Upper("AnswerCtrlAnswerHadCostSecond&u1001&S-77"))
        << "the seconds are kept by the attempt's serial id";
    EXPECT_EQ(store.getLastQuestionCardDataKey(), pf::md5Upper("AnswerCtrlLastQuestionCardData&u1001&1024"));
}

TEST_F(AnswerState, ValuesKeepTheirFormsAndMissingOnesReadAsDefaults) {
    signInAs("u1001");
    // Nothing has been saved yet: numbers read as 0 and the answers as an empty dictionary, while
    // the card and the wrong list come back as absent, which a caller can tell from empty.
    EXPECT_EQ(store.getLastQuestionIndex(), 0);
    EXPECT_EQ(store.getAnswerHadCostSecond(), 0);
    EXPECT_TRUE(store.getUserAnswerDic().empty());
    EXPECT_FALSE(store.getLastQuestionCardData());
    EXPECT_FALSE(store.getLastWrongQuestionArrayData());

    store.saveLastQuestionIndex(7);
    store.saveAnswerHadCostSecond(75);
    pf::ValueObject answers;
    answers.set("3071", Value::list({"A", 1}));
    answers.set("3072", Value::list({"AC", 2}));
    // A question with an empty answer list is still an entry, which is why the dictionary read
    // back at the end has three.
    answers.set("3075", Value::list({}));
    store.saveUserAnswerDic(answers);
    store.saveLastWrongQuestionArrayData({"3072", "3075"});
    store.saveLastQuestionCardData(card({{"3071", 3}, {"3072", 2}}));

    // The checks go past the store to the raw defaults: numbers are kept as decimal text, the
    // answers as JSON text, and the wrong list as a real array.
    EXPECT_EQ(defaults().string(store.getSaveLastQuestionIndexKey()), "7");
    EXPECT_EQ(defaults().string(store.getSaveAnswerHadCostSecondKey()), "75");
    // The text is parsed before comparing, so the check does not depend on how the JSON is spaced.
    EXPECT_EQ(pf::parseJson(*defaults().string(store.getSaveUserAnswerKey())), Value(answers));
    EXPECT_EQ(defaults().array(store.getLastWrongQuestionArrayDataKey()), (pf::ValueList{"3072", "3075"}));
    const auto cardText = defaults().string("CPAPERPART_" + store.getLastQuestionCardDataKey());
    ASSERT_TRUE(cardText) << "the card goes through the object store under CPaperPart";
    auto read = store.getLastQuestionCardData();
    ASSERT_TRUE(read && read->size() == 1);
    // The second entry is taken because its status 2 differs from the first one's 3, so a mix-up
    // of entries would be seen.
    auto entry = (*(*read)[0]->QuestionIds)[1].as<CQuestionCard>();
    ASSERT_TRUE(entry) << "entries come back as card records";
    EXPECT_EQ(entry->sub_id, "3072");
    EXPECT_EQ(entry->status, 2);
    EXPECT_EQ(store.getUserAnswerDic().size(), 3u);
}

// An absent card leaves its key unwritten, whereas a card without parts is written as an empty
// JSON list, so the two stay distinct in the defaults.
TEST_F(AnswerState, AnAbsentCardStoresNothingAndAnEmptyOneStoresAnEmptyList) {
    signInAs("u1001");
    store.saveLastQuestionTotalCardData(std::nullopt);
    EXPECT_FALSE(defaults().object("CPAPERPART_" + store.getLastQuestionTotalCardDataKey()));
    store.saveLastQuestionTotalCardData(PaperCard{});
    EXPECT_EQ(defaults().string("CPAPERPART_" + store.getLastQuestionTotalCardDataKey()), "[]");
}

TEST_F(AnswerState, EachClearingStepRemovesExactlyItsItems) {
    signInAs("u1001");
    // All seven items are written, so that each step below shows both what it removes and what it
    // leaves.
    auto fill = [&] {
        store.saveLastQuestionIndex(4);
        store.saveAnswerHadCostSecond(30);
        store.saveUserAnswerDic(pf::ValueObject{{"1", Value::list({"A", 1})}});
        store.saveUserTotalAnswerDic(pf::ValueObject{{"1", Value::list({"A", 1})}});
        store.saveLastQuestionCardData(card({{"1", 3}}));
        store.saveLastQuestionTotalCardData(card({{"1", 3}}));
        store.saveLastWrongQuestionArrayData({"2"});
    };
    fill();
    // Answers and cards go, in both their current and their total form; the index, the seconds and
    // the list of wrong questions stay.
    store.removePassAnswersAndCards();
    EXPECT_TRUE(store.getUserAnswerDic().empty());
    EXPECT_TRUE(store.getUserTotalAnswerDic().empty());
    EXPECT_FALSE(store.getLastQuestionCardData());
    EXPECT_FALSE(store.getLastQuestionTotalCardData());
    EXPECT_EQ(store.getLastQuestionIndex(), 4) << "the result screen's restart keeps the index";
    EXPECT_EQ(store.getAnswerHadCostSecond(), 30);
    EXPECT_TRUE(store.getLastWrongQuestionArrayData());

    // The items are written again, since the second step has to start from a full store and not
    // from what the first one left.
    fill();
    store.clearForNewAttempt();
    EXPECT_FALSE(store.getLastQuestionCardData());
    // The raw text is checked because the getter returns 0 for a missing index too. The step
    // writes a zero here and does not remove the entry.
    EXPECT_EQ(defaults().string(store.getSaveLastQuestionIndexKey()), "0");
    EXPECT_EQ(store.getAnswerHadCostSecond(), 30) << "no step removes an earlier attempt's seconds";
    EXPECT_TRUE(store.getLastWrongQuestionArrayData());
}

// Both accounts use the same store and the same exercise id, so only the account in the key keeps
// their progress apart.
TEST_F(AnswerState, TwoAccountsKeepSeparateProgressAcrossALaunch) {
    signInAs("u1001");
    store.saveLastQuestionIndex(3);
    store.saveUserAnswerDic(pf::ValueObject{{"9", Value::list({"B", 2})}});
    signInAs("u2002");
    EXPECT_EQ(store.getLastQuestionIndex(), 0);
    store.saveLastQuestionIndex(8);
    store.saveLastQuestionCardData(card({{"9", 2}}));

    // The defaults are loaded anew as after a launch, so the values read below must have been
    // persisted and not merely held in memory.
    pf::UserDefaults::relaunchStandardForTests();
    signInAs("u1001");
    EXPECT_EQ(store.getLastQuestionIndex(), 3);
    EXPECT_EQ(store.getUserAnswerDic().size(), 1u);
    // Only u2002 saved a card, so finding one here would mean that the accounts share a key.
    EXPECT_FALSE(store.getLastQuestionCardData());
    signInAs("u2002");
    EXPECT_EQ(store.getLastQuestionIndex(), 8);
    EXPECT_TRUE(store.getLastQuestionCardData());
}

}  // namespace
