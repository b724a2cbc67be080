#pragma once
// A web view that keeps what it was asked to load and reports its loads to its delegate on the run
// loop, in the platform's order: should-start -> did-start -> did-finish or did-fail (a refused
// should-start ends the load with no further call). Pages are laid out with litehtml to measure
// their height; no script ever runs: the two page queries the system makes are answered from the
// layout and every other script is recorded and answers "".
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/ui/HtmlDrawing.h"
#include "platform/ui/ScrollView.h"

namespace pf::ui {

class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

struct WebRequest {
    std::string url;
    std::string path() const;    // the address's path, without query or fragment
    std::string scheme() const;  // lower case
};

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webView_shouldStartLoadWithRequest_navigationType(WebView*, const WebRequest&,
                                                                   WebViewNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    virtual void webView_didFailLoadWithError(WebView*, const std::string& /*error*/) {}
};

class WebView : public View {
public:
    explicit WebView(Rect frame = {});
    ~WebView() override;
    std::string className() const override { return "WebView"; }

    // Held weakly.
    void setDelegate(std::weak_ptr<WebViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    // http(s) through the shared HTTP client (2xx finishes, anything else fails); file addresses
    // read from disk; "tel:" addresses go to the application's opener (a dial) and load nothing.
    void loadRequest(const WebRequest& request);
    // A navigation the page starts (a tapped link, a page script's address): it passes through
    // should-start, and only an allowed one loads.
    void simulateNavigation(const std::string& url, WebViewNavigationType type = WebViewNavigationType::LinkClicked);
    void stopLoading();
    bool isLoading() const { return loading_; }

    // What was asked to load, and the page shown.
    const std::string& loadedHTML() const { return html_; }
    const std::string& baseURL() const { return baseURL_; }
    const std::string& requestedURL() const { return requestURL_; }
    const std::vector<std::string>& delegateLog() const { return log_; }
    const std::vector<std::string>& scriptsAsked() const { return scripts_; }

    // "document.body.scrollHeight" (integer text) and "document.title" are answered from the
    // layout at the view's width; anything else is recorded and answers "".
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    double contentHeight() const;
    std::string documentTitle() const;
    // Where the page's body lays its text out (its margins applied); empty before a page loads.
    Rect bodyFrame() const;
    // What the page draws at the view's width, in page coordinates; none before a page loads.
    std::shared_ptr<const HtmlDrawing> pageDrawing() const;
    // A zero size asks for the page's own size at the current width.
    Size sizeThatFits(Size size) const override;

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    bool scalesPageToFit = false;
    unsigned dataDetectorTypes = 0;

    void layoutSubviews() override;

private:
    struct Layout {
        std::string html;
        double width = -1;
        double height = 0;
        std::string title;
        Rect body;
        std::shared_ptr<const HtmlDrawing> drawing;
    };
    void start(const WebRequest& request, WebViewNavigationType type, std::function<void()> fetch);
    void fetch(const WebRequest& request);
    void finish(std::string html, std::string base);
    void fail(const std::string& error);
    // Runs `step` on the next loop turn unless another load began since.
    void later(std::function<void(WebView&)> step);
    const Layout& measured() const;

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::string html_, baseURL_, requestURL_;
    std::vector<std::string> log_, scripts_;
    bool loading_ = false;
    unsigned generation_ = 0;
    net::HttpClient::RequestId inFlight_ = 0;
    mutable Layout layout_;
};

}  // namespace pf::ui
