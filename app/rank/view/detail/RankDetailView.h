#pragma once
// The header above every rank list: where the learner, or the learner's organisation, stands in
// that rank. Personal kinds show the head image, "第<n>名" and the figures; organisation kinds the
// bare place over "当前排名", the organisation's name and the figures. Missing, empty and "-1"
// values read "--", and so does every value when the organisation id is "0" or "-1" (the learner
// belongs to none). The rules icon follows the rank text; its button posts "rankRuleBtnPress"
// with the kind (the object points at the kind's number). A kind outside the six builds nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace pf {
struct Notification;
}

class RankDetailView : public pf::ui::View {
public:
    static constexpr const char* kRuleNotification = "rankRuleBtnPress";

    RankDetailView(pf::ui::Rect frame, std::int64_t tag);
    std::string className() const override { return "RankDetailView"; }

    // The kind a "rankRuleBtnPress" carries; nothing for another object.
    static std::optional<std::int64_t> kindOf(const pf::Notification& note);

    std::int64_t rankTag = 0;
    std::shared_ptr<pf::ui::View> inIndepartView, indepartView, personalView;
    std::shared_ptr<pf::fw::CachingImageView> picImgView;
    std::shared_ptr<pf::ui::Label> rankLab, rankTextLab;
    std::shared_ptr<pf::ui::ImageView> rankRuleImg;
    std::shared_ptr<pf::ui::Button> rankRuleBtn;
    std::shared_ptr<pf::ui::Label> finishLab, finishTextLab, passLab, passTextLab, moreLab, moreTextLab;
    std::shared_ptr<pf::ui::Label> ogarLab;

    void setRankDetailView(const std::optional<std::string>& organisationId, std::optional<std::string> index,
                           const std::optional<std::string>& orgName, std::optional<std::string> finish,
                           std::optional<std::string> pass, std::optional<std::string> more);
    void rankRuleBtnPress();

private:
    // A row of figure columns: values at `origin`, `width` wide, a caption under each, and
    // separators between them with the gaps before and after each.
    struct FigureRow {
        pf::ui::Point origin;
        double width, fontSize;
        pf::ui::Color value, caption, separator;
        double separatorHeight;
        std::vector<std::pair<double, double>> gaps;
    };
    struct Column {
        std::shared_ptr<pf::ui::Label> value, caption;
    };
    std::vector<Column> addFigures(pf::ui::View& container, const FigureRow& row, const std::vector<const char*>& captions);

    void initPersonalView() { initInIndpartView(); }
    void initInIndpartView();
    void initIndpartView();
    void initStudyTotalView() { initStudyInIndpartView(); }
    void initStudyInIndpartView();
    void initStudyIndpartView();

    std::shared_ptr<pf::ui::View> addContainer();
    void addHeadImage(pf::ui::View& container, pf::ui::Rect frame, pf::ui::Color background);
    std::shared_ptr<pf::ui::Label> addRankLabel(pf::ui::View& container, pf::ui::Rect frame, double fontSize,
                                                pf::ui::TextAlignment alignment, pf::ui::Color colour);
    void addRules(pf::ui::View& container);
    std::shared_ptr<pf::ui::Label> addValue(pf::ui::View& container, pf::ui::Rect frame, double fontSize,
                                            pf::ui::Color colour);
    std::shared_ptr<pf::ui::Label> addCaption(pf::ui::View& container, const pf::ui::Label& value, const char* text,
                                              pf::ui::Color colour);
    void addSeparator(pf::ui::View& container, pf::ui::Rect frame, pf::ui::Color colour);
    void addBottomLine();
    void followRankText();
};
