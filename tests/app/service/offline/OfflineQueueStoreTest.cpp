// The offline queue's store on the protected store of a temporary root: what its saves leave on
// the disk, as a new process loads it, when the disk fills, when a journal does not open, and when
// the process dies between the writes of one save.
#include "app/service/offline/OfflineQueueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProtectedStore.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

namespace fs = std::filesystem;
using pf::FileManager;
using Records = OfflineQueueStore::Records;

constexpr const char* kQueue = "Q";
constexpr const char* kFailed = "F";

class OfflineQueueStoreTest : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        pf::SecureStore::resetForTests();
    }
    void TearDown() override {
        FileManager::resetForTests();
        pf::SecureStore::resetForTests();
        ModelFixture::TearDown();
    }

    static std::shared_ptr<OfflineDataObject> request(int n) {
        ApiRoutine routine;
        routine.requestUrl = "v1/37/study/" + std::to_string(n);
        routine.resClassName = "ResponeActiveObject";
        return OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime);
    }
    // The numbers of the requests, by the path each was made with.
    static std::vector<int> numbersOf(const std::optional<Records>& records) {
        std::vector<int> numbers;
        for (const auto& record : records.value_or(Records{})) {
            const std::string url = record->requestUrl.value_or("/0");
            numbers.push_back(std::stoi(url.substr(url.rfind('/') + 1)));
        }
        return numbers;
    }
    // The same request object for the same number throughout a test, as the queue holds them.
    Records requests(const std::vector<int>& numbers) {
        Records records;
        for (int n : numbers) {
            auto& made = made_[n];
            if (!made) made = request(n);
            records.push_back(made);
        }
        return records;
    }
    static fs::path protectedFolder() { return pf::AppPaths::library() / "Protected"; }
    static fs::path journalOf(const std::string& key) { return pf::ProtectedStore(protectedFolder()).journalFor(key); }

    // The lists as a new process finds them.
    static OfflineQueueStore::Lists restarted() {
        pf::SecureStore::resetForTests();
        return OfflineQueueStore().load(kQueue, kFailed);
    }

    pf::DebugSinkCapture quiet;

private:
    std::map<int, std::shared_ptr<OfflineDataObject>> made_;
};

// A queue journal that does not open (another key file in place) is neither written over nor
// left in the way: it is kept whole beside its place, and the requests queued after it are kept.
TEST_F(OfflineQueueStoreTest, AJournalThatDoesNotOpenIsKeptAsideAndTheQueueGoesOn) {
    {
        OfflineQueueStore store;
        store.load(kQueue, kFailed);
        store.save(kQueue, Records{request(1), request(2)}, kFailed, Records{});
    }
    const std::string journal = FileManager::read(journalOf(kQueue)).value_or("");
    ASSERT_TRUE(FileManager::writeAtomically(protectedFolder() / "store.key", std::string(32, 'k'), 0600));
    {
        pf::SecureStore::resetForTests();
        OfflineQueueStore store;
        EXPECT_TRUE(numbersOf(store.load(kQueue, kFailed).queue).empty());
        store.save(kQueue, Records{request(3)}, kFailed, Records{});
        store.save(kQueue, Records{request(3), request(4)}, kFailed, Records{});
    }
    EXPECT_EQ(FileManager::read(journalOf(kQueue).string() + ".unreadable"), journal);
    EXPECT_EQ(numbersOf(restarted().queue), (std::vector<int>{3, 4}));
}

// How much a file may grow during a save: as much as it likes, not at all (a full disk), or up
// to the queue journal's length, which leaves the queue's journal no room and a shorter failed
// list's a little.
enum class Room { kAny, kNone, kBelowTheQueue };

struct Save {
    std::vector<int> queue, failed;
    Room room = Room::kAny;
    bool written = true;
};

struct FullDiskRun {
    const char* name;
    std::vector<Save> saves;
    std::vector<int> queue, failed;  // as a new process loads them
};

