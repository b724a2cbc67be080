#pragma once
// User-action events by number, counted by the analytics client. The numbers are constants at
// their call sites (1000, 1001, 2001-2008, 3001-3003, 4001, 4002, 5001-5006, 7001-7003, 8001-8007).
class UMengAnalysisManager {
public:
    static UMengAnalysisManager& sharedInstance();

    // Records the event whose id is the number in decimal; no label or value goes with it.
    void analysisEvent(unsigned eventNumber);

    UMengAnalysisManager(const UMengAnalysisManager&) = delete;
    UMengAnalysisManager& operator=(const UMengAnalysisManager&) = delete;

private:
    UMengAnalysisManager() = default;
};
