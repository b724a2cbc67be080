/*
 * Saves records of a small class through the shared store and checks what comes back by key, in
 * order, after an update and after a removal. The fixture points the application's paths at a
 * temporary folder before a test uses the store, and drops the store and the paths afterwards.
 * Saving depends on a record being marked changed.
 */
#include "platform/framework/ActiveRecord.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppPaths.h"
#include "tests/support/TestEnv.h"

namespace {

class Lesson : public pf::fw::ActiveRecord {
    PF_ACTIVE_OBJECT(Lesson, pf::fw::ActiveRecord)
public:
    std::optional<std::string> key;
    std::optional<std::int64_t> size;
    std::optional<double> share;
    PF_FIELDS(key, size, share)
};
PF_REGISTER_CLASS(Lesson)
PF_DEFINE_CLASS(Lesson)

class ActiveRecordTest : public ::testing::Test {
protected:
    void SetUp() override { pf::AppPaths::setRoot(root.path()); }
    // The store is dropped before the paths are reset, and both before the temporary folder goes,
    // since fixture members are destroyed only after TearDown.
    void TearDown() override {
        pf::fw::RecordStore::resetForTests();
        pf::AppPaths::resetForTests();
    }
    static std::shared_ptr<Lesson> saved(const std::string& key, std::int64_t size) {
        auto r = std::make_shared<Lesson>();
        r->key = key;
        r->size = size;
        // save() passes over a record that is not marked, so without this nothing would be stored.
        r->markChanged();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // helper has to return a record.
        EXPECT_TRUE(pf::fw::RecordStore::shared().save(*r));
        return r;
    }
    tc::test::TempDir root;
};

TEST_F(ActiveRecordTest, CreateFindUpdateDeleteInInsertionOrder) {
    auto& store = pf::fw::RecordStore::shared();
    auto first = saved("b", 1);
    saved("a", 2);
    saved("b", 3);
    auto found = store.findFirst<Lesson>("key", pf::Value("b"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size, 1) << "the first of two rows with the key";
    found->size = 10;
    found->share = 0.5;
    // True means no failure here, not that something was written: the next lookup still finds size
    // 1 and not 10.
    EXPECT_TRUE(store.save(*found)) << "not marked changed: left alone";
    EXPECT_EQ(store.findFirst<Lesson>("key", pf::Value("b"))->size, 1);
    found->markChanged();
    EXPECT_TRUE(store.save(*found));
    // Drops the shared store, so the rows below have to come from what was stored. The reference
    // taken at the top belongs to the old store, which is why shared() is asked again from here
    // on.
    pf::fw::RecordStore::resetForTests();
    auto all = pf::fw::RecordStore::shared().fetchAll<Lesson>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->size, 10);
    EXPECT_EQ(all[0]->share, 0.5);
    EXPECT_EQ(all[1]->key, "a");
    EXPECT_TRUE(pf::fw::RecordStore::shared().remove(*all[1]));
    EXPECT_EQ(pf::fw::RecordStore::shared().fetchAll<Lesson>().size(), 2u);
    EXPECT_FALSE(pf::fw::RecordStore::shared().findFirst<Lesson>("key", pf::Value("a")));
}

TEST_F(ActiveRecordTest, ValuesAreBoundNeverSpliced) {
    // Spliced into a statement, the quote in this key would end the text early. Bound as a value
    // it is plain data, so the same key finds the row and the table is still there.
    saved("x'); DROP TABLE \"Lesson\"; --", 1);
    auto found = pf::fw::RecordStore::shared().findFirst<Lesson>("key", pf::Value("x'); DROP TABLE \"Lesson\"; --"));
    ASSERT_TRUE(found);
    EXPECT_EQ(pf::fw::RecordStore::shared().fetchAll<Lesson>().size(), 1u);
    // A column the class does not have gives no record.
    EXPECT_FALSE(pf::fw::RecordStore::shared().findFirst<Lesson>("no such column", pf::Value("x")));
}

}  // namespace
