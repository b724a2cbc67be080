// The offline queue's two journals as a kill, a full disk or a damaged store leave them: the
// input's lines are the records of the queue's journal up to a line "--" and of the failed list's
// after it. Whatever they hold, a load, a save of what it read and a load again give the same
// lists.
#include <memory>
#include <string>
#include <vector>

#include "app/service/offline/OfflineQueueStore.h"
#include "platform/foundation/ProtectedStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::vector<pf::Value> jsonOf(const std::optional<OfflineQueueStore::Records>& list) {
    std::vector<pf::Value> out;
    if (list)
        for (const auto& record : *list) out.push_back(record->toJson());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto store = std::make_shared<pf::InMemorySecureStore>();
    pf::SecureStore::setStandardForTests(store);
    std::vector<pf::Bytes> queue, failed;
    std::vector<pf::Bytes>* into = &queue;
    const std::string_view text = fuzz::text(data, size);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line == "--") into = &failed;
        else if (!line.empty()) into->emplace_back(line.begin(), line.end());
        start = end + 1;
    }
    store->replaceJournal("queue", queue);
    store->replaceJournal("failed", failed);
    OfflineQueueStore first;
    const auto read = first.load("queue", "failed");
    first.save("queue", read.queue, "failed", read.failed);
    const auto again = OfflineQueueStore().load("queue", "failed");
    fuzz::check(jsonOf(again.queue) == jsonOf(read.queue), "the queue reads back as it was read");
    fuzz::check(jsonOf(again.failed) == jsonOf(read.failed), "the failed list reads back as it was read");
    pf::SecureStore::resetForTests();
    return 0;
}
