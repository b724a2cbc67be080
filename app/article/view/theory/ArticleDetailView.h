#pragma once
// The laid-out theory article: title (two lines at most, in a label as high as the whole title),
// the row of type, author and date (an empty one takes no room), a separator and the HTML body in a
// web view; once the body has loaded, the page scrolls as one. A link tapped in the body goes to
// the system's opener when it is an http or https address and the body stays; other addresses
// are refused.
#include <memory>

#include "app/article/model/theory/GetArticleDetailModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"

class ArticleDetailView : public pf::ui::ScrollView, public pf::ui::WebViewDelegate {
public:
    static constexpr double kTop = 20;
    static constexpr double kGap = 15;
    static constexpr double kInfoGap = 20;

    explicit ArticleDetailView(const pf::ui::Rect& frame = {});
    std::string className() const override { return "ArticleDetailView"; }

    // The running layout position; after layout the top of the body.
    double y = 0;
    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::Label> typeLabel;
    std::shared_ptr<pf::ui::Label> authorLabel;
    std::shared_ptr<pf::ui::Label> dateLabel;
    std::shared_ptr<pf::ui::View> separator;
    std::shared_ptr<pf::ui::WebView> webView;

    void initUIWithInfo(const ArticleEntity& entity);

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(pf::ui::WebView* view) override;

private:
    void addTitle(const std::string& title);
    void addInfoRow(const ArticleEntity& entity);
    void addBody(const std::string& html);
};
