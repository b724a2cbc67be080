#pragma once
// Watch time that no one holds any more (kept unsent by an earlier run of the client that was
// killed or crashed, or by a screen that went without sending it): sent as the player sends its
// offline list, report by report in order, a failed one queued offline as study time. Each stays
// stored until its report is answered or queued.
#include <memory>
#include <vector>

#include "app/player/model/SaveVideoStatModel.h"
#include "app/player/model/UnsentWatchTime.h"
#include "platform/framework/Responder.h"

class LeftoverWatchTime : public pf::fw::Responder {
public:
    static std::shared_ptr<LeftoverWatchTime> shared();
    static void resetForTests();

    // Sends what no one holds for the account signed in (never called for a visitor, who reports nothing).
    void send();

private:
    LeftoverWatchTime();
    void onApiRoutine(ApiRoutine& routine);
    void keep();

    struct Report {
        std::shared_ptr<SaveVideoStatModel> model;
        WatchedInterval interval;
    };
    std::vector<Report> onTheirWay_;
    std::weak_ptr<LeftoverWatchTime> self_;
};
