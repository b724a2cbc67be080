#pragma once
// Flowers from the signed-in learner to another user ("v1/<project>/flower/sendflower"); a newer
// gift cancels one still under way. `sendInfo` keeps the last answer.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/service/model/SinglePageModel.h"
#include "app/settings/model/FlowerRecords.h"

class SendflowerModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> userID;
    std::optional<std::int64_t> count;
    std::shared_ptr<CSendfl> sendInfo;
    void setUserID(std::optional<std::int64_t> id) { userID = id; }
    void setCount(std::optional<std::int64_t> value) { count = value; }

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;
};

// The learner's flower counts after sending a count to "v1/<project>/flower/changeflower".
class ChangeFlowerModel : public BaseModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::shared_ptr<ChangeFlower> dataLevel;
    std::shared_ptr<ChangeFlowerEntity> entity;

    void load() override;
    void changeFlower(std::int64_t flowerCount);
    void onApiRoutine(ApiRoutine& routine) override;
};
