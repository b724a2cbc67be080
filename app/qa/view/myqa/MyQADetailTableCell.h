#pragma once
// An answer row of the learner's question detail: the shared answer row, tinted on the learner's
// own answer, which also carries an arrow and a sliding menu to edit or delete it. Every row hides
// its showing menu when the header's menu comes in ("cellShadeLayerNeedToHide").
#include <memory>
#include <string>

#include "app/qa/view/myqa/QASlideMenu.h"
#include "app/qa/view/question/QAAnswerCell.h"
#include "platform/ui/ImageView.h"

using MyQADetailTableCellDelegate = QAAnswerCellDelegate;

class MyQADetailTableCell : public QAAnswerCell {
public:
    static constexpr const char* kHideMenus = "cellShadeLayerNeedToHide";

    std::string className() const override { return "MyQADetailTableCell"; }
    ~MyQADetailTableCell() override;
    static std::shared_ptr<MyQADetailTableCell> create(double width);

    std::shared_ptr<pf::ui::ImageView> imageDirect;
    std::shared_ptr<QASlideMenu> shadeLayer;

    void editReply();
    void moveOutFromRight();
    void hideToLeft();
    void cellShadeLayerHide();

protected:
    void layoutOwnParts(double height) override;
    std::string offlineDeleteFailure() const override { return "网络不给力，请稍后重试"; }
};
