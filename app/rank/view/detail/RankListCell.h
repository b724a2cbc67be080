#pragma once
// One ranked learner or organisation in a rank list: the place (a medal for places 1 to 3, the
// number kept in the hidden label), the name, a second line (the organisation, or how many take
// part) and the figures of the kind: both rates with a percent sign in the plan kinds, the hours
// right-aligned in the study-hour kinds. Organisation rows whose name wraps are 71 pt high.
// Each fill sets every text of its kind, so a reused row shows nothing of its earlier item.
#include <memory>
#include <string>

#include "platform/framework/ActiveObject.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class RankListCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kPlanReuseIdentifier = "rankListCellID";
    static constexpr const char* kStudyReuseIdentifier = "studyRankListCellID";

    explicit RankListCell(std::string reuseIdentifier);
    std::string className() const override { return "RankListCell"; }

    std::shared_ptr<pf::ui::ImageView> picImgView;
    std::shared_ptr<pf::ui::Label> rankLab, userLab, ogarLab, finishLab, passLab;

    using Item = pf::fw::ActiveObjectPtr;
    void fillCellPersonalData(const Item& item);
    void fillCellInIndepData(const Item& item);
    void fillCellIndepData(const Item& item);
    void fillCellStudyTotalData(const Item& item);
    void fillCellStudyInIndepData(const Item& item);
    void fillCellStudyDeparData(const Item& item);

    double getCellHeightPersonalData(const Item&) const { return 59; }
    double getCellHeightInIndepData(const Item&) const { return 60; }
    double getCellHeightIndepData(const Item& item);
    double getCellStudyHeightTotalData(const Item&) const { return 56; }
    double getCellStudyHeightInIndepData(const Item&) const { return 50; }
    double getCellStudyHeightDeparData(const Item& item) { return organisationRowHeight(item, 130); }

    // The fill and the height of a rank kind (0, 1, 2, 100, 101, 102); other kinds do nothing
    // and are 0 pt high.
    void fill(long kind, const Item& item);
    double height(long kind, const Item& item);

private:
    // Lays the name out in at most two 12 pt lines of 130 pt.
    double organisationRowHeight(const Item& item, double nameWidth);
    void begin(double height, const Item& item, const char* medals);
    void centreVertically(pf::ui::View* view) const;
    void underName() const;
    void hoursOnTheRight() const;
};
