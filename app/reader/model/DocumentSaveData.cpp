/*
 * Builds user-defaults keys out of course, catalogue, project, document and account texts, and
 * reads or writes one entry under each. No state is held between calls: the key is made afresh
 * each time, so a value is found again only while the project and the account are the ones it was
 * written under. The key builders nest: the seconds key is the finish key with a suffix, so a
 * change to the finish format moves both entries and orphans what devices already hold.
 */
#include "app/reader/model/DocumentSaveData.h"

#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kClass = "DocumentSaveData";

// With no project id the key carries the text "(null)" and keeps its shape; entries written then
// are found only while the id is still absent.
std::string project() { return AppConfig::shareInstance().projectId.value_or("(null)"); }

std::string offlineSecondsKey(const std::string& course, const std::string& catalog, const std::string& document) {
    return pf::format("%@&num", DocumentSaveData::returnFinishKeyWithCourseId(course, catalog, document));
}

}  // namespace

// Course 12, catalogue item 34, project 5 and account ann give DocumentSaveData&&12&&34&5&ann.
std::string DocumentSaveData::returnKeyWithCourseId_andCatalogId(const std::string& course, const std::string& catalog) {
    return pf::format("%@&&%@&&%@&%@&%@", kClass, course, catalog, project(), lastLoginAccountText());
}

std::string DocumentSaveData::returnKeyWithCourseId_andCatalogId_andDocumentId(const std::string& course,
                                                                              const std::string& catalog,
                                                                              const std::string& document) {
    return pf::format("%@&&%@&&%@&%@&%@&%@", kClass, course, catalog, project(), document, lastLoginAccountText());
}

std::string DocumentSaveData::returnFinishKeyWithCourseId(const std::string& course, const std::string& catalog,
                                                          const std::string& document) {
    // The word finish keeps this entry apart from the notice flag: for document 77 the key ends in
    // &5&77&finish&ann, against &5&77&ann for the notice.
    return pf::format("%@&&%@&&%@&%@&%@&finish&%@", kClass, course, catalog, project(), document, lastLoginAccountText());
}

// Replaces the whole list kept for the catalogue item; nothing is merged with the earlier one.
void DocumentSaveData::saveResources(const pf::ValueList& resources, const std::string& course, const std::string& catalog) {
    pf::UserDefaults::standard().set(returnKeyWithCourseId_andCatalogId(course, catalog), pf::Value(resources));
}

std::optional<pf::Value> DocumentSaveData::returnDictWithCourseId(const std::string& course, const std::string& catalog,
                                                                  const std::string& document) {
    const auto stored = pf::UserDefaults::standard().object(returnKeyWithCourseId_andCatalogId(course, catalog));
    const pf::ValueList* list = stored ? stored->listValue() : nullptr;
    // No entry and an entry that is not a list both end as not found.
    if (!list) return std::nullopt;
    for (const auto& entry : *list) {
        const pf::Value* id = entry.get("Id");
        // An entry without an "Id" is skipped. Formatting the id first lets a stored number 77
        // match the text "77".
        if (id && pf::format("%@", *id) == document) return entry;
    }
    return std::nullopt;
}

bool DocumentSaveData::documentAlerViewShow(const std::string& course, const std::string& catalog,
                                            const std::string& document) {
    auto& defaults = pf::UserDefaults::standard();
    const std::string key = returnKeyWithCourseId_andCatalogId_andDocumentId(course, catalog, document);
    // Presence alone counts here, whatever the stored value; the finished flag is also read as a
    // bool.
    if (defaults.object(key)) return true;
    defaults.set(key, pf::Value(true));
    return false;
}

void DocumentSaveData::finishLookDocumentWithCourseId(const std::string& course, const std::string& catalog,
                                                      const std::string& document) {
    pf::UserDefaults::standard().set(returnFinishKeyWithCourseId(course, catalog, document), pf::Value(true));
}

bool DocumentSaveData::returnfinishLookDocumentWithCourseId(const std::string& course, const std::string& catalog,
                                                            const std::string& document) {
    const auto stored = pf::UserDefaults::standard().object(returnFinishKeyWithCourseId(course, catalog, document));
    return stored && stored->toBool();
}

void DocumentSaveData::saveAlreadyLookTime(std::int32_t seconds, const std::string& course, const std::string& catalog,
                                           const std::string& document) {
    // Overwrites the earlier count, so a caller that wants a running total has to add before
    // saving.
    pf::UserDefaults::standard().set(offlineSecondsKey(course, catalog, document), pf::Value(static_cast<std::int64_t>(seconds)));
}

std::int32_t DocumentSaveData::getAlreadyLookTimeWithCourseId(const std::string& course, const std::string& catalog,
                                                              const std::string& document) {
    // Narrowing gives back what saveAlreadyLookTime wrote, since that value began as 32 bits.
    return static_cast<std::int32_t>(pf::UserDefaults::standard().integer(offlineSecondsKey(course, catalog, document)));
}
