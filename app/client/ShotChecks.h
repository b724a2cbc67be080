#pragma once
// What a tour checks on each screen it draws: the screen audit, its findings matched against the
// allowances kept beside the tours, and the picture against the screen's reference picture (or
// the picture written as the new reference). Each finding and picture prints one line.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audit/Allowances.h"
#include "platform/audit/PictureComparison.h"

namespace pf::ui {
class Window;
}  // namespace pf::ui

struct ShotCheckOptions {
    const pf::audit::Allowances* allowances = nullptr;  // null: no audit
    std::filesystem::path references;                   // this tour's reference pictures; empty: none
    bool writeReferences = false;                       // write them instead of comparing
    // Where a picture unlike its reference is written, as "NN-NAME.unlike.png", to be looked at.
    std::filesystem::path unlike;
};

struct AuditedFinding {
    pf::audit::Finding finding;
    std::string allowance;  // the allowance's reason; empty when none covers it
};

struct ShotRecord {
    std::string screen;
    std::string picture;  // its file's name, "NN-NAME.png"
    std::vector<AuditedFinding> findings;
    std::string pictureCheck;  // how the picture compared, empty when not compared
    bool pictureFailed = false;
};

class ShotChecks {
public:
    explicit ShotChecks(ShotCheckOptions options);

    bool any() const { return options_.allowances || !options_.references.empty(); }
    // Checks the screen the window shows now, drawn as `picture` (the tour's own file name).
    void check(pf::ui::Window& window, const std::string& screen, const std::string& picture);

    // Findings without an allowance and pictures unlike their references.
    int failures() const;
    const std::vector<ShotRecord>& records() const { return records_; }

private:
    void audit(pf::ui::Window& window, const pf::ui::Image& drawn, ShotRecord& record);
    void comparePicture(const pf::ui::Image& drawn, ShotRecord& record);

    ShotCheckOptions options_;
    std::vector<ShotRecord> records_;
};

// The records as lines of tab-separated fields, one per finding (or one saying "none"):
// tour, screen, check, view, detail, allowance.
std::string auditLines(const std::string& tour, const std::vector<ShotRecord>& records);
