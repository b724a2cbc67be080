#pragma once
// What the answer rows of both question detail screens share: the answerer's head image, name,
// "我" and time, the answer as plain text cut at 110 pt behind "显示全文" when it is long, and the
// deletion of an own answer through a confirmation, half a second later, by the row's own request.
//
// A deletion counts only when the server accepted it; a refused one shows "删除失败" and the row
// stays. A row that has gone does not send its delayed deletion.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/QARecords.h"
#include "app/qa/model/QAWriteModels.h"
#include "platform/framework/CachingImageView.h"
#include "platform/framework/Responder.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QAAnswerCell;

class QAAnswerCellDelegate {
public:
    virtual ~QAAnswerCellDelegate() = default;
    virtual void editReply(const std::optional<std::int64_t>& replyId, const std::string& content) = 0;
    virtual void showAll(const std::optional<std::int64_t>& answerId) = 0;
    virtual void logoBtnClick(QAAnswerCell& row) = 0;
};

class QAAnswerCell : public pf::ui::TableViewCell, public pf::fw::Responder, public pf::ui::ActionSheetDelegate {
public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kShortLimit = 114;
    static constexpr double kCollapsedHeight = 110;
    static constexpr double kDeleteDelay = 0.5;

    QAAnswerCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kIdentifier) {}
    ~QAAnswerCell() override;

    std::shared_ptr<pf::fw::CachingImageView> LogoImage;
    std::shared_ptr<pf::ui::Button> logoBtn;
    std::shared_ptr<pf::ui::Label> NameLabel;
    std::shared_ptr<pf::ui::Label> discLabel;
    std::shared_ptr<pf::ui::Label> timeLable;
    std::shared_ptr<pf::ui::Label> QAContent;
    std::shared_ptr<pf::ui::Button> btnShowAll;
    std::weak_ptr<QAAnswerCellDelegate> delegate;
    std::optional<std::int64_t> replyId;
    std::optional<std::int64_t> cellTag;
    std::shared_ptr<QADeleteModel> myQADeleteModel;
    bool own = false;
    double rowHeight = 0;

    // The answer's texts and the row's height; expanded when `isShowAll` holds for this answer.
    void fill(const EntityQAConteList3& answer, bool isShowAll, const std::optional<std::int64_t>& showAllCellTag);

    void showAllTapped();
    void deleteReply();
    void deleteAction();
    void ApiRoutine(::ApiRoutine& routine);
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) override;

protected:
    // Builds the shared parts; the subclass's own parts follow.
    void buildCommon(const pf::ui::Color& textColor);
    // Extra height under a short text, and the own parts' layout for the row's height.
    virtual double shortExtra() const { return 54; }
    virtual void layoutOwnParts(double height) = 0;
    virtual std::string offlineDeleteFailure() const = 0;
    std::shared_ptr<pf::fw::Responder> asObserver();

private:
    void placeNameAndTime(double width);
    void endDeleting();

    // A reload can take the row off the table, or hand it another answer, while its deletion
    // waits for the sheet, the half second or the answer: the deletion keeps the answer it was
    // asked for, the row alive and the table that shows its tip.
    std::optional<std::int64_t> deletingReplyId_;
    std::shared_ptr<pf::ui::View> keptWhileDeleting_;
    std::weak_ptr<pf::ui::View> tipHost_;
};
