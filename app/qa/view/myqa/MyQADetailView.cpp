/*
 * Lays out the question detail and keeps it in step with the model. The CreateViews signal builds
 * the header, sizes it to the question text, adds the answer list and reply button, then applies
 * the author check. Later `answersArrived` picks between the list and an empty tap area, updates
 * the count and repeats that check. `placeList` derives the list's frame from the header's bottom
 * and the button's visibility, so a change to either must be followed by it. Taps open the
 * header's or an own row's menu, and the header reaches the rows' menus through a notification.
 */
#include "app/qa/view/myqa/MyQADetailView.h"

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/util/QAMeasure.h"
#include "app/qa/view/QAViewParts.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kLogoTop = 10;
constexpr double kLogoSize = 30;
// The middle of the logo: 10 + 30 / 2 = 25. Further down the separator lies at 60, the course
// title starts at 80.5 and its middle is 89.
constexpr double kHeadLine = kLogoTop + kLogoSize / 2;
constexpr double kLineY = kLogoTop + kLogoSize + 20;
constexpr double kCourseY = kLineY + 0.5 + 20;
constexpr double kCourseLine = kCourseY + 17.0 / 2;

using qa_view::styled;

std::shared_ptr<pf::ui::Label> label(Rect frame, const pf::ui::Font& font, std::uint32_t colour) {
    auto made = pf::ui::make<pf::ui::Label>(frame);
    made->setFont(font);
    made->textColor = Color::hex(colour);
    made->setBackgroundColor(Color::clear());
    return made;
}

// Keeps x and size, so labels and icons of different heights can be made with y 0 and then share
// one middle line.
void centreY(pf::ui::View& view, double y) { view.setCenter({view.center().x, y}); }

}  // namespace

void MyQADetailView::handleScreenSignal(pf::fw::ScreenSignal signal) {
    QuestionDetailScreen::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::WillAppear:
            setLeftPanPopCtrlEnabled(true);
            // Pairs with DidDisappear: the menu is slid shut as the screen starts to leave, hidden
            // once it is gone, and made visible again before the screen returns.
            if (shadeLayer) shadeLayer->setHidden(false);
            break;
        case pf::fw::ScreenSignal::WillDisappear:
            hideHeaderMenu();
            setLeftPanPopCtrlEnabled(false);
            break;
        case pf::fw::ScreenSignal::DidDisappear:
            if (shadeLayer) shadeLayer->setHidden(true);
            break;
        default: break;
    }
}

void MyQADetailView::createViews() {
    isShowAll = false;
    const Rect screen = view()->bounds();
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    bgView = pf::ui::make<pf::ui::View>(Rect{0, top, screen.size.width, screen.size.height - top});
    bgView->setBackgroundColor(Color::whiteColor());
    view()->addSubview(bgView);
    // The order matters: the text sizes the header built here, the answer area reads that height
    // in `placeList`, and `refreshUI` needs the finished header for its menu.
    buildHeader(screen.size.width);
    loadContentText();
    buildAnswerArea(screen.size.width);
    refreshUI();
    observeEditorNotifications();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        this, MyQACreateCtrl::kLetMeReplyButtonNeedToHide, nullptr,
        [this, weak](const pf::Notification&) {
            if (weak.lock()) hideAnswerButton();
        },
        weak);
}

