#pragma once
// The last list type a learner chose, stored per account in the object store.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class LastQaType : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(LastQaType, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> my_qaType;
    PF_FIELDS(my_qaType)

    // Upper-case MD5 of "LastQaType&<account>"; flushes the standard user defaults first.
    static std::string getLastQaTypeKey();
    // Reads the stored type into this record and answers it (the argument is not read).
    std::optional<std::int64_t> getLastQaType(const pf::fw::ActiveObject* ignored = nullptr);
    // Sets the type and stores this record (the first argument is not read).
    void setLastQaType(const pf::fw::ActiveObject* ignored, const std::optional<std::int64_t>& type);
};
PF_REGISTER_CLASS(LastQaType)
