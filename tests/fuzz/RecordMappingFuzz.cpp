// JSON mapped to the records answers decode into, looked up by name as the single-page routine
// does: any value builds a record or nothing, a built record's JSON maps to the same JSON, and a
// text kept read as a document builds the same records as its Value and describes itself as it.
#include "app/service/config/UrlConfigRecords.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/ValueDescription.h"
#include "platform/framework/ActiveObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    auto json = pf::parseJson(text);
    if (!json) return 0;
    auto document = pf::JsonDocument::read(text);
    if (document) {
        const std::string whole = json->description();
        fuzz::check(document->describedLength() == whole.size(), "a document counts its Value's description");
        for (std::size_t limit : {std::size_t{1}, std::size_t{40}})
            fuzz::check(document->describedHead(limit) == pf::describedHead(*json, limit), "a document heads it");
    }
    for (const char* name : {"ResponeActiveObject", "ResponeErrorMsg", "PrjDataLevel1", "PrjDataLevel1A",
                             "EntityUrlConfigInfoData", "OfflineDataObject", "timeInfo"}) {
        auto record = pf::fw::fromJson(name, *json);
        fuzz::check(record || !json->isObject() || !pf::fw::ClassRegistry::shared().find(name) ||
                        !pf::fw::ClassRegistry::shared().find(name)->create(),
                    "a JSON object builds every class that can be made");
        if (!record) continue;
        pf::Value written = record->toJson();
        if (document) {
            auto fromNode = pf::fw::ClassRegistry::shared().find(name)->fromJson(document->root(), document);
            fuzz::check(fromNode && fromNode->toJson() == written, "a document builds the record its Value builds");
        }
        auto again = pf::fw::fromJson(name, written);
        fuzz::check(again && again->toJson() == written, "a record's JSON maps to the same JSON");
        record->copy();
    }
    return 0;
}