void MyQADetailView::buildHeader(double width) {
    topBgView = pf::ui::make<pf::ui::View>(Rect{0, 0, width, 150});
    topBgView->setBackgroundColor(Color::hex(0xF8F8F8));
    bgView->addSubview(topBgView);

    LogoImage = pf::ui::make<pf::fw::CachingImageView>(Rect{15, kLogoTop, kLogoSize, kLogoSize});
    LogoImage->layer().cornerRadius = kLogoSize / 2;
    LogoImage->setClipsToBounds(true);
    LogoImage->setBackgroundColor(Color::rgba(1, 0.5, 0));
    qa_view::showLearnerLogo(*LogoImage, myLogo);
    auto cover = pf::ui::make<pf::ui::Button>(LogoImage->frame());

    const std::string name = myLabelNameText.value_or("");
    // The name is measured so that the mark after it can follow closely: a name 60 wide puts the
    // mark at 57 + 60 + 8 = 125.
    const double nameWidth = pf::ui::TextMetrics::sizeOf(name, pf::ui::Font::systemFont(14), {290, 150},
                                                         pf::ui::LineBreakMode::TailTruncation).width;
    myLabelName = label({57, 0, nameWidth, 14}, pf::ui::Font::systemFont(14), 0x777777);
    myLabelName->setText(name);
    centreY(*myLabelName, kHeadLine);
    discLabel = label({57 + nameWidth + 8, 0, 20, 12}, pf::ui::Font::systemFont(12), 0xB2B2B2);
    discLabel->setText("我");
    centreY(*discLabel, kHeadLine);
    myTimeLabel = label({width - 165, 0, 150, 11}, pf::ui::Font::systemFont(11), 0x999999);
    myTimeLabel->textAlignment = pf::ui::TextAlignment::Right;
    myTimeLabel->setText(myTimeLabelText.value_or(""));
    centreY(*myTimeLabel, kHeadLine);

    auto line = pf::ui::make<pf::ui::ImageView>(Rect{15, kLineY, width - 15, 0.5});
    line->setImage(styled("separator.png"));
    courseLabel = label({15, kCourseY, 245, 17}, pf::ui::Font::boldSystemFont(17), 0x333333);
    courseLabel->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    courseLabel->setText(courseLabelText.value_or(""));
    auto answerImage = styled("QA-list-answer");
    const pf::ui::Size iconSize = answerImage ? answerImage->size() : pf::ui::Size{14, 12};
    // With width 320 and the fallback sizes the icon starts at 264, the count at 282 and the arrow
    // at 302, just where the count's 20 points end.
    auto answerIcon = pf::ui::make<pf::ui::ImageView>(Rect{width - 42 - iconSize.width, 0, iconSize.width, iconSize.height});
    answerIcon->setImage(answerImage);
    centreY(*answerIcon, kCourseLine);
    replyCountLabel = label({answerIcon->frame().maxX() + 4, 0, 20, 11}, pf::ui::Font::systemFont(11), 0x999999);
    replyCountLabel->textAlignment = pf::ui::TextAlignment::Center;
    replyCountLabel->setText(answersLabelNumText.value_or(""));
    centreY(*replyCountLabel, kCourseLine);
    auto arrow = styled("QA-detail-leftDirect");
    const pf::ui::Size arrowSize = arrow ? arrow->size() : pf::ui::Size{8, 12};
    imageDirect = pf::ui::make<pf::ui::ImageView>(Rect{width - 10 - arrowSize.width, 0, arrowSize.width, arrowSize.height});
    imageDirect->setImage(arrow);
    centreY(*imageDirect, kCourseLine);

    contentWebview = pf::ui::make<pf::ui::WebView>(Rect{7, kCourseY + 17 + 4, 306, 40});
    qa_view::makeStillTextView(*contentWebview, std::shared_ptr<pf::ui::WebViewDelegate>(
                                                    shared_from_this(), static_cast<pf::ui::WebViewDelegate*>(this)));
    separatorView2 = pf::ui::make<pf::ui::ImageView>(Rect{0, 0, width, 0.5});
    separatorView2->setImage(styled("separator.png"));
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{
             LogoImage, cover, myLabelName, discLabel, myTimeLabel, line, courseLabel, answerIcon, replyCountLabel,
             imageDirect, contentWebview})
        topBgView->addSubview(view);
    // A sibling of the header rather than its child, so `loadContentText` has to move it when the
    // header's height changes.
    bgView->addSubview(separatorView2);

    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    tapGesture = std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) Tap();
    });
    topBgView->addGestureRecognizer(tapGesture);
}

