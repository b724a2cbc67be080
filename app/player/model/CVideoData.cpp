/*
 * Turns a video record into what its two consumers need: a flat, ordered list of download
 * addresses and a keyed map for the player. The addresses are built from each file's "Urls" and
 * "FileName", so the list is useful only after those have been filled in.
 */
#include "app/player/model/CVideoData.h"

#include <algorithm>

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Text.h"

namespace {

// A file without a map or without "Quality" counts as 0, so it sorts ahead of files with a
// positive quality.
std::int64_t quality(const pf::fw::Object& file) {
    const pf::Value* map = file.value();
    const pf::Value* value = map ? map->get("Quality") : nullptr;
    return value ? value->toInt() : 0;
}

// The file's address on each of its hosts. A host that names a file itself (an extension in its
// path, not in its host name) is taken whole.
std::vector<std::string> addressesOf(const pf::Value& file) {
    std::vector<std::string> addresses;
    const pf::Value* hosts = file.get("Urls");
    const pf::Value* name = file.get("FileName");
    if (!hosts || !hosts->listValue()) return addresses;
    for (const auto& host : *hosts->listValue()) {
        std::string address = host.toText();
        if (pf::pathExtension(address).empty()) {
            // The empty check must come first, since back() on an empty string is undefined. A
            // host "a/v" and the name "x.mp4" give "a/v/x.mp4"; a host already ending in a slash
            // gets no second one.
            if (address.empty() || address.back() != '/') address += "/";
            address += name ? name->toText() : std::string();
        }
        addresses.push_back(std::move(address));
    }
    return addresses;
}

pf::Value listValue(const pf::fw::ObjectList& list) { return pf::fw::Object(list).toJson(); }

}  // namespace

std::vector<std::string> CVideoData::getDownloadUrlArr(std::optional<std::int64_t> preferredQuality) {
    std::vector<std::string> result;
    if (!Files) return result;
    // Sorts the member itself, so a later getVideoPlayInfo lists the files in this order too.
    std::stable_sort(Files->begin(), Files->end(),
                     [](const pf::fw::Object& a, const pf::fw::Object& b) { return quality(a) < quality(b); });
    // The configured quality is read even when the caller passes one; 1 stands in when neither is
    // set.
    const std::int64_t preferred = preferredQuality.value_or(
        AppConfig::shareInstance().videoQuality().value_or(pf::Value(1)).toInt());
    for (const auto& file : *Files) {
        const pf::Value* map = file.value();
        if (!map) continue;
        for (auto& address : addressesOf(*map)) {
            // Inserting at the front reverses the hosts of the preferred files. With qualities 1
            // and 2, hosts A and B and 2 preferred, the list grows from 1A, 1B to 2A, 1A, 1B and
            // ends as 2B, 2A, 1A, 1B.
            if (quality(file) == preferred)
                result.insert(result.begin(), std::move(address));
            else
                result.push_back(std::move(address));
        }
    }
    return result;
}

// Several keys differ from the field names, such as "synFileArr" for LinkDocumentTimeSpan, so
// renaming a field must not change its key here. A list that is present but empty still gets its
// key.
pf::Value CVideoData::getVideoPlayInfo() const {
    pf::Value info = pf::Value::object({});
    auto put = [&info](const char* key, const auto& field) {
        if (field) info.set(key, pf::Value(*field));
    };
    auto putList = [&info](const char* key, const std::optional<pf::fw::ObjectList>& field) {
        if (field) info.set(key, listValue(*field));
    };
    put("fileTitle", videoTitle);
    put("videoId", videoId);
    putList("Files", Files);
    put("courseId", courseId);
    put("catalogId", catalogId);
    put("unitId", unitId);
    put("serialId", SerialId);
    putList("questionInfoArr", Questions);
    putList("answerArr", Answers);
    putList("synFileArr", LinkDocumentTimeSpan);
    return info;
}

PF_DEFINE_CLASS(CVideoData)
PF_DEFINE_CLASS(GetVideoUrlRespone)
