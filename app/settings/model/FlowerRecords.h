/*
 * Two answer envelopes and the records inside them. One types its Data as CSendfl, which
 * SendflowerModel takes over as it stands; the other keeps Data as a plain dictionary, from which
 * ChangeFlowerModel builds a ChangeFlowerEntity. The counts are optional, so an absent one stays
 * distinct from 0.
 */
#pragma once
// The answers of the flower requests: what a gift leaves the giver, and the learner's flower and
// point counts after a change.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class CSendfl : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CSendfl, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> FromUserRemainFlowerCount;
    PF_FIELDS(FromUserRemainFlowerCount)
};
PF_REGISTER_CLASS(CSendfl)

class EntitySendInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntitySendInfoData, ResponeActiveObject)
public:
    // Can be null in an envelope that arrived; SendflowerModel then stores that null as its last
    // answer.
    std::shared_ptr<CSendfl> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntitySendInfoData)

class ChangeFlowerEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ChangeFlowerEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> RemainFlowerCount;
    std::optional<std::int64_t> ReceiveFlowerCount;
    std::optional<std::int64_t> SendFlowerCount;
    std::optional<std::int64_t> AvailabilityPoint;
    PF_FIELDS(RemainFlowerCount, ReceiveFlowerCount, SendFlowerCount, AvailabilityPoint)
};
PF_REGISTER_CLASS(ChangeFlowerEntity)

class ChangeFlower : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ChangeFlower, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ChangeFlower)