void MyQADetailView::buildAnswerArea(double width) {
    tableview = pf::ui::make<QLTableView>(Rect{0, 0, width, 100}, pf::ui::TableViewStyle::Plain);
    tableview->setBackgroundColor(Color::whiteColor());
    std::shared_ptr<QLTableView_Delegate> self(shared_from_this(), static_cast<QLTableView_Delegate*>(this));
    tableview->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    tableview->setAutoRefreshHeader_footer(true, true);
    bgView->addSubview(tableview);

    // With no answers the table is hidden, and this clear view takes its place so that a tap there
    // can still close the header's menu.
    kongBaiBgView = pf::ui::make<pf::ui::View>(Rect{0, 0, width, 100});
    kongBaiBgView->setBackgroundColor(Color::clear());
    kongBaiBgView->setHidden(true);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    kongBaiBgView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) Tap2();
    }));
    bgView->addSubview(kongBaiBgView);

    buttonAnswer = pf::ui::make<pf::ui::Button>(Rect{0, bgView->frame().size.height - 44, width, 44});
    buttonAnswer->setTitle(std::string("我来回答"));
    buttonAnswer->setTitleColor(Color::whiteColor());
    buttonAnswer->setTitleColor(Color::white(1, 0.3), pf::ui::ControlStateHighlighted);
    buttonAnswer->setTitleColor(Color::white(1, 0.3), pf::ui::ControlStateSelected);
    buttonAnswer->setImage(styled("QA-detail-IWillAnswerNormal"));
    buttonAnswer->setImage(styled("QA-detail-IWillAnswerPress"), pf::ui::ControlStateHighlighted);
    buttonAnswer->setImage(styled("QA-detail-IWillAnswerPress"), pf::ui::ControlStateSelected);
    buttonAnswer->setBackgroundImage(styled("QA-detail-footerBG"));
    buttonAnswer->setImageEdgeInsets({0, -10, 0, 10});
    buttonAnswer->setHidden(true);
    buttonAnswer->addTarget(
        this,
        [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) iWillAnswer();
        },
        pf::ui::ControlEventTouchUpInside);
    bgView->addSubview(buttonAnswer);
    // Has to follow the button, whose hidden flag it reads along with the table and the empty
    // area.
    placeList();
}

void MyQADetailView::loadContentText() {
    const std::string text = contentText.value_or("");
    contentWebview->loadHTMLString(qa::myQuestionPage(cataLabelText, ColorScheme::sharedInstance().QACatalogColor, contentText));
    // The height is worked out from the text, since the page loads asynchronously and cannot be
    // measured yet. A result of 80 makes the header 180 high, and the line and the list then start
    // at 180.
    const double webHeight =
        qa::piecesHeight(text, "<br/>", 290, 0, cataLabelText.value_or("")) + qa::textBlockExtra(text, 10);
    Rect web = contentWebview->frame();
    web.size.height = webHeight;
    contentWebview->setFrame(web);
    Rect header = topBgView->frame();
    header.size.height = webHeight + 100;
    topBgView->setFrame(header);
    Rect line = separatorView2->frame();
    line.origin.y = header.maxY();
    separatorView2->setFrame(line);
    if (shadeLayer) shadeLayer->setAreaHeight(header.size.height);
    // During `createViews` this runs before the table exists, so the list is placed later by
    // `buildAnswerArea`.
    if (tableview) placeList();
}

void MyQADetailView::placeList() {
    const double top = topBgView->frame().maxY();
    // For a background 504 high and a header ending at 180 the list gets 324, or 280 while the 44
    // high button shows.
    const double height = bgView->frame().size.height - top - (buttonAnswer->hidden() ? 0 : 44);
    tableview->setFrame({0, top, bgView->frame().size.width, height});
    kongBaiBgView->setFrame(tableview->frame());
}

