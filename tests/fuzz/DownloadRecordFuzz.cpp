// Download records as the server's task lists and a killed run leave them: any JSON object maps
// to a record, which is stored and found again by its key with the same fields, and becomes a
// download task.
#include "app/download/model/QLDownloadInfo.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (pf::RunLoop::main().setManualClock(true), pf::AppPaths::setRoot(fuzz::scratchFolder()), true);
    (void)ready;
    auto json = pf::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    auto record = pf::fw::fromJson<QLDownloadRecord>(*json);
    if (!record) return 0;
    // Found again by a key of its own, whatever earlier inputs stored.
    record->key = "fuzz-" + record->key.value_or("");
    record->markChanged();
    fuzz::check(record->save(), "a record is stored");
    auto found = QLDownloadRecord::findByKey(*record->key);
    fuzz::check(found && found->toJson() == record->toJson(), "a stored record reads back as it was");
    QLDownloadInfo::infoWithRecord(*found);
    pf::fw::RecordStore::shared().remove(*found);
    pf::RunLoop::main().resetForTests();
    return 0;
}
