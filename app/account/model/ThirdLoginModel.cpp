/*
 * Posts the staff sign-in form and names the classes for the two levels of its answer. load() has
 * to run first, since it sets those classes after the base model's own load.
 */
#include "app/account/model/ThirdLoginModel.h"

#include "app/service/config/AppConfig.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Format.h"

void ThirdLoginModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&ThirdLoginEntity::staticClass());
}

void ThirdLoginModel::login_pwd_type_verifyCode_sessionId(const std::optional<std::string>& account,
                                                          const std::optional<std::string>& pwd, int type,
                                                          const std::optional<std::string>& verifyCode,
                                                          const std::optional<std::string>& sessionId) {
    if (mpApi) {
        // The type travels as decimal text, so 2 is sent as "2".
        mpApi->addParam_key("loginType", pf::Value(pf::format("%d", type)));
        // Unlike the registration forms, which leave absent values out, this one sends every
        // parameter name.
        mpApi->addParam_key("solutionCode", pf::Value(AppConfig::shareInstance().yoaSolution.value_or("")));
        mpApi->addParam_key("account", pf::Value(account.value_or("")));
        mpApi->addParam_key("pwd", pf::Value(pwd.value_or("")));
        mpApi->addParam_key("verifyCode", pf::Value(verifyCode.value_or("")));
        mpApi->addParam_key("sessionId", pf::Value(sessionId.value_or("")));
    }
    postWithUrl(pf::format(kPath, "v1"));
}

PF_DEFINE_CLASS(ThirdLoginEntity)
