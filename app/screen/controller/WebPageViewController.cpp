/*
 * Builds a web page and a hidden failure view when the CreateViews signal arrives, then loads the
 * address its subclass supplies. The first load and a tap on the failure view both go through
 * load(), which shows the failure view instead of asking the web view when the address is missing
 * or not http or https. The web view reports back through the delegate methods, which filter links
 * and switch the loading and failure views.
 */
#include "app/screen/controller/WebPageViewController.h"

#include <algorithm>
#include <cctype>

#include "app/screen/controller/QLBackgroundView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

bool WebPageViewController::isWebLink(const pf::UrlParts& link) {
    std::string scheme = link.scheme;
    // Lower-casing lets "HTTPS" match "https"; the unsigned char parameter keeps std::tolower
    // defined for bytes above 127.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

void WebPageViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

// A 568-point view under a 64-point bar leaves 504 points.
double WebPageViewController::pageHeight(double top) { return view()->bounds().size.height - top; }

void WebPageViewController::setBackButton() {
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
}

void WebPageViewController::createViews() {
    const double top = navigationBarHeight();
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    setBackButton();
    navigationView()->setTitle(pageTitle(), std::nullopt);

    auto failed = pf::ui::make<EmptyView>(Rect(0, top, bounds.size.width, bounds.size.height));
    failed->setBackgroundColor(pf::ui::Color::whiteColor());
    failed->setEmptyImg(std::string("common_loadingfailed"), std::string("信息加载失败"), std::string("点击屏幕，重新加载"));
    view()->addSubview(failed);
    setEmptyView(failed);
    failed->setHidden(true);
    failed->userInteractionEnabled = true;
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The recognizer is attached to a view of this screen, so it holds the screen weakly; a strong
    // pointer could keep both alive.
    failed->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(failed.get(), [weak](pf::ui::GestureRecognizer&) {
        if (auto screen = std::dynamic_pointer_cast<WebPageViewController>(weak.lock())) screen->emptyViewTap();
    }));

    webPage = pf::ui::make<pf::ui::WebView>(Rect(0, top, bounds.size.width, pageHeight(top)));
    webPage->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    webPage->userInteractionEnabled = true;
    view()->addSubview(webPage);
    // Comes last because load() uses both the failure view and the web page, whose delegate must
    // be in place for the first callbacks.
    load();
}

void WebPageViewController::load() {
    const auto address = pageAddress();
    const auto parts = address ? pf::parseUrl(*address) : std::nullopt;
    // Parts exist only when an address does, so past this test *address is valid.
    if (!parts || !isWebLink(*parts)) {
        emptyView()->setHidden(false);
        return;
    }
    webPage->loadRequest({*address});
}

void WebPageViewController::emptyViewTap() {
    emptyView()->setHidden(true);
    loadingView()->setHidden(false);
    load();
}

void WebPageViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    // Popping may release the navigation stack's hold on this screen; this pointer keeps it alive
    // until the method returns.
    auto keep = shared_from_this();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool WebPageViewController::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                            const pf::ui::WebRequest& request,
                                                                            pf::ui::WebViewNavigationType) {
    const auto asked = pf::parseUrl(request.url);
    // The order matters: allowsLink() is asked only about links that parsed and are http or https,
    // so an ftp link is refused before it.
    return asked && isWebLink(*asked) && allowsLink(*asked);
}

void WebPageViewController::webViewDidStartLoad(pf::ui::WebView*) { loadingView()->setHidden(false); }

void WebPageViewController::webViewDidFinishLoad(pf::ui::WebView*) { loadingView()->setHidden(true); }

void WebPageViewController::webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) {
    emptyView()->setHidden(false);
}
