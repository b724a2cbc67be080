#pragma once
// Counts nested requests for one loading tip: shown with the first, dismissed with the last.
// Presentations and dismissals are expected in pairs; the count is not clamped.
#include <cstdint>

class PresentLoadingConfig {
public:
    std::int64_t presentCount = 0;
    std::int64_t getPresentCount() const { return presentCount; }
    void setPresentCount(std::int64_t count) { presentCount = count; }

    // Any screen offering presentLoadingTips(text) and dismissTips() (every base screen does).
    template <typename Target>
    void presentLoadingTips(Target& target) {
        std::int64_t before = presentCount;
        presentCount = before + 1;
        if (before == 0) target.presentLoadingTips("");
    }
    template <typename Target>
    void dismissTips(Target& target) {
        presentCount = presentCount - 1;
        if (presentCount == 0) target.dismissTips();
    }
};
