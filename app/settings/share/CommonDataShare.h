#pragma once
// Shared state of the share panel, one per process: whether the last panel sent a microblog share
// (0 when a panel is built, 1 after its microblog send), and counters no screen reads yet.
#include <cstdint>

class CommonDataShare {
public:
    static CommonDataShare& sharedInstance() {
        static CommonDataShare instance;
        return instance;
    }

    std::int64_t MessageNum = 0;
    std::int64_t currentCourseId = 0;
    std::int64_t currentRaceId = 0;
    std::int64_t currentQuestionId = 0;
    int isSelectedSocialShareSinaWeibo = 0;

    CommonDataShare(const CommonDataShare&) = delete;
    CommonDataShare& operator=(const CommonDataShare&) = delete;

private:
    CommonDataShare() = default;
};
