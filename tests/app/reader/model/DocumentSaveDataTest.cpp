// The reading-progress store: its key texts, the notice flag's test and set (kept across a
// restart), values kept apart per catalogue item, project, account and document, entries of a
// sub-chapter found under their chapter, ids compared as exact texts, and the offline seconds.
#include <gtest/gtest.h>

#include "app/reader/model/DocumentSaveData.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::Value;

// Checks a store of static functions that keep reading progress in the user defaults under
// composed text keys. A key joins the course, the catalogue item, the project, the document where
// one applies, and the account. The project and the account are ambient state, read anew on each
// call, so the fixture sets both before a test and switching either one leads to other entries.
// The rest of the fixture's world has to be set up first.
class DocumentSaveDataTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        account("li");
    }
    // Writes the account name that ends the keys; the next call to the store already uses it.
    static void account(const char* name) { pf::UserDefaults::standard().set("lastLoginAccount", Value(name)); }
};

// The course and the catalogue item are preceded by "&&", the later parts by a single "&". The
// finish key is the document key with "finish" placed before the account. Entries already saved
// are found by these exact texts, so a changed separator would lose them.
TEST_F(DocumentSaveDataTest, TheKeysAreTheTextsAsGiven) {
    EXPECT_EQ(DocumentSaveData::returnKeyWithCourseId_andCatalogId("101", "11"), "DocumentSaveData&&101&&11&37&li");
    EXPECT_EQ(DocumentSaveData::returnKeyWithCourseId_andCatalogId_andDocumentId("101", "11", "7101"),
              "DocumentSaveData&&101&&11&37&7101&li");
    EXPECT_EQ(DocumentSaveData::returnFinishKeyWithCourseId("101", "11", "7101"), "DocumentSaveData&&101&&11&37&7101&finish&li");
}

// Asking is also what sets the flag, so the order of the calls matters: the first answers false
// and each later one true.
TEST_F(DocumentSaveDataTest, TheNoticeFlagAnswersFalseOnceThenTrueAlsoAfterARestart) {
    EXPECT_FALSE(DocumentSaveData::documentAlerViewShow("101", "11", "7101"));
    EXPECT_TRUE(DocumentSaveData::documentAlerViewShow("101", "11", "7101"));
    // A restart: the store's file read afresh by a new process's store.
    pf::UserDefaults::standard().synchronize();
    // The file's bytes are taken before the reset and written back after it, so the new store can
    // know the flag from the file alone.
    const auto file = pf::AppPaths::library() / "Preferences" / "standard.defaults";
    const auto kept = pf::FileManager::read(file);
    ASSERT_TRUE(kept);
    pf::UserDefaults::resetForTests();
    ASSERT_TRUE(pf::FileManager::writeAtomically(file, *kept));
    EXPECT_TRUE(DocumentSaveData::documentAlerViewShow("101", "11", "7101"));
}

TEST_F(DocumentSaveDataTest, ValuesAreKeptApartPerCatalogueProjectAccountAndDocument) {
    DocumentSaveData::finishLookDocumentWithCourseId("101", "11", "7101");
    DocumentSaveData::saveAlreadyLookTime(95, "101", "11", "7101");
    EXPECT_TRUE(DocumentSaveData::returnfinishLookDocumentWithCourseId("101", "11", "7101"));
    // Each pair changes one id and keeps the other, which shows that the catalogue item and the
    // document each separate the values. The flag is asked once per pair, because a second
    // question would answer true.
    for (auto [catalog, document] : {std::pair{"12", "7101"}, std::pair{"11", "7102"}}) {
        EXPECT_FALSE(DocumentSaveData::returnfinishLookDocumentWithCourseId("101", catalog, document));
        EXPECT_EQ(DocumentSaveData::getAlreadyLookTimeWithCourseId("101", catalog, document), 0);
        EXPECT_FALSE(DocumentSaveData::documentAlerViewShow("101", catalog, document));
    }
    account("wang");
    EXPECT_FALSE(DocumentSaveData::returnfinishLookDocumentWithCourseId("101", "11", "7101"));
    EXPECT_EQ(DocumentSaveData::getAlreadyLookTimeWithCourseId("101", "11", "7101"), 0);
    // Back to the first account, so that the project is the one thing that differs in the last
    // check.
    account("li");
    AppConfig::shareInstance().setProjectId("52");
    EXPECT_FALSE(DocumentSaveData::returnfinishLookDocumentWithCourseId("101", "11", "7101"));
}

TEST_F(DocumentSaveDataTest, EntriesAreFoundByTheirIdAsExactText) {
    // The id occurs as text and as number. For "7101" the text entry stands first and is returned,
    // with 60 seconds and not the 99 of the later one.
    const pf::ValueList chapter = {Value::object({{"Id", 7001}, {"RatedSeconds", 10}}),
                                   Value::object({{"Id", "7101"}, {"RatedSeconds", 60}, {"Duration", 2}}),
                                   Value::object({{"Id", 7101}, {"RatedSeconds", 99}})};
    DocumentSaveData::saveResources(chapter, "101", "11");
    auto found = DocumentSaveData::returnDictWithCourseId("101", "11", "7101");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->get("RatedSeconds")->toInt(), 60);
    // A numeric id is matched through its text, so 7001 is found by "7001".
    EXPECT_EQ(DocumentSaveData::returnDictWithCourseId("101", "11", "7001")->get("RatedSeconds")->toInt(), 10);
    // "07101" is the same number but another text, so it finds nothing.
    EXPECT_FALSE(DocumentSaveData::returnDictWithCourseId("101", "11", "07101"));
    EXPECT_FALSE(DocumentSaveData::returnDictWithCourseId("101", "12", "7101"));
    // Saving an empty list replaces the chapter's entries and so removes them.
    DocumentSaveData::saveResources({}, "101", "11");
    EXPECT_FALSE(DocumentSaveData::returnDictWithCourseId("101", "11", "7101"));
}

TEST_F(DocumentSaveDataTest, TheOfflineSecondsBeforeAndAfterASave) {
    EXPECT_EQ(DocumentSaveData::getAlreadyLookTimeWithCourseId("101", "11", "7101"), 0);
    DocumentSaveData::saveAlreadyLookTime(95, "101", "11", "7101");
    EXPECT_EQ(DocumentSaveData::getAlreadyLookTimeWithCourseId("101", "11", "7101"), 95);
    // A save overwrites and does not add up: 95 followed by 0 reads back as 0, the same answer as
    // for a document without any saved time.
    DocumentSaveData::saveAlreadyLookTime(0, "101", "11", "7101");
    EXPECT_EQ(DocumentSaveData::getAlreadyLookTimeWithCourseId("101", "11", "7101"), 0);
}

}  // namespace
