/*
 * Three nested records mirror the answer: the envelope's Data holds CreateNew and TraineeBase, and
 * the model keeps and caches the innermost record alone.
 */
#pragma once
// The trainee record of the account service's user for this project
// ("v2/user/yoaaccountsyntonae"), cached per account. No screen sends it yet; it writes no debug
// lines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class CTraineeBase : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CTraineeBase, pf::fw::ActiveObject)
public:
    std::optional<std::string> RealName;
    std::optional<std::string> Email;
    std::optional<std::string> UserLogo;
    std::optional<std::string> AccSolution;
    std::optional<std::int64_t> UserId;
    PF_FIELDS(RealName, Email, UserLogo, AccSolution, UserId)
};
PF_REGISTER_CLASS(CTraineeBase)

class EntityTraineeBase : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityTraineeBase, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> CreateNew;
    std::shared_ptr<CTraineeBase> TraineeBase;
    PF_FIELDS(CreateNew, TraineeBase)
};
PF_REGISTER_CLASS(EntityTraineeBase)

class EntityYOAAccountSyntonaeData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityYOAAccountSyntonaeData, ResponeActiveObject)
public:
    std::shared_ptr<EntityTraineeBase> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityYOAAccountSyntonaeData)

class YOAAccountSyntonaeModel : public SinglePageModel {
public:
    // The text has to equal the registered envelope class, EntityYOAAccountSyntonaeData, because
    // onApiRoutine() casts the answer to that type.
    static const pf::fw::TextRef& kResponseClass();

    // Null until an answer or the cache fills it, and null again after a success that carries no
    // trainee record, so readers must check it.
    std::shared_ptr<CTraineeBase> accountData;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "YOAAccountSyntonaeModel&<account>".
    std::string getCacheKey() const;
    // Does nothing while accountData is null, so an empty answer does not overwrite the stored
    // record.
    void saveCache() override;
    // Replaces accountData with the stored record, even if an answer has already filled it.
    void loadCache() override;
};
