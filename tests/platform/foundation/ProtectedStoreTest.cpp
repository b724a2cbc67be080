#include "platform/foundation/ProtectedStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/FolderWatch.h"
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

// A store hands out what it opened before only while the file stays as it was: a rewrite by
// another store on the same folder, a removal and a damage in place are all seen at once.
TEST_F(ProtectedStoreTest, ReadsSeeEveryChangeOfTheFile) {
    ProtectedStore store(folder());
    ProtectedStore other(folder());
    ASSERT_TRUE(store.writeText("token", "first"));
    EXPECT_EQ(store.readText("token"), "first");
    ASSERT_TRUE(other.writeText("token", "second"));
    EXPECT_EQ(store.readText("token"), "second");
    ASSERT_TRUE(other.remove("token"));
    EXPECT_FALSE(store.read("token"));
    ASSERT_TRUE(other.writeText("token", "third"));
    EXPECT_EQ(store.readText("token"), "third");
    auto file = FileManager::read(store.fileFor("token"));
    ASSERT_TRUE(file);
    file->back() ^= 1;
    {
        std::FILE* out = std::fopen(store.fileFor("token").c_str(), "r+b");
        ASSERT_TRUE(out);
        std::fwrite(file->data(), 1, file->size(), out);
        std::fclose(out);
    }
    pf::DebugSinkCapture log;
    EXPECT_FALSE(store.read("token")) << "damaged in place, same size";
}

// The same while no watch of the folder stands (no folder yet), and across the folder's removal,
// which ends the watch: nothing opened before is handed out again.
TEST_F(ProtectedStoreTest, ReadsSeeTheFolderMadeAndRemoved) {
    ProtectedStore store(folder());
    ProtectedStore other(folder());
    EXPECT_FALSE(store.read("token")) << "no folder yet";
    ASSERT_TRUE(other.writeText("token", "first"));
    EXPECT_EQ(store.readText("token"), "first");
    EXPECT_EQ(store.readText("token"), "first");
    fs::remove_all(folder());
    EXPECT_FALSE(store.read("token"));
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

namespace {

pf::Bytes bytesOf(std::string_view text) { return pf::Bytes(text.begin(), text.end()); }

// Nothing for a journal that could not be read.
std::optional<std::vector<std::string>> textsOf(const std::optional<std::vector<pf::Bytes>>& records) {
    if (!records) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& r : *records) out.emplace_back(r.begin(), r.end());
    return out;
}

class ProtectedJournalTest : public ProtectedStoreTest {};

TEST_F(ProtectedJournalTest, RecordsComeBackInOrderSealedAndReplaceable) {
    const std::string token = "queued-access-token-4711";
    ProtectedStore store(folder());
    EXPECT_EQ(textsOf(store.readJournal("queue")), std::vector<std::string>{}) << "none written yet";
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("first " + token), true));
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("second"), false));
    EXPECT_EQ(textsOf(ProtectedStore(folder()).readJournal("queue")),
              (std::vector<std::string>{"first " + token, "second"}));
    EXPECT_FALSE(contains(FileManager::read(store.journalFor("queue")).value_or(""), token));
    EXPECT_EQ(modeOf(store.journalFor("queue")), 0600u);

    ASSERT_TRUE(store.replaceJournal("queue", {bytesOf("only")}));
    EXPECT_EQ(textsOf(store.readJournal("queue")), (std::vector<std::string>{"only"}));
    ASSERT_TRUE(store.replaceJournal("queue", {}));
    EXPECT_FALSE(FileManager::exists(store.journalFor("queue")));
    EXPECT_FALSE(store.readText("queue")) << "journals and items are apart";
}

// Journals live apart from the items, so that a queue's appends reach no watch over the items;
// a journal kept beside the items, as earlier versions kept it, moves in with its records.
TEST_F(ProtectedJournalTest, AppendsReachNoWatchOverTheItemsAndAnEarlierJournalMovesIn) {
    {
        ProtectedStore earlier(folder());
        ASSERT_TRUE(earlier.appendToJournal("queue", bytesOf("kept"), true));
        ASSERT_TRUE(FileManager::move(earlier.journalFor("queue"), folder() / "queue.journal"));
    }
    ProtectedStore store(folder());
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("added"), false));
    EXPECT_FALSE(FileManager::exists(folder() / "queue.journal"));
    EXPECT_EQ(modeOf(store.journalFor("queue").parent_path()), 0700u);

    pf::FolderWatch items(folder());
    ASSERT_TRUE(items.take().watching);
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("watched"), false));
    ASSERT_TRUE(store.replaceJournal("other", {bytesOf("replaced")}));
    EXPECT_TRUE(items.take().names.empty());
    EXPECT_EQ(textsOf(ProtectedStore(folder()).readJournal("queue")), (std::vector<std::string>{"kept", "added", "watched"}));
}

