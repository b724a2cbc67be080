/*
 * Sends one log entry with its level and logs how the call ended. setException has to come before
 * getDataFromUrl, which reads both values at the time of sending.
 */
#include "app/service/log/ApiFailedLogModel.h"

#include "app/service/log/ZtLogPrint.h"

void ApiFailedLogModel::load() {
    PrjDataModel::load();
    setResultClass2(&ApiFailedLogEntity::staticClass());
}

void ApiFailedLogModel::setException(const std::optional<std::string>& exception,
                                     const std::optional<std::string>& logLevel) {
    Exception = exception;
    LogLevel = logLevel;
}

void ApiFailedLogModel::getDataFromUrl() {
    // The base class goes first, and mpApi is looked at only afterwards; without it nothing is
    // sent.
    PrjDataModel::getDataFromUrl();
    if (!mpApi) return;
    // An absent value is passed on as nullopt, not as an empty text. Both parameters are added
    // before getData_url starts the request.
    mpApi->addParam_key("Exception", Exception ? std::optional(pf::Value(*Exception)) : std::nullopt);
    mpApi->addParam_key("LogLevel", LogLevel ? std::optional(pf::Value(*LogLevel)) : std::nullopt);
    mpApi->getData_url(kPath, 1);
}

void ApiFailedLogModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() == pf::fw::MessageState::Succeeded)
        ZTLOG("%@.Api.succeed >  %@", modelClassName(), routine.answerText());
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZTLOG("%@.Api.failed  >  %@", modelClassName(), routine.answerText());
}

PF_DEFINE_CLASS(ApiFailedLogEntity)
