#pragma once
// The course row of the task detail, the course lists and the course search: the cover, the title
// in one or two lines, the progress bar and the summary. Callers set the texts, then `reset` lays
// the row out from them and replaces (or drops) the cover, so a reused row keeps nothing of the
// course before.
#include <memory>
#include <optional>
#include <string>

#include "app/plan/cell/MyStudyDetailCellLabel.h"
#include "app/plan/cell/MyStudyDetailProgressView.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyStudyDetailCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyStudyDetailCell";
    static constexpr const char* kPlaceholder = "course_cover_gray";
    // The card the layout is made for.
    static double getMyheight() { return 103; }

    explicit MyStudyDetailCell(pf::ui::TableViewCellStyle style = pf::ui::TableViewCellStyle::Default,
                               std::string reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "MyStudyDetailCell"; }

    std::optional<std::string> myTitile;
    // Percentage text; absent, empty or "0" hides the bar.
    std::optional<std::string> progress;
    bool isNec = false;
    std::optional<std::string> study;
    std::optional<std::string> points;
    std::optional<std::string> people;
    std::optional<std::string> logoUrl;

    std::shared_ptr<pf::fw::CachingImageView> leftImageView;
    std::shared_ptr<pf::ui::Label> label_title;
    std::shared_ptr<MyStudyDetailProgressView> progressView;
    std::shared_ptr<MyStudyDetailCellLabel> myStudyDetailCellLabel;

    void reset();

private:
    void resetCover();

    double screenWidth_ = 0;
};
