#pragma once
// Sends one failed-call record to the server's log ("/v1/log/save", form POST of "Exception" and
// "LogLevel"). The answer's `Result` is not read.
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"

class ApiFailedLogEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ApiFailedLogEntity, PrjDataEntity)
public:
    std::optional<double> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(ApiFailedLogEntity)

class ApiFailedLogModel : public PrjDataModel {
public:
    static constexpr const char* kPath = "/v1/log/save";

    std::optional<std::string> Exception;
    std::optional<std::string> LogLevel;

    void load() override;
    void setException(const std::optional<std::string>& exception, const std::optional<std::string>& logLevel);
    void getDataFromUrl() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
};
