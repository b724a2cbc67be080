#pragma once
// One training plan of the plan list: its title; the compulsory and elective hours earned against
// those required, each line only when the plan requires such hours; a dashed line; the period.
// The row's height follows the title's lines and the lines shown (`getMyHeight`).
#include <memory>
#include <string>

#include "app/plan/model/MyPlanListEntity.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyPlanTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyPlanTableViewCell";

    explicit MyPlanTableViewCell(pf::ui::TableViewCellStyle style = pf::ui::TableViewCellStyle::Default,
                                 std::string reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "MyPlanTableViewCell"; }

    std::shared_ptr<MyPlanListEntity> entity;
    void setEntity(std::shared_ptr<MyPlanListEntity> plan) { entity = std::move(plan); }

    std::shared_ptr<pf::ui::View> topBackView;
    std::shared_ptr<pf::ui::View> topLine;
    std::shared_ptr<pf::ui::ImageView> planImageView;
    std::shared_ptr<pf::ui::Label> planTitle;
    std::shared_ptr<pf::ui::ImageView> requestImageView;
    std::shared_ptr<pf::ui::Label> requestLabel;
    std::shared_ptr<pf::ui::ImageView> optionImageView;
    std::shared_ptr<pf::ui::Label> optionLabel;
    std::shared_ptr<pf::ui::ImageView> dashImageView;
    std::shared_ptr<pf::ui::ImageView> timeImageView;
    std::shared_ptr<pf::ui::Label> timeLabel;
    std::shared_ptr<pf::ui::View> bottomLine;

    void reset();
    double getMyHeight() const;

    // "已完成 E 学时 / 要求 R 学时" with its figures in red and the slash in light grey.
    static pf::ui::AttributedString hourText(const std::string& earned, const std::string& required);
    // A figure rounded to one place, whole values without decimals; a missing one reads "0".
    static std::string hourFigure(const std::optional<double>& hours);
};
