#pragma once
// What the readers keep on the device to apply the study-time rules without asking the server: the
// catalogue's resource entries per catalogue item (each with its document's required time), the
// first-reading notice flag, the finished flag and the seconds read offline, per document. Every
// value is one user-defaults entry, per account and project; ids come as decimal texts and are
// compared as exact texts.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class DocumentSaveData {
public:
    static std::string returnKeyWithCourseId_andCatalogId(const std::string& course, const std::string& catalog);
    static std::string returnKeyWithCourseId_andCatalogId_andDocumentId(const std::string& course, const std::string& catalog,
                                                                       const std::string& document);
    static std::string returnFinishKeyWithCourseId(const std::string& course, const std::string& catalog,
                                                   const std::string& document);

    static void saveResources(const pf::ValueList& resources, const std::string& course, const std::string& catalog);
    // The first entry of the catalogue item whose "Id", written as text, is the document's.
    static std::optional<pf::Value> returnDictWithCourseId(const std::string& course, const std::string& catalog,
                                                           const std::string& document);
    // Test and set: false the first time (the flag is then set), true ever after.
    static bool documentAlerViewShow(const std::string& course, const std::string& catalog, const std::string& document);
    static void finishLookDocumentWithCourseId(const std::string& course, const std::string& catalog,
                                               const std::string& document);
    static bool returnfinishLookDocumentWithCourseId(const std::string& course, const std::string& catalog,
                                                     const std::string& document);
    static void saveAlreadyLookTime(std::int32_t seconds, const std::string& course, const std::string& catalog,
                                    const std::string& document);
    static std::int32_t getAlreadyLookTimeWithCourseId(const std::string& course, const std::string& catalog,
                                                       const std::string& document);
};
