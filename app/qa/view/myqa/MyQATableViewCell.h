#pragma once
// A row of the learner's question list: the course (in the style's colour with a badge for the
// learner's own question in list type 1), the answer count, and one web-page line with the
// relative time, the catalogue item and the question.
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/QARecords.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"

class MyQATableViewCell : public pf::ui::TableViewCell, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kIdentifier = "MyIdentifier";
    static constexpr double kMaxCourseWidth = 230;

    MyQATableViewCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kIdentifier) {}
    std::string className() const override { return "MyQATableViewCell"; }
    static std::shared_ptr<MyQATableViewCell> create(double width);

    // The content line's height: pieces at "<br/>", the first led by the time and catalogue.
    static double contentHeight(const std::optional<std::string>& content, const std::string& time,
                                const std::string& catalogue);
    // QATimeColor for the minutes form, else #b2b2b2.
    static std::string timeColour(const std::string& time);

    std::shared_ptr<pf::ui::Label> CourseLabel;
    std::shared_ptr<pf::ui::ImageView> wenImageView;
    std::shared_ptr<pf::ui::ImageView> myBgQuanView;
    std::shared_ptr<pf::ui::Label> replyCountLabel;
    std::shared_ptr<pf::ui::Label> TimeLabel;
    std::shared_ptr<pf::ui::Label> catalogLable;
    std::shared_ptr<pf::ui::WebView> contentWebview;
    std::shared_ptr<pf::ui::ImageView> separatorView;
    double rowHeight = 0;

    void fill(const EntityQAList3& question, int listType, bool lastOfEarlierMonth);
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;

private:
    void build(double width);
    void placeCourse(const std::string& title, bool ownBadge);
};
