#pragma once
// One row of the note list, loaded from the layout "CourseNoteTableViewCell": course title,
// relative time, the note as a small web page, and edit and delete buttons whose icons turn to
// their pressed form while held. The list is its delegate.
//
// The body's web view loads only its own page and follows no link.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/NoteRecords.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"

class CourseNoteTableViewCellDelegate {
public:
    virtual ~CourseNoteTableViewCellDelegate() = default;
    virtual void onEditButtonPressed(pf::ui::Button& button) = 0;
    virtual void onDeleteButtonPressed(pf::ui::Button& button) = 0;
};

class CourseNoteTableViewCell : public pf::ui::TableViewCell, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kIdentifier = "CourseNoteTableViewCell";
    static constexpr double kBodyX = 15;
    static constexpr double kBodyY = 37;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "CourseNoteTableViewCell"; }

    // A new row: the last top-level object of the layout.
    static std::shared_ptr<CourseNoteTableViewCell> loadFromLayout();
    // The body's height for the text in a row of that width, by text class and system version.
    static double bodyHeight(const std::optional<std::string>& content, double rowWidth);
    static double rowHeight(const std::optional<std::string>& content, double rowWidth) {
        return bodyHeight(content, rowWidth) + 65;
    }

    std::optional<std::int64_t> noteId;
    std::optional<std::string> note;
    std::weak_ptr<CourseNoteTableViewCellDelegate> delegate;

    pf::ui::Outlet<pf::ui::Label> courseLabel;
    pf::ui::Outlet<pf::ui::Label> timeLabel;
    pf::ui::Outlet<pf::ui::WebView> contentWebview;
    pf::ui::Outlet<pf::ui::Button> editButton;
    pf::ui::Outlet<pf::ui::Button> delButton;
    pf::ui::Outlet<pf::ui::ImageView> editIcon;
    pf::ui::Outlet<pf::ui::ImageView> delIcon;
    pf::ui::Outlet<pf::ui::ImageView> separatorView;

    // Width and the frames that follow it; then, with a record, its texts and page.
    void layoutForWidth(double width);
    void fill(const EntityNoteList3& record);

    void onEditButtonDown();
    void onDeleteButtonDown();
    void onEditButtonPressed(pf::ui::Control& sender);
    void onDeleteButtonPressed(pf::ui::Control& sender);

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;
};
