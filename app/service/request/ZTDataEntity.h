#pragma once
// Bases of the project family's entities. Entity classes declare their fields under the server's
// key names (`CourseId`, `CourseTitle`) with PF_FIELDS; the field's type gives the mapping rule.
#include <cstdint>
#include <memory>

#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/framework/ActiveObject.h"

class ZTDataEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ZTDataEntity, pf::fw::ActiveObject)
public:
    std::int64_t getTime = 0;
    PF_FIELDS(getTime)
};

class PrjDataEntity : public ZTDataEntity {
    PF_ACTIVE_OBJECT(PrjDataEntity, ZTDataEntity)
public:
    std::shared_ptr<PrjDataLevel1> resData1;
    PF_FIELDS(resData1)
};
PF_REGISTER_CLASS(ZTDataEntity)
PF_REGISTER_CLASS(PrjDataEntity)
