/*
 * Passes user actions to the shared analytics client as events named by number, so 2001 becomes
 * "2001"; the class keeps no state.
 */
#include "app/service/log/UMengAnalysisManager.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Singleton.h"
#include "platform/outside/AnalyticsClient.h"

UMengAnalysisManager& UMengAnalysisManager::sharedInstance() {
    return *pf::sharedSingleton<UMengAnalysisManager>([] { return new UMengAnalysisManager(); });
}

void UMengAnalysisManager::analysisEvent(unsigned eventNumber) {
    pf::outside::AnalyticsClient::shared().event(pf::format("%u", eventNumber));
}