class OfflineQueueSaves : public OfflineQueueStoreTest {
protected:
    // The save with as much room as it asks for; whether it was written, as it said.
    bool apply(OfflineQueueStore& store, const Save& save) {
        std::optional<tc::test::FileSizeLimit> full;
        if (save.room == Room::kNone) full.emplace(1);
        if (save.room == Room::kBelowTheQueue) full.emplace(FileManager::size(journalOf(kQueue)).value_or(0));
        return store.save(kQueue, requests(save.queue), kFailed, requests(save.failed));
    }
    // Every request of either list as a new process finds them in `folder`, the queue's first.
    static std::vector<int> storedIn(const fs::path& folder) {
        pf::SecureStore::setStandardForTests(std::make_shared<pf::ProtectedStore>(folder));
        const auto lists = OfflineQueueStore().load(kQueue, kFailed);
        pf::SecureStore::resetForTests();
        std::vector<int> numbers = numbersOf(lists.queue);
        for (int n : numbersOf(lists.failed)) numbers.push_back(n);
        return numbers;
    }
    static std::set<int> numbersIn(const Save& save) {
        std::set<int> numbers(save.queue.begin(), save.queue.end());
        numbers.insert(save.failed.begin(), save.failed.end());
        return numbers;
    }
};

class OfflineQueueFullDisk : public OfflineQueueSaves, public ::testing::WithParamInterface<FullDiskRun> {};