// A folder removed under a running store is made again at the next write, with the key the store
// holds: what is written from then on opens after a restart, items and journals alike.
TEST_F(ProtectedJournalTest, AFolderRemovedUnderTheStoreIsMadeAgainWithItsKey) {
    ProtectedStore store(folder());
    ASSERT_TRUE(store.writeText("token", "first"));
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("one"), false));
    fs::remove_all(folder());
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("two"), false));
    ASSERT_TRUE(store.writeText("token", "second"));
    EXPECT_EQ(modeOf(folder()), 0700u);
    ProtectedStore restarted(folder());
    EXPECT_EQ(restarted.readText("token"), "second");
    EXPECT_EQ(textsOf(restarted.readJournal("queue")), (std::vector<std::string>{"two"}));
}

// A process killed in mid-append leaves the file cut at any byte: what reads is every record
// written whole, and the next append follows them.
TEST_F(ProtectedJournalTest, AJournalCutAtAnyByteReadsAsItsWholeRecordsAndTakesAppends) {
    ProtectedStore store(folder());
    const std::vector<std::string> records{"one", "two two", "three three three"};
    for (const auto& r : records) ASSERT_TRUE(store.appendToJournal("j", bytesOf(r), false));
    const std::string full = FileManager::read(store.journalFor("j")).value_or("");
    std::vector<std::size_t> ends;  // where each whole record ends in the file
    for (std::size_t n = 1; n <= records.size(); ++n) {
        ProtectedStore counting(dir.path() / ("count" + std::to_string(n)));
        for (std::size_t i = 0; i < n; ++i) counting.appendToJournal("j", bytesOf(records[i]), false);
        ends.push_back(FileManager::size(counting.journalFor("j")).value_or(0));
    }
    pf::DebugSinkCapture quiet;
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        ASSERT_TRUE(FileManager::writeAtomically(store.journalFor("j"), std::string_view(full).substr(0, cut), 0600));
        std::size_t whole = static_cast<std::size_t>(std::count_if(ends.begin(), ends.end(), [&](auto e) { return e <= cut; }));
        std::vector<std::string> expected(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(whole));
        ASSERT_EQ(textsOf(store.readJournal("j")), expected) << "cut at " << cut;
        ASSERT_TRUE(store.appendToJournal("j", bytesOf("after"), false));
        expected.push_back("after");
        ASSERT_EQ(textsOf(store.readJournal("j")), expected) << "cut at " << cut;
    }
}

// A journal that does not open as this key's (another key file in place, a header or a whole
// record damaged) is not taken for a torn one: its read fails and it stays as it was, so that
// with the key file or the bytes put back every record reads again.
// A journal that does not open is kept whole beside its place, each under a name of its own, and
// the list starts again: what is appended after reads back.
TEST_F(ProtectedJournalTest, AJournalThatDoesNotOpenIsMovedAsideWholeAndTheListGoesOn) {
    const std::vector<std::pair<const char*, std::function<void(std::string& key, std::string& journal)>>> spoils{
        {"another key", [](std::string& key, std::string&) { key.assign(32, 'k'); }},
        {"a damaged header", [](std::string&, std::string& journal) { journal[1] ^= 1; }},
        {"a damaged first record", [](std::string&, std::string& journal) { journal[12] ^= 1; }},
        {"a damaged last record", [](std::string&, std::string& journal) { journal.back() ^= 1; }},
    };
    const fs::path keyFile = folder() / "store.key";
    const fs::path journalFile = ProtectedStore(folder()).journalFor("queue");
    pf::DebugSinkCapture log;
    int moved = 0;
    for (const auto& [name, spoil] : spoils) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ProtectedStore(folder()).replaceJournal("queue", {bytesOf("one"), bytesOf("two")}));
        const std::string key = FileManager::read(keyFile).value_or("");
        std::string spoiltKey = key, spoiltJournal = FileManager::read(journalFile).value_or("");
        spoil(spoiltKey, spoiltJournal);
        ASSERT_TRUE(FileManager::writeAtomically(keyFile, spoiltKey, 0600));
        ASSERT_TRUE(FileManager::writeAtomically(journalFile, spoiltJournal, 0600));
        ProtectedStore store(folder());
        auto read = store.readJournal("queue");
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->empty());
        const std::string aside = journalFile.string() + ".unreadable" + (moved++ ? "-" + std::to_string(moved) : "");
        EXPECT_EQ(FileManager::read(aside), spoiltJournal);
        ASSERT_TRUE(store.appendToJournal("queue", bytesOf("three"), true));
        EXPECT_EQ(textsOf(ProtectedStore(folder()).readJournal("queue")), std::vector<std::string>{"three"});
        ASSERT_TRUE(FileManager::writeAtomically(keyFile, key, 0600));
    }
    EXPECT_NE(log.text().find("a journal did not open; kept as queue"), std::string::npos) << log.text();
}

