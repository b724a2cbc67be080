// JSON mapped to the records answers decode into, looked up by name as the single-page routine
// does: any value builds a record or nothing, and a built record's JSON maps to the same JSON.
#include "app/service/config/UrlConfigRecords.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/framework/ActiveObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto json = pf::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    for (const char* name : {"ResponeActiveObject", "ResponeErrorMsg", "PrjDataLevel1", "PrjDataLevel1A",
                             "EntityUrlConfigInfoData", "OfflineDataObject", "timeInfo"}) {
        auto record = pf::fw::fromJson(name, *json);
        fuzz::check(record || !json->isObject() || !pf::fw::ClassRegistry::shared().find(name) ||
                        !pf::fw::ClassRegistry::shared().find(name)->create(),
                    "a JSON object builds every class that can be made");
        if (!record) continue;
        pf::Value written = record->toJson();
        auto again = pf::fw::fromJson(name, written);
        fuzz::check(again && again->toJson() == written, "a record's JSON maps to the same JSON");
        record->copy();
    }
    return 0;
}
