#include "app/service/log/UMengAnalysisManager.h"

#include "platform/foundation/Format.h"
#include "platform/outside/AnalyticsClient.h"

UMengAnalysisManager& UMengAnalysisManager::sharedInstance() {
    static UMengAnalysisManager manager;
    return manager;
}

void UMengAnalysisManager::analysisEvent(unsigned eventNumber) {
    pf::outside::AnalyticsClient::shared().event(pf::format("%u", eventNumber));
}
