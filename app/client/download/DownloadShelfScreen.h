#pragma once
// A small screen of the headless walk: the signed-in learner's downloads as the offline list will
// show them (unfinished rows, then finished rows), under a strip of the course page's round
// buttons, one per task, all fed by the download manager and redrawn once a second. A row's button
// and a round button pause a running or waiting task and resume any other; "编辑" toggles the
// rows' select mode, and a tap on a row in select mode marks it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/download/model/QLDownloadInfo.h"
#include "app/download/view/CircleProcessView.h"
#include "app/download/view/DownloadingCell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class DownloadShelfScreen : public pf::ui::ViewController {
public:
    static constexpr double kStripHeight = 56;

    DownloadShelfScreen();
    ~DownloadShelfScreen() override;

    void viewDidLoad() override;
    void reload();
    void toggleSelectMode();
    // Pause a running or waiting task, resume any other (a row's button, a round button).
    static void toggleTask(const std::string& key);

    bool selectMode() const { return selectMode_; }
    pf::ui::TableView* table() const { return table_.get(); }
    const std::vector<std::shared_ptr<CircleProcessView>>& circles() const { return circles_; }
    pf::ui::Button* editButton() const { return edit_.get(); }

private:
    class Rows;
    struct CircleLink;

    void refreshCircles();

    std::shared_ptr<Rows> rows_;
    std::shared_ptr<pf::ui::TableView> table_;
    std::shared_ptr<pf::ui::View> strip_;
    std::shared_ptr<pf::ui::Button> edit_;
    std::vector<std::shared_ptr<CircleProcessView>> circles_;
    std::vector<std::unique_ptr<CircleLink>> links_;
    std::shared_ptr<pf::Timer> timer_;
    bool selectMode_ = false;
};