void MyQADetailView::refreshUI() {
    const bool author = isOwnQuestion();
    discLabel->setHidden(!author);
    imageDirect->setHidden(!author);
    // Switching off interaction also stops the tap gesture, so the header's menu slides in by a
    // tap for the asker alone.
    topBgView->userInteractionEnabled = author;
    if (!author) {
        topBgView->setBackgroundColor(Color::hex(0xF5F5F5));
        return;
    }
    // Only the exact text "0" counts as unanswered; an absent or empty count is taken as answered
    // until `answersArrived` sets a number.
    hasReply = answersLabelNumText.value_or("") == "0" ? 0 : 1;
    topBgView->setBackgroundColor(ColorScheme::sharedInstance().MyQADetailColor);
    // Made once, on the first pass for the asker. Later passes only renew its reply state, and
    // `loadContentText` keeps its height equal to the header's.
    if (!shadeLayer) {
        std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
        shadeLayer = QASlideMenu::create(
            {0, 0, topBgView->frame().size.width, topBgView->frame().size.height},
            [this, weak] {
                if (weak.lock()) deleteQuestion();
            },
            [this, weak] {
                if (weak.lock()) editQuestion();
            });
        topBgView->addSubview(shadeLayer);
    }
    shadeLayer->setHasReply(hasReply == 1);
}

void MyQADetailView::hideHeaderMenu() {
    if (shadeLayer && shadeLayer->isShowing()) shadeLayer->hideToLeft();
}

void MyQADetailView::Tap() {
    // Rows with a showing menu close it on this post before the header's menu slides in; selecting
    // a row does the converse and closes the header's menu first.
    pf::NotificationCenter::defaultCenter().post(MyQADetailTableCell::kHideMenus);
    if (shadeLayer) shadeLayer->moveOutFromRight();
}

void MyQADetailView::Tap2() { hideHeaderMenu(); }

void MyQADetailView::hideAnswerButton() {
    buttonAnswer->setHidden(true);
    placeList();
}

void MyQADetailView::answersArrived() {
    if (emptyView()) emptyView()->setHidden(true);
    kongBaiBgView->setHidden(true);
    // Shown first, then hidden again if one of the loaded answers is the learner's own; answers
    // without a `User` are passed over.
    buttonAnswer->setHidden(false);
    tableview->finishReloadingData();
    const auto& answers = model1->contentAnswer;
    if (answers.empty()) {
        tableview->setHidden(true);
        kongBaiBgView->setHidden(false);
    } else {
        for (const auto& answer : answers)
            if (answer->User && qa::isSignedInUser(answer->User->UserId)) buttonAnswer->setHidden(true);
        tableview->setHidden(false);
    }
    // The total comes from `TotalCount`, not from the loaded rows: with 10 loaded of 23 the label
    // reads 23, and a missing count reads 0. It is set before `refreshUI`, which derives
    // `hasReply` from this text.
    answersLabelNumText = std::to_string(model1->dataLevel2 ? model1->dataLevel2->TotalCount.value_or(0) : 0);
    replyCountLabel->setText(*answersLabelNumText);
    refreshUI();
    placeList();
    tableview->reloadData();
}

void MyQADetailView::questionDeleteFailed() { ZTLOG("列表加载失败"); }

void MyQADetailView::questionTextChanged() {
    // Expects the text members to hold the new values already; a text of another height moves the
    // line, the menu and the list through `loadContentText`.
    myTimeLabel->setText(myTimeLabelText.value_or(""));
    loadContentText();
}

std::shared_ptr<pf::ui::TableViewCell> MyQADetailView::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                      const pf::ui::IndexPath& path) {
    return rowFor(table, path);
}

void MyQADetailView::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    hideHeaderMenu();
    // The cast yields null when the table has no cell for the path or one of another class, and
    // the tap then only closes the header's menu.
    auto* row = dynamic_cast<MyQADetailTableCell*>(table->cellForRowAtIndexPath(path).get());
    if (row && row->own) row->moveOutFromRight();
}

void MyQADetailView::defaultMsgCenter(int command) {
    if (command != 1) return QuestionDetailScreen::defaultMsgCenter(command);
    hideHeaderMenu();
    // Done before the pop, so that the model no longer reports to a screen that is leaving.
    if (model1) model1->removeObserver(static_cast<pf::fw::Responder*>(this));
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool MyQADetailView::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                     const pf::ui::WebRequest& request,
                                                                     pf::ui::WebViewNavigationType type) {
    // A load started by `loadHTMLString` arrives as `Other`, so the flag is false for the page
    // itself and true for a tapped link.
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}
