/*
 * Fits the paged model to the project server by supplying its own routine type, server address,
 * answer class and common parameters. Parameters are put on the routine first and the base's
 * postWithUrl sends it last.
 */
#include "app/service/model/PrjDataModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"

PrjDataModel::PrjDataModel() {
    registerHandler(&PrjDataModel::onPrjApiRoutine);
}

void PrjDataModel::load() {
    // The base's load creates mpApi; before it the address would be skipped and the result class
    // would miss the routine.
    ZTDataModel::load();
    if (mpApi) mpApi->setBaseUrl(AppConfig::shareInstance().httpUrlBase);
    setResultClass1(&PrjDataLevel1::staticClass());
    setResultClass2(nullptr);
}

std::shared_ptr<ZTApiRoutine> PrjDataModel::newBaseApiRoutine() {
    auto routine = pf::fw::Message::routineWithResponder<PrjApiRoutine>(asResponder());
    routine->modelStamp = modelClassName();
    return routine;
}

std::string PrjDataModel::getCacheKey() const {
    return pf::format("%@.userToken=%@", ZTDataModel::getCacheKey(), lastLoginAccountText());
}

void PrjDataModel::postWithUrl(const std::string& path, int rows) {
    if (mpApi) {
        if (rows > 0) {
            mpApi->addParam_key("pageIndex", pf::Value(pf::format("%d", curPage)));
            mpApi->addParam_key("pageSize", pf::Value(pf::format("%d", rows)));
        }
        // Read at each post, so a token obtained after the model was created is the one added.
        auto token = ZAVIRO::accessToken();
        if (token && !token->empty()) mpApi->addParam_key("accessToken", pf::Value(*token));
        mpApi->addParam_key("version", pf::Value(pf::Bundle::main().version()));
    }
    ZTDataModel::postWithUrl(path, rows);
}
