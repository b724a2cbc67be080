#include "platform/foundation/ProtectedStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using pf::FileManager;
using pf::ProtectedStore;

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

bool contains(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

class ProtectedStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        pf::SecureStore::resetForTests();
        pf::Keychain::resetForTests();
        pf::UserDefaults::resetForTests();
        pf::AppPaths::resetForTests();
    }
    fs::path folder() const { return dir.path() / "Protected"; }
    tc::test::TempDir dir;
};

TEST_F(ProtectedStoreTest, TheStoredFileDoesNotContainTheTokenBytes) {
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.queued-access-token-4711";
    const std::string item = pf::md5Upper("OfflineData&alice");
    ProtectedStore store(folder());
    const std::string record = R"({"url":"/api/sign","accessToken":")" + token + R"("})";
    ASSERT_TRUE(store.writeText(item, record));

    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string bytes = FileManager::read(entry.path()).value_or("");
        EXPECT_FALSE(contains(bytes, token)) << entry.path();
        EXPECT_FALSE(contains(bytes, "accessToken")) << entry.path();
    }
    EXPECT_EQ(ProtectedStore(folder()).readText(item), record) << "a new instance opens it with the key file";
}

TEST_F(ProtectedStoreTest, FolderAndFilesAreTheOwnersOnly) {
    ASSERT_TRUE(FileManager::createFolder(folder()));
    ::chmod(folder().c_str(), 0755);
    ProtectedStore store(folder());
    ASSERT_TRUE(store.writeText("item", "secret"));
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(store.fileFor("item")), 0600u);
    EXPECT_EQ(modeOf(folder() / "store.key"), 0600u);
    EXPECT_EQ(FileManager::size(folder() / "store.key"), 32u);
}

TEST_F(ProtectedStoreTest, EveryWriteUsesAFreshNonce) {
    ProtectedStore store(folder());
    ASSERT_TRUE(store.writeText("item", "same"));
    const auto first = FileManager::read(store.fileFor("item"));
    ASSERT_TRUE(store.writeText("item", "same"));
    const auto second = FileManager::read(store.fileFor("item"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
}

TEST_F(ProtectedStoreTest, AnItemThatDoesNotOpenIsAbsentAndLoggedWithoutContent) {
    pf::DebugSinkCapture log;
    ProtectedStore store(folder());
    ASSERT_TRUE(store.writeText("a", "alpha"));
    ASSERT_TRUE(store.writeText("b", "beta"));

    // Another item's file under this item's name fails its associated data.
    const std::string bFile = FileManager::read(store.fileFor("b")).value();
    ASSERT_TRUE(FileManager::writeAtomically(store.fileFor("a"), bFile));
    EXPECT_FALSE(store.read("a"));

    std::string damaged = bFile;
    damaged.back() ^= 1;
    ASSERT_TRUE(FileManager::writeAtomically(store.fileFor("b"), damaged));
    EXPECT_FALSE(store.read("b"));

    ASSERT_TRUE(store.writeText("c", "gamma"));
    ASSERT_TRUE(FileManager::writeAtomically(folder() / "store.key", std::string(32, 'k'), 0600));
    EXPECT_FALSE(ProtectedStore(folder()).read("c")) << "another key";
    EXPECT_FALSE(store.read("never written"));

    EXPECT_EQ(log.lines().size(), 3u);
    for (const char* word : {"alpha", "beta", "gamma"}) EXPECT_FALSE(contains(log.text(), word));
}

TEST_F(ProtectedStoreTest, OpeningSweepsWhatAKilledWriteLeftBehind) {
    {
        ProtectedStore store(folder());
        ASSERT_TRUE(store.writeText("item", "kept"));
        FileManager::setBeforeRenameHookForTests([](const fs::path&, const fs::path&) { return false; });
        EXPECT_FALSE(store.writeText("item", "interrupted"));
        FileManager::resetForTests();
    }
    ASSERT_EQ(FileManager::list(folder()).size(), 3u) << "key, item and the interrupted write's temporary";
    ProtectedStore reopened(folder());
    EXPECT_EQ(reopened.readText("item"), "kept");
    EXPECT_EQ(FileManager::list(folder()), (std::vector<std::string>{reopened.fileFor("item").filename().string(), "store.key"}));
}

TEST_F(ProtectedStoreTest, RemoveForgetsTheItem) {
    ProtectedStore store(folder());
    ASSERT_TRUE(store.writeText("item", "x"));
    EXPECT_TRUE(store.remove("item"));
    EXPECT_FALSE(store.read("item"));
    EXPECT_FALSE(FileManager::exists(store.fileFor("item")));
    EXPECT_TRUE(store.remove("item")) << "removing an absent item is no failure";
}

TEST_F(ProtectedStoreTest, TheStandardStoreLivesUnderTheRootAndNeverInUserDefaults) {
    pf::AppPaths::setRoot(dir.path());
    const std::string token = "standard-store-token-99";
    ASSERT_TRUE(pf::SecureStore::standard().writeText("SynchronousFailedData", token));
    pf::UserDefaults::standard().synchronize();
    EXPECT_TRUE(FileManager::isFolder(pf::AppPaths::library() / "Protected"));
    EXPECT_FALSE(contains(FileManager::read(pf::UserDefaults::standard().file()).value_or(""), token));

    auto fake = std::make_shared<pf::InMemorySecureStore>();
    pf::SecureStore::setStandardForTests(fake);
    EXPECT_FALSE(pf::SecureStore::standard().read("SynchronousFailedData"));
    pf::SecureStore::standard().writeText("x", "y");
    EXPECT_EQ(fake->items().size(), 1u);
}

TEST_F(ProtectedStoreTest, KeychainKeepsPasswordsByItemName) {
    pf::AppPaths::setRoot(dir.path());
    pf::Keychain& keychain = pf::Keychain::standard();
    ASSERT_TRUE(keychain.setPassword("lastSystemLoginPassword", "pa55word"));
    ASSERT_TRUE(keychain.setPassword("reg_password", "other"));
    EXPECT_EQ(keychain.password("lastSystemLoginPassword"), "pa55word");

    pf::Keychain::resetForTests();
    pf::Keychain& relaunched = pf::Keychain::standard();
    EXPECT_EQ(relaunched.password("lastSystemLoginPassword"), "pa55word");
    EXPECT_TRUE(relaunched.deletePassword("lastSystemLoginPassword"));
    EXPECT_FALSE(relaunched.password("lastSystemLoginPassword"));
    EXPECT_EQ(relaunched.password("reg_password"), "other");

    for (const auto& entry : fs::recursive_directory_iterator(pf::AppPaths::root())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_FALSE(contains(FileManager::read(entry.path()).value_or(""), "other")) << entry.path();
    }
}

TEST_F(ProtectedStoreTest, KeychainOverTheInMemoryFake) {
    auto fake = std::make_shared<pf::InMemorySecureStore>();
    pf::Keychain::setStandardStoreForTests(fake);
    pf::Keychain::standard().setPassword("lastThirdQLLoginPassword", "third");
    EXPECT_EQ(pf::Keychain::standard().password("lastThirdQLLoginPassword"), "third");
    EXPECT_EQ(fake->items().size(), 1u);
    pf::Keychain::standard().deletePassword("lastThirdQLLoginPassword");
    EXPECT_TRUE(fake->items().empty());
}

}  // namespace
