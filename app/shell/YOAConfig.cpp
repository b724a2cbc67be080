/*
 * Hands the configured client values to ZAVIRO; an absent id or secret goes as empty text.
 */
#include "app/shell/YOAConfig.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"

void YOAConfig::config() {
    const AppConfig& config = AppConfig::shareInstance();
    ZAVIRO::registerAppID(config.clientID.value_or(""), config.clientSecret.value_or(""), config.YoaEnviIsDebug);
}
