#pragma once
// A second note row, kept beside the rows of the note list for the screens that show a note with
// its catalogue item and a "查看更多" hint; no list uses it yet. Its page grows to fit, up to 68
// points, once loaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"

class NoteTableViewCell : public pf::ui::TableViewCell, public pf::ui::WebViewDelegate {
public:
    static constexpr double kMaxPageHeight = 68;

    explicit NoteTableViewCell(const std::string& reuseIdentifier);
    static std::shared_ptr<NoteTableViewCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    std::string className() const override { return "NoteTableViewCell"; }

    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::Label> timeLable;
    std::shared_ptr<pf::ui::Label> catalogLable;
    std::optional<std::int64_t> noteId;
    std::shared_ptr<pf::ui::WebView> contentWebview;
    std::shared_ptr<pf::ui::View> myView;
    std::shared_ptr<pf::ui::ImageView> separatorView;
    std::optional<std::string> note;
    double cellHeight = 0;
    std::shared_ptr<pf::ui::Label> lookMoreLab;

    void webViewDidFinishLoad(pf::ui::WebView* webView) override;
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;

private:
    void build();
};
