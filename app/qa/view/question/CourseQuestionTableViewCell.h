#pragma once
// A row of the course question list, loaded from the layout "CourseQuestionTableViewCell": the
// asker's head image and name, the question as light markup, the course, the relative time and the
// answer count over its badge. The content is as tall as its pieces between "<br>" measure.
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/QARecords.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableViewCell.h"

class CourseQuestionTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "CourseQuestionTableViewCell";
    static constexpr double kContentTop = 37;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "CourseQuestionTableViewCell"; }
    static std::shared_ptr<CourseQuestionTableViewCell> loadFromLayout();

    // The content's height: its pieces between "<br>" at 15.5 pt in 320 x 600, plus 15 or 8 pt.
    static double contentHeight(const std::optional<std::string>& content);

    pf::ui::Outlet<pf::fw::CachingImageView> logoImage;
    pf::ui::Outlet<pf::ui::Label> NameLabel;
    pf::ui::Outlet<pf::ui::RichTextLabel> contentWebview;
    pf::ui::Outlet<pf::ui::Label> CourseLabel;
    pf::ui::Outlet<pf::ui::Label> TimeLabel;
    pf::ui::Outlet<pf::ui::ImageView> replyCountImage;
    pf::ui::Outlet<pf::ui::Label> replyCountLabel;
    pf::ui::Outlet<pf::ui::ImageView> recommandImage;
    pf::ui::Outlet<pf::ui::Label> recommandLabel;
    pf::ui::Outlet<pf::ui::ImageView> separatorView;
    double rowHeight = 0;

    void fill(const EntityQAList3& question, double width);
};