// Damage that comes to the open journal's own bytes (the disk, not a replacing write): the store
// that moves it aside writes what comes next into a journal of the item's own, not the moved one.
TEST_F(ProtectedJournalTest, RecordsAppendedAfterAJournalIsMovedAsideGoToTheNewJournal) {
    ProtectedStore store(folder());
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("A"), true));
    {
        std::fstream journal(store.journalFor("queue"), std::ios::in | std::ios::out | std::ios::binary);
        journal.seekg(-1, std::ios::end);
        const char last = static_cast<char>(journal.get());
        journal.seekp(-1, std::ios::end);
        journal.put(static_cast<char>(last ^ 1));
    }
    pf::DebugSinkCapture quiet;
    EXPECT_EQ(textsOf(store.readJournal("queue")), std::vector<std::string>{}) << "moved aside";
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("B"), true));
    EXPECT_EQ(textsOf(store.readJournal("queue")), std::vector<std::string>{"B"});
    EXPECT_EQ(textsOf(ProtectedStore(folder()).readJournal("queue")), std::vector<std::string>{"B"});
}

// A key file that cannot be read (here a link that leads round in a loop; an I/O error or no
// descriptor left do the same) is not taken for a missing one: no new key is written over it, and
// once it reads again, what it sealed opens.
TEST_F(ProtectedStoreTest, AKeyFileThatCannotBeReadIsNotReplaced) {
    ASSERT_TRUE(ProtectedStore(folder()).writeText("token", "kept"));
    const fs::path keyFile = folder() / "store.key";
    const fs::path kept = folder() / "kept.key";
    fs::rename(keyFile, kept);
    fs::create_symlink(keyFile.filename(), keyFile);
    EXPECT_FALSE(ProtectedStore(folder()).writeText("other", "x"));
    EXPECT_TRUE(fs::is_symlink(keyFile)) << "nothing was written over the key file";
    fs::remove(keyFile);
    fs::rename(kept, keyFile);
    EXPECT_EQ(ProtectedStore(folder()).readText("token"), "kept");
}

// An append that the disk had no room for, tried twice over, is reported and leaves nothing:
// the records appended once there is room again read back after a restart.
TEST_F(ProtectedJournalTest, AnAppendThatDidNotFitLeavesTheLaterOnesReadable) {
    ProtectedStore store(folder());
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("one"), true));
    const auto size = FileManager::size(store.journalFor("queue")).value_or(0);
    {
        tc::test::FileSizeLimit full(size + 10);
        EXPECT_FALSE(store.appendToJournal("queue", bytesOf(std::string(100, 'x')), true));
    }
    EXPECT_EQ(FileManager::size(store.journalFor("queue")), size);
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("three"), true));
    ASSERT_TRUE(store.appendToJournal("queue", bytesOf("four"), true));
    EXPECT_EQ(textsOf(ProtectedStore(folder()).readJournal("queue")), (std::vector<std::string>{"one", "three", "four"}));
}

// Two threads that first use a store at once, as a launch reads the queue while a request reads
// the token, seal under one key: what both wrote opens after a restart.
TEST_F(ProtectedJournalTest, ThreadsFirstUsingAStoreAtOnceSealUnderOneKey) {
    for (int run = 0; run < 50; ++run) {
        const fs::path at = dir.path() / ("run" + std::to_string(run));
        {
            ProtectedStore store(at);
            std::latch start(2);
            std::thread worker([&] {
                start.arrive_and_wait();
                EXPECT_TRUE(store.writeText("token", "t"));
            });
            start.arrive_and_wait();
            EXPECT_TRUE(store.appendToJournal("queue", bytesOf("q"), false));
            worker.join();
        }
        ProtectedStore restarted(at);
        ASSERT_EQ(restarted.readText("token"), "t") << "run " << run;
        ASSERT_EQ(textsOf(restarted.readJournal("queue")), std::vector<std::string>{"q"}) << "run " << run;
    }
}

}  // namespace
