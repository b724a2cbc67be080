// The offline queue's store on the protected store of a temporary root: what its saves leave on
// the disk, as a new process loads it, when the disk fills, when a journal does not open, and when
// the process dies between the writes of one save.
#include "app/service/offline/OfflineQueueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    static std::vector<std::string> namesOf(const std::optional<Records>& records) {
        std::vector<std::string> names;
        for (const auto& record : records.value_or(Records{})) {
            const std::string url = record->requestUrl.value_or("");
            names.push_back(url.substr(url.rfind('/') + 1));
        }
        return names;
    }
    static fs::path protectedFolder() { return pf::AppPaths::library() / "Protected"; }
    static fs::path journalOf(const std::string& key) { return pf::ProtectedStore(protectedFolder()).journalFor(key); }

    // The lists as a new process finds them.
    static OfflineQueueStore::Lists restarted() {
        pf::SecureStore::resetForTests();
        return OfflineQueueStore().load(kQueue, kFailed);
    }

    pf::DebugSinkCapture quiet;
};

// A queue journal that does not open (another key file in place) is neither read as an empty
// queue nor written over: with its own key back, the queue reads as it was.
TEST_F(OfflineQueueStoreTest, AJournalThatDoesNotOpenIsKeptAsItIs) {
    {
        OfflineQueueStore store;
        store.load(kQueue, kFailed);
        store.save(kQueue, Records{request(1), request(2)}, kFailed, Records{});
    }
    const fs::path keyFile = protectedFolder() / "store.key";
    const std::string key = FileManager::read(keyFile).value_or("");
    const std::string journal = FileManager::read(journalOf(kQueue)).value_or("");
    ASSERT_TRUE(FileManager::writeAtomically(keyFile, std::string(32, 'k'), 0600));
    {
        pf::SecureStore::resetForTests();
        OfflineQueueStore store;
        EXPECT_FALSE(store.load(kQueue, kFailed).queue);
        store.save(kQueue, Records{request(3)}, kFailed, Records{});
        store.save(kQueue, Records{request(3), request(4)}, kFailed, Records{});
    }
    EXPECT_EQ(FileManager::read(journalOf(kQueue)), journal);
    ASSERT_TRUE(FileManager::writeAtomically(keyFile, key, 0600));
    EXPECT_EQ(namesOf(restarted().queue), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