// A save that the disk had no room for is reported, and leaves both lists as they stood (a
// request in the lists before and after it is never lost from the disk), so that the next save
// with room writes what it did not.
TEST_P(OfflineQueueFullDisk, WhatASaveCouldNotWriteTheNextOneDoes) {
    OfflineQueueStore store;
    store.load(kQueue, kFailed);
    std::set<int> wanted;
    for (std::size_t i = 0; i < GetParam().saves.size(); ++i) {
        const Save& save = GetParam().saves[i];
        EXPECT_EQ(apply(store, save), save.written) << "save " << i;
        const std::vector<int> stored = storedIn(protectedFolder());
        std::set<int> now = numbersIn(save);
        for (int n : now)
            EXPECT_TRUE(!wanted.contains(n) || std::count(stored.begin(), stored.end(), n) == 1)
                << "request " << n << " lost at save " << i;
        wanted = std::move(now);
    }
    const auto lists = restarted();
    EXPECT_EQ(numbersOf(lists.queue), GetParam().queue);
    EXPECT_EQ(numbersOf(lists.failed), GetParam().failed);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OfflineQueueFullDisk,
    ::testing::Values(
        FullDiskRun{"APushThatDidNotFit", {{{1}, {}}, {{1, 2}, {}, Room::kNone, false}, {{1, 2, 3}, {}}}, {1, 2, 3}, {}},
        // A rewrite that did not fit leaves the journal as it was: the drop after it counts from there.
        FullDiskRun{"ARewriteThatDidNotFit", {{{1, 2, 3}, {}}, {{3, 1}, {}, Room::kNone, false}, {{1}, {}}}, {1}, {}},
        // A request moving back into the queue stays in the failed list when the queue cannot take it.
        FullDiskRun{"AMoveTheQueueCouldNotTake",
                    {{{1}, {}},
                     {{1, 2}, {}},
                     {{1, 2, 3}, {5}},
                     {{1, 2, 3, 5}, {}, Room::kBelowTheQueue, false},
                     {{1, 2, 3, 5}, {}}},
                    {1, 2, 3, 5},
                    {}},
        FullDiskRun{"AMoveLeftThereThenAnswered",
                    {{{1}, {}},
                     {{1, 2}, {}},
                     {{1, 2, 3}, {5}},
                     {{1, 2, 3, 5}, {}, Room::kBelowTheQueue, false},
                     {{2, 3, 5}, {}}},
                    {2, 3, 5},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A queue journal grown long, then the failed list merged behind it: the queue is written whole,
// the failed list drops its request.
std::vector<Save> aMergeIntoALongQueueJournal() {
    std::vector<Save> saves;
    std::vector<int> queue;
    for (int n = 1; n <= 140; ++n) {
        queue.push_back(n);
        saves.push_back({queue, {}});
    }
    while (queue.size() > 1) {
        queue.erase(queue.begin());
        saves.push_back({queue, {}});
    }
    saves.push_back({{}, {140}});
    saves.push_back({{140}, {}});
    return saves;
}

// A failed-list journal grown long, a queue save that did not fit, then the queue's second
// request failing: both lists are written whole, the failed list taking the request.
std::vector<Save> aFailureIntoALongFailedJournal() {
    std::vector<Save> saves;
    std::vector<int> failed;
    for (int n = 101; n <= 231; ++n) {
        failed.push_back(n);
        saves.push_back({{1, 2}, failed});
    }
    while (!failed.empty()) {
        failed.erase(failed.begin());
        saves.push_back({{1, 2}, failed});
    }
    saves.push_back({{1, 2, 3}, {}, Room::kNone, false});
    saves.push_back({{1, 3}, {2}});
    return saves;
}

struct KillRun {
    const char* name;
    std::vector<Save> (*saves)();
};

class OfflineQueueKilledInASave : public OfflineQueueSaves, public ::testing::WithParamInterface<KillRun> {};

// A process killed inside a save, as each of its journals is about to be replaced, leaves every
// request that stood before the save and stands after it on the disk, exactly once.
TEST_P(OfflineQueueKilledInASave, KeepsEveryRequestAtEachReplacement) {
    const std::vector<Save> saves = GetParam().saves();
    OfflineQueueStore store;
    store.load(kQueue, kFailed);
    for (std::size_t i = 0; i + 1 < saves.size(); ++i) ASSERT_EQ(apply(store, saves[i]), saves[i].written) << "save " << i;
    std::vector<fs::path> images;  // the disk as each replacement found it
    FileManager::setBeforeRenameHookForTests([&](const fs::path&, const fs::path&) {
        images.push_back(root.path() / ("image" + std::to_string(images.size())));
        return FileManager::copy(protectedFolder(), images.back()).ok;
    });
    ASSERT_TRUE(apply(store, saves.back()));
    FileManager::resetForTests();
    ASSERT_FALSE(images.empty());
    // Wanted: what the last written save stored and the killed one keeps.
    const auto lastWritten = std::find_if(saves.rbegin() + 1, saves.rend(), [](const Save& save) { return save.written; });
    const std::set<int> before = numbersIn(*lastWritten), after = numbersIn(saves.back());
    std::set<int> wanted;
    std::set_intersection(before.begin(), before.end(), after.begin(), after.end(), std::inserter(wanted, wanted.end()));
    for (const fs::path& image : images) {
        const std::vector<int> stored = storedIn(image);
        for (int n : wanted)
            EXPECT_EQ(std::count(stored.begin(), stored.end(), n), 1) << "request " << n << " in " << image.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, OfflineQueueKilledInASave,
                         ::testing::Values(KillRun{"AMergeIntoALongQueueJournal", aMergeIntoALongQueueJournal},
                                           KillRun{"AFailureIntoALongFailedJournal", aFailureIntoALongFailedJournal}),
                         [](const auto& info) { return std::string(info.param.name); });

// A queue that an older build stored as one item is taken over only once its journal is written:
// loaded while the disk is full, it is handed out and its item stays for the next save.
TEST_F(OfflineQueueStoreTest, AnItemStoredListIsRemovedOnlyOnceItsJournalIsWritten) {
    pf::ValueList old;
    old.push_back(request(7)->toJson());
    ASSERT_TRUE(pf::SecureStore::standard().writeText(kQueue, pf::writeJson(pf::Value(std::move(old)))));
    OfflineQueueStore store;
    {
        tc::test::FileSizeLimit full(1);
        EXPECT_EQ(numbersOf(store.load(kQueue, kFailed).queue), std::vector<int>{7});
    }
    EXPECT_TRUE(pf::SecureStore::standard().read(kQueue)) << "the item stays";
    EXPECT_EQ(numbersOf(restarted().queue), std::vector<int>{7});
    EXPECT_TRUE(store.save(kQueue, requests({7, 8}), kFailed, Records{}));
    EXPECT_EQ(numbersOf(restarted().queue), (std::vector<int>{7, 8}));
    EXPECT_FALSE(pf::SecureStore::standard().read(kQueue)) << "the item went";
}

// Entries read back as they were stored, whatever they hold: one with an address that carries the
// token loses only the token, one without a request stays without one.
TEST_F(OfflineQueueStoreTest, EntriesReadBackAsStoredLessTheirToken) {
    auto plain = request(1);
    auto bare = request(2);
    bare->request.reset();
    bare->requestUrl = "v1/37/study/2?accessToken=t0k&x=1";
    OfflineQueueStore().save(kQueue, Records{plain, bare}, kFailed, Records{});
    const auto lists = restarted();
    ASSERT_TRUE(lists.queue);
    ASSERT_EQ(lists.queue->size(), 2u);
    EXPECT_EQ(lists.queue->at(0)->toJson(), plain->toJson());
    EXPECT_FALSE(lists.queue->at(1)->request);
    EXPECT_EQ(lists.queue->at(1)->requestUrl, "v1/37/study/2?accessToken=&x=1");
}

}  // namespace
