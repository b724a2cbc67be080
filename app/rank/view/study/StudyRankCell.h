#pragma once
// A 64 pt row of the study ranking: a learner (place, head image with a medal for places below
// 4, name, hours) or an organisation (place, name over as many lines as it needs, average hours).
// Places 1 to 3 are red, later ones grey; hours show one decimal, whole values none. Each fill
// first removes everything an earlier fill built. The screen loads the head image itself.
#include <memory>
#include <string>

#include "platform/framework/ActiveObject.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class StudyRankCell : public pf::ui::TableViewCell {
public:
    static constexpr double kHeight = 64;

    StudyRankCell() : TableViewCell(pf::ui::TableViewCellStyle::Default) {}
    std::string className() const override { return "StudyRankCell"; }

    std::shared_ptr<pf::ui::Label> indexLabel;
    std::shared_ptr<pf::fw::CachingImageView> picImgView;
    std::shared_ptr<pf::ui::ImageView> flagImgView;

    // A row of the overall or the in-organisation list.
    void initWithPersonalInfo(const pf::fw::ActiveObjectPtr& record);
    // A row of the organisations list.
    void initWithDepartmentInfo(const pf::fw::ActiveObjectPtr& record);
    static double getHeightOfCellWithPersonalInfo(const pf::fw::ActiveObjectPtr&) { return kHeight; }
    static double getHeightOfCellWithDepartmentInfo(const pf::fw::ActiveObjectPtr&) { return kHeight; }

    // The organisation name's label of the last organisation fill.
    std::shared_ptr<pf::ui::Label> departmentLabel;

private:
    // Empties the row and places the place label; answers the place.
    long beginRow(const pf::fw::ActiveObjectPtr& record, pf::ui::Rect placeFrame);
    void addHours(const pf::fw::ActiveObjectPtr& record, const char* field);
    void addBottomLine(double left, double width);
};
