#pragma once
// The tab strip above paged content: one button per item in a row (or a column), a selection bar
// that slides under the selected button, and the tapped item's bankId reported to a delegate.
// Configure, call showQLSegment once, then select a first item.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

// One item: the caller's identity and the button's text.
class CBank {
public:
    CBank() = default;
    CBank(std::int64_t id, std::optional<std::string> text) : bankId(id), title(std::move(text)) {}
    std::int64_t bankId = 0;
    std::optional<std::string> title;
};

class QLSegmentDelegate {
public:
    virtual ~QLSegmentDelegate() = default;
    // Not implementing it is the same as not being told.
    virtual void qlSegmentSelectBtn(std::int64_t /*bankId*/) {}
};

class QLSegmentView : public pf::ui::View {
public:
    // A button's tag is its item's bankId plus this.
    static constexpr std::int64_t kTagOffset = 30;
    static constexpr double kSlideDuration = 0.2;

    explicit QLSegmentView(const pf::ui::Rect& frame = {});
    // The full constructor: stores the values; builds nothing yet.
    QLSegmentView(const pf::ui::Rect& frame, int position, std::optional<std::string> bgName,
                  std::optional<pf::ui::Color> bgColor, std::optional<std::string> btnSlideBgName,
                  std::optional<std::string> btnSlideName, std::optional<pf::ui::Color> btnSlideColor,
                  pf::ui::Size btnSlideSize, std::optional<pf::ui::Color> btnTitleColor,
                  std::optional<pf::ui::Color> btnSepLine, std::optional<std::string> btnSepLineName,
                  std::int64_t btnSpace, pf::ui::Size btnSize, pf::ui::Point btnPoint, pf::ui::Point btnBgPoint);
    std::string className() const override { return "QLSegmentView"; }

    int m_position = 0;
    std::optional<std::string> m_bgName;
    std::optional<pf::ui::Color> m_bgColor;
    std::optional<std::string> m_btnSlideBgName;
    std::optional<std::string> m_btnSlideName;
    std::optional<pf::ui::Color> m_btnSlideColor;
    pf::ui::Size m_btnSlideSize;
    std::optional<pf::ui::Color> m_btnTitleColor;
    std::optional<pf::ui::Color> m_btnSepline;
    std::optional<std::string> m_btnSeplineName;
    std::int64_t m_btnSpace = 0;
    pf::ui::Size m_btnSize;
    pf::ui::Point m_btnPoint;
    pf::ui::Point m_btnBgPoint;
    std::optional<std::vector<CBank>> m_btnMsgArray;
    std::shared_ptr<pf::ui::ImageView> atransitionBgView;
    std::int64_t selectBtnTag = 0;
    bool isCourseSegment = false;
    std::weak_ptr<QLSegmentDelegate> segmentSelectDelegate;

    void setBtnMsgArray(std::vector<CBank> items) { m_btnMsgArray = std::move(items); }
    void setIsCourseSegment(bool course) { isCourseSegment = course; }
    void setSegmentSelectDelegate(std::weak_ptr<QLSegmentDelegate> delegate) {
        segmentSelectDelegate = std::move(delegate);
    }

    void showQLSegment();
    // As a tap would, delegate included; false when no button has that item's tag.
    bool setBtnSelect(std::int64_t bankId);
    // On screen only, without telling the delegate.
    bool setBtnSelectUI(std::int64_t bankId);
    void btnPress(pf::ui::Button& button);
    void slideTabBg(const pf::ui::Button& button);

private:
    bool inRow() const { return m_position == 1; }
    void addStripBackground(std::size_t count);
    void addTrack();
    void addSelectionBar();
    std::shared_ptr<pf::ui::Button> makeButton(const CBank& item, std::size_t index, std::size_t count,
                                               pf::ui::Point at);
    // Adds the separators after a button; answers the cursor moved past them.
    pf::ui::Point addSeparators(pf::ui::Point cursor);
    pf::ui::Button* buttonForBankId(std::int64_t bankId);
};
