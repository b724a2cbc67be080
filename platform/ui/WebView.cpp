/*
 * Runs each load as a chain of run loop steps: start() ends the load before it and asks the
 * delegate, the load step reports did-start, and finish() or fail() closes it. The steps share
 * generation_, which stopLoading() raises, so a step or HTTP reply of an earlier load finds
 * another number and is dropped. finish() stores the page; the height, title, body and drawing
 * queries then go through measured(), which keeps one layout for the current page and width.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/HtmlLayout.h"

namespace pf::ui {

std::string WebRequest::scheme() const {
    auto colon = url.find(':');
    std::string s = colon == std::string::npos ? "" : url.substr(0, colon);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string WebRequest::path() const {
    std::string rest = url;
    if (auto sep = rest.find("://"); sep != std::string::npos) {
        rest = rest.substr(sep + 3);
        auto slash = rest.find('/');
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    } else if (auto colon = rest.find(':'); colon != std::string::npos) {
        rest = rest.substr(colon + 1);
    }
    return rest.substr(0, rest.find_first_of("?#"));
}

WebView::WebView(Rect frame) : View(frame), scrollView_(make<ScrollView>(Rect(Point{}, frame.size))) {
    scrollView_->autoresizingMask = FlexibleWidth | FlexibleHeight;
    addSubview(scrollView_);
}

WebView::~WebView() {
    if (inFlight_) net::HttpClient::shared().cancel(inFlight_);
}

// The step holds the view weakly, so a queued step does not keep it alive and does nothing once it
// is gone. The generation is taken when the step is queued, not when it runs. The view must be
// owned by a shared_ptr, or the weak pointer is empty and no step runs.
void WebView::later(std::function<void(WebView&)> step) {
    std::weak_ptr<View> weak = weak_from_this();
    unsigned gen = generation_;
    dispatchAsyncMain([weak, gen, step = std::move(step)] {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (self && self->generation_ == gen) step(*self);
    });
}

// ---- loading ----

void WebView::stopLoading() {
    // Outdates every step already queued by later() as well as the reply of a request under way.
    ++generation_;
    if (inFlight_) net::HttpClient::shared().cancel(inFlight_);
    inFlight_ = 0;
    loading_ = false;
}

void WebView::start(const WebRequest& request, WebViewNavigationType type, std::function<void()> load) {
    // Must come before later(), which records the generation this call has just raised; in the
    // other order the new load would drop its own first step.
    stopLoading();
    loading_ = true;
    later([request, type, load = std::move(load)](WebView& self) {
        auto d = self.delegate();
        self.log_.push_back("shouldStart " + request.url);
        if (d && !d->webView_shouldStartLoadWithRequest_navigationType(&self, request, type)) {
            self.loading_ = false;
            return;
        }
        load();
    });
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    requestURL_.clear();
    start({baseURL.empty() ? "about:blank" : baseURL}, WebViewNavigationType::Other, [this, html, baseURL] {
        log_.push_back("didStart");
        if (auto d = delegate()) d->webViewDidStartLoad(this);
        // Finishing waits for another turn, so the delegate's did-start call returns before
        // did-finish is sent.
        later([html, baseURL](WebView& self) { self.finish(html, baseURL); });
    });
}

void WebView::loadRequest(const WebRequest& request) {
    start(request, WebViewNavigationType::Other, [this, request] { fetch(request); });
}

void WebView::simulateNavigation(const std::string& url, WebViewNavigationType type) {
    WebRequest request{url};
    start(request, type, [this, request] { fetch(request); });
}

void WebView::fetch(const WebRequest& request) {
    std::string scheme = request.scheme();
    // Handled ahead of did-start: the delegate hears nothing after should-start, and requestURL_
    // and the page shown stay as they were.
    if (scheme == "tel") {
        loading_ = false;
        Application::shared().openURL(request.url);
        return;
    }
    requestURL_ = request.url;
    log_.push_back("didStart");
    if (auto d = delegate()) d->webViewDidStartLoad(this);
    if (scheme == "http" || scheme == "https") {
        std::weak_ptr<View> weak = weak_from_this();
        unsigned gen = generation_;
        inFlight_ = net::HttpClient::shared().send(net::HttpRequest::get(request.url), [weak, gen, url = request.url](
                                                                                            const net::HttpResult& r) {
            auto self = std::static_pointer_cast<WebView>(weak.lock());
            if (!self || self->generation_ != gen) return;
            // The request is over, so its id is cleared before the delegate is told; a load begun
            // from that call then has nothing to cancel.
            self->inFlight_ = 0;
            int status = r.response.status;
            if (r.transportError) self->fail(r.errorText);
            else if (status < 200 || status > 299) self->fail("HTTP status " + std::to_string(status));
            else self->finish(r.response.body, url);
        });
        return;
    }
    if (scheme == "file") {
        std::ifstream in(request.path(), std::ios::binary);
        std::stringstream body;
        body << in.rdbuf();
        // Tests the file stream, not body: copying an empty file marks body as failed, yet an
        // empty file still counts as loaded.
        bool ok = static_cast<bool>(in);
        later([ok, html = body.str(), url = request.url](WebView& self) {
            if (ok) self.finish(html, url);
            else self.fail("file not found");
        });
        return;
    }
    later([scheme](WebView& self) { self.fail("unsupported address scheme \"" + scheme + "\""); });
}

// The page, its base address and the content size are all in place before the delegate is called,
// so it can ask for the height or title at once.
void WebView::finish(std::string html, std::string base) {
    html_ = std::move(html);
    baseURL_ = std::move(base);
    loading_ = false;
    Size page = sizeThatFits({0, 0});
    scrollView_->setContentSize({bounds().width(), page.height});
    log_.push_back("didFinish");
    if (auto d = delegate()) d->webViewDidFinishLoad(this);
}

void WebView::fail(const std::string& error) {
    loading_ = false;
    log_.push_back("didFail " + error);
    if (auto d = delegate()) d->webView_didFailLoadWithError(this, error);
}

// ---- layout and page queries ----

const WebView::Layout& WebView::measured() const {
    double width = bounds().width();
    // The stored width starts at -1, so the first query lays the page out; later ones do so again
    // only when the width or the HTML differs. The height is rounded up, so 100.2 becomes 101.
    if (layout_.width != width || layout_.html != html_) {
        HtmlLayoutResult r = HtmlLayout::layout(html_, width, baseURL_);
        layout_ = {html_, width, std::ceil(r.height), r.title, r.body, std::move(r.drawing)};
    }
    return layout_;
}

double WebView::contentHeight() const { return html_.empty() ? 0 : measured().height; }

std::string WebView::documentTitle() const { return html_.empty() ? "" : measured().title; }

Rect WebView::bodyFrame() const { return html_.empty() ? Rect() : measured().body; }

std::shared_ptr<const HtmlDrawing> WebView::pageDrawing() const { return html_.empty() ? nullptr : measured().drawing; }

Size WebView::sizeThatFits(Size size) const {
    if (size.width == 0 && size.height == 0) return {bounds().width(), contentHeight()};
    return View::sizeThatFits(size);
}

void WebView::layoutSubviews() {
    // A new width can wrap the text differently, so the height is asked for again here and not
    // kept from finish().
    if (!html_.empty()) scrollView_->setContentSize({bounds().width(), contentHeight()});
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    scripts_.push_back(script);
    // The height is already a whole number, so the cast cuts nothing off.
    if (script == "document.body.scrollHeight") return std::to_string(static_cast<long>(contentHeight()));
    if (script == "document.title") return documentTitle();
    return "";
}

}  // namespace pf::ui
