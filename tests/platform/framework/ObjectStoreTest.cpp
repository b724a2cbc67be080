/*
 * Saves records and lists through an object store over a defaults file in a temporary folder, then
 * reads them back through the same store or through a second one opened on that file. Each record
 * is a StoredEntry, whose listed fields become the members of the JSON text kept under a key made
 * from the class name and an optional suffix. The fixture leaves the defaults object within reach,
 * so a test can look below the store at the raw text and at whether changes still wait to be
 * written. Opening the file again tells what reached the disk from what is only in memory.
 */
#include "platform/framework/ObjectStore.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

class StoredEntry : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(StoredEntry, pf::fw::ActiveObject)
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    // The fields named here are the ones stored, in this order: entry(1, "one") becomes
    // {"Id":1,"Title":"one"}.
    PF_FIELDS(Id, Title)
};
PF_REGISTER_CLASS(StoredEntry)
PF_DEFINE_CLASS(StoredEntry)

std::shared_ptr<StoredEntry> entry(std::int64_t id, std::string title) {
    auto e = std::make_shared<StoredEntry>();
    e->Id = id;
    e->Title = std::move(title);
    return e;
}

class ObjectStoreTest : public ::testing::Test {
protected:
    tc::test::TempDir dir;
    // Members are built in the order declared, so the folder comes before the path, the path
    // before the defaults, and the defaults before the store built on them.
    std::filesystem::path file = dir.path() / "store.defaults";
    std::unique_ptr<pf::UserDefaults> defaults = std::make_unique<pf::UserDefaults>(file);
    pf::fw::ObjectStore store{*defaults};
};

// Letters become upper case, while '.', '-' and '/' each become one '_', so "0..user" gives
// "0__USER"; '=' and Chinese characters stay. No key gives the class name alone, but an empty key
// still adds the '_', so the two name different entries.
TEST(ObjectStoreKey, UpperCasesAndReplacesSeparators) {
    struct {
        const char* cls;
        std::optional<std::string_view> key;
        const char* expected;
    } cases[] = {
        {"ExamStartData", std::nullopt, "EXAMSTARTDATA"},
        {"ExamStartData", "class=A.getDataType=0..userToken=b-c/d", "EXAMSTARTDATA_CLASS=A_GETDATATYPE=0__USERTOKEN=B_C_D"},
        {"Entry", "", "ENTRY_"},
        {"Entry", "课程.1", "ENTRY_课程_1"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::fw::ObjectStore::storageKey(c.cls, c.key), c.expected) << c.expected;
}

TEST_F(ObjectStoreTest, ARecordReadsBackAsAnInstanceOfItsClass) {
    store.save(*entry(1, "one"), "k");
    auto back = store.load<StoredEntry>("k");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, 1);
    EXPECT_EQ(back->Title, "one");
    EXPECT_FALSE(store.load<StoredEntry>()) << "the default entry is separate";
    EXPECT_EQ(defaults->string("STOREDENTRY_K"), R"({"Id":1,"Title":"one"})");
}

TEST_F(ObjectStoreTest, AListReadsBackInOrderAndRemoveForgetsIt) {
    store.saveList(StoredEntry::staticClass(), {entry(1, "a"), entry(2, "b")}, "list");
    auto list = store.loadList(StoredEntry::staticClass(), "list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<StoredEntry>((*list)[1])->Title, "b");
    store.remove(StoredEntry::staticClass(), "list");
    EXPECT_FALSE(store.loadList(StoredEntry::staticClass(), "list"));
    EXPECT_FALSE(store.contains(StoredEntry::staticClass(), "list"));
}

TEST_F(ObjectStoreTest, AListKeepsItsFirstRecordsUpToTheBound) {
    std::vector<pf::fw::ActiveObjectPtr> rows;
    for (int i = 0; i < static_cast<int>(pf::fw::ObjectStore::kMaxListRecords) + 5; ++i) rows.push_back(entry(i, "row"));
    // With a bound of N the list now has N + 6 slots, one of them null. The null takes no place in
    // the count, so the last record kept has Id N - 1; were it counted, that would be N - 2.
    rows.insert(rows.begin() + 1, nullptr);
    store.saveList(StoredEntry::staticClass(), rows, "long");
    auto list = store.loadList(StoredEntry::staticClass(), "long");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), pf::fw::ObjectStore::kMaxListRecords);
    EXPECT_EQ(std::dynamic_pointer_cast<StoredEntry>(list->front())->Id, 0);
    EXPECT_EQ(std::dynamic_pointer_cast<StoredEntry>(list->back())->Id,
              static_cast<int>(pf::fw::ObjectStore::kMaxListRecords) - 1);
}

TEST_F(ObjectStoreTest, ABatchWritesItsSavesTogetherAsItEnds) {
    {
        pf::fw::ObjectStore::Batch outer(store);
        store.save(*entry(1, "one"), "a");
        {
            pf::fw::ObjectStore::Batch inner(store);
            store.saveList(StoredEntry::staticClass(), {entry(2, "two")}, "b");
        }
        // Ending the inner batch writes nothing yet; the saves of both wait for the outermost one
        // to end.
        EXPECT_TRUE(defaults->hasUnsavedChanges()) << "the outer batch still lives";
    }
    EXPECT_FALSE(defaults->hasUnsavedChanges());
    pf::UserDefaults reopened(file);
    pf::fw::ObjectStore again(reopened);
    EXPECT_EQ(again.load<StoredEntry>("a")->Title, "one");
    EXPECT_EQ(again.loadList(StoredEntry::staticClass(), "b")->size(), 1u);
}

TEST_F(ObjectStoreTest, EverySaveIsWrittenThrough) {
    store.save(*entry(3, "kept"));
    EXPECT_FALSE(defaults->hasUnsavedChanges());
    // A second defaults object reads the file afresh, so it finds just what was written to disk.
    pf::UserDefaults reopened(file);
    pf::fw::ObjectStore again(reopened);
    auto back = again.load<StoredEntry>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title, "kept");
}

}  // namespace
