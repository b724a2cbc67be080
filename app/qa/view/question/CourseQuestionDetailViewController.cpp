/*
 * Builds the question header from a registered layout, fills it with the texts set by the opener,
 * and puts the table of answers under it. On CreateViews, fillHeader has to come before
 * loadContentText, because the header's height depends on whether the edit button is hidden, and
 * the table in turn starts where the header ends. Each time the table asks for its row count, the
 * edit and delete buttons are placed again. A changed question text goes through loadContentText
 * once more, which then resizes the existing table as well.
 */
#include "app/qa/view/question/CourseQuestionDetailViewController.h"

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/util/QAMeasure.h"
#include "app/qa/view/QAViewParts.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kHeaderTop = 64;
constexpr double kWebTop = 50;

using qa_view::greyLabel;
using qa_view::styled;

std::shared_ptr<pf::ui::Button> headerButton(pf::ui::LayoutLoad& load, Rect frame, const char* title, const char* icon,
                                             pf::ui::Outlet<pf::ui::ImageView>& outlet) {
    auto button = qa_view::iconButton(load, frame, icon, outlet);
    button->setTitle(std::string(title));
    button->titleLabel().setFont(pf::ui::Font::systemFont(13));
    return button;
}

void buildDetail(pf::ui::LayoutLoad& load) {
    using Screen = CourseQuestionDetailViewController;
    auto root = load.makeRootView();
    root->setBackgroundColor(Color::whiteColor());
    const double w = root->bounds().size.width;
    auto header = load.make<pf::ui::View>(Rect{0, kHeaderTop, w, 160});
    header->setBackgroundColor(Color::whiteColor());
    auto logo = load.make<pf::fw::CachingImageView>(Rect{15, 12, 30, 30});
    auto name = greyLabel(load, {55, 12, w - 185, 15}, 14);
    auto course = greyLabel(load, {55, 30, w - 70, 13}, 12);
    auto time = greyLabel(load, {w - 115, 12, 100, 13}, 12);
    time->textAlignment = pf::ui::TextAlignment::Right;
    auto web = load.make<pf::ui::WebView>(Rect{12, kWebTop, w - 24, 40});
    auto recommend = load.make<pf::ui::ImageView>(Rect{w - 40, 0, 25, 25});
    // The top of 0 given to the lines, the count and the buttons is provisional; loadContentText
    // moves them below the text. Across, the three parts meet exactly: at a width of 320 the left
    // line runs from 15 to 115, the count from 115 to 205 and the right line from 205 to 305.
    auto left = load.make<pf::ui::View>(Rect{15, 0, (w - 30 - 90) / 2, 0.5});
    auto right = load.make<pf::ui::View>(Rect{w / 2 + 45, 0, (w - 30 - 90) / 2, 0.5});
    auto count = greyLabel(load, {w / 2 - 45, 0, 90, 20}, 12);
    count->textAlignment = pf::ui::TextAlignment::Center;
    auto* owner = load.owner<Screen>();
    pf::ui::Outlet<pf::ui::ImageView> editIcon, deleteIcon;
    // The two buttons stand side by side against a 15 pt margin: at a width of 320, edit starts at
    // 189 and delete at 247. placeHeaderButtons later works from the delete button's x.
    auto edit = headerButton(load, {w - 15 - 116, 0, 58, 28}, "    编辑", "course_question_edit", editIcon);
    auto del = headerButton(load, {w - 15 - 58, 0, 58, 28}, "    删除", "course_question_delete", deleteIcon);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<pf::ui::View>>{logo, name, course, time, web, recommend, left, right, count, edit, del})
        header->addSubview(view);
    root->addSubview(header);
    // If the load has no owner of this type, the views are still built and returned, with no
    // outlets or taps connected.
    if (owner) {
        owner->headerView = header;
        owner->logoImage = logo;
        owner->nameLabel = name;
        owner->courseLabel = course;
        owner->timeLabel = time;
        owner->contentWebview = web;
        owner->recommandImage = recommend;
        owner->separatorViewLeft = left;
        owner->separatorViewRight = right;
        owner->replyCountLabel = count;
        owner->editButton = edit;
        owner->delButton = del;
        owner->editImageView = editIcon;
        owner->deleteImageView = deleteIcon;
        load.connect(*edit, pf::ui::ControlEventTouchDown, *owner, &Screen::editButtonHighlight);
        load.connect(*edit, pf::ui::ControlEventTouchUpInside, *owner, &Screen::onEditBtnPressed);
        load.connect(*del, pf::ui::ControlEventTouchDown, *owner, &Screen::delButtonHighlight);
        load.connect(*del, pf::ui::ControlEventTouchUpInside, *owner, &Screen::onDelBtnPressed);
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(CourseQuestionDetailViewController::kLayout, buildDetail);

void setTop(pf::ui::View& view, double y) {
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<CourseQuestionDetailViewController> CourseQuestionDetailViewController::create() {
    auto screen = pf::fw::makeBoard<CourseQuestionDetailViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

void CourseQuestionDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    QuestionDetailScreen::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    if (signal == pf::fw::ScreenSignal::WillAppear)
        pf::ui::Application::shared().setStatusBarHidden(false, pf::ui::StatusBarAnimation::None);
}

void CourseQuestionDetailViewController::createViews() {
    const Rect screen = view()->bounds();
    fillHeader();
    loadContentText();
    // Read after loadContentText, which has just given the header its final height.
    const double top = headerView->frame().maxY();
    tableview = pf::ui::make<QLTableView>(Rect{0, top, screen.size.width, screen.size.height - top},
                                          pf::ui::TableViewStyle::Plain);
    tableview->setBackgroundColor(Color::whiteColor());
    // This pointer shares the screen's reference count while addressing its QLTableView_Delegate
    // base. Making a shared pointer from the bare this would start a second count and destroy the
    // screen twice.
    std::shared_ptr<QLTableView_Delegate> self(shared_from_this(), static_cast<QLTableView_Delegate*>(this));
    tableview->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    tableview->setAutoRefreshHeader_footer(false, true);
    view()->addSubview(tableview);

    replyButton = pf::ui::make<pf::ui::Button>(Rect{screen.size.width - 59, screen.size.height - 59, 44, 44});
    replyButton->setBackgroundImage(styled("course_question_detail_reply"));
    replyButton->setBackgroundImage(styled("course_question_detail_reply_h"), pf::ui::ControlStateHighlighted);
    // The screen owns the button, so the handler holds the screen weakly to avoid a cycle and
    // checks that it still lives before using this.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    replyButton->addTarget(
        this,
        [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) onReplyBtnPressed();
        },
        pf::ui::ControlEventTouchUpInside);
    view()->addSubview(replyButton);
    observeEditorNotifications();
}

// Belongs to view creation alone, since each call adds another button over the logo. Later changes
// of time, text and count are made by questionTextChanged and answersArrived.
void CourseQuestionDetailViewController::fillHeader() {
    // Half the width, 15 for the 30 pt logo, turns the square into a circle; clipping is what cuts
    // the picture to it.
    logoImage->layer().cornerRadius = logoImage->frame().size.width / 2;
    logoImage->setClipsToBounds(true);
    qa_view::showLearnerLogo(*logoImage, myLogo);
    auto cover = pf::ui::make<pf::ui::Button>(logoImage->frame());
    headerView->addSubview(cover);
    nameLabel->setText(myLabelNameText.value_or(""));
    timeLabel->setText(myTimeLabelText.value_or(""));
    courseLabel->setText(courseLabelText.value_or(""));
    recommandImage->setImage(styled("course_question_recommand"));
    recommandImage->setHidden(!isRecommend);
    replyCountLabel->setText(std::to_string(myReplyCount) + "条回答");
    separatorViewLeft->setBackgroundColor(Color::hex(0x999999));
    separatorViewRight->setBackgroundColor(Color::hex(0x999999));
    // The delegate is handed over before loadContentText loads the page, so that the first load
    // also passes through the request check at the end.
    qa_view::makeStillTextView(*contentWebview, std::shared_ptr<pf::ui::WebViewDelegate>(
                                                    shared_from_this(), static_cast<pf::ui::WebViewDelegate*>(this)));
    editButton->setHidden(!isOwnQuestion());
    delButton->setHidden(!isOwnQuestion());
}

// Measures the text itself and does not wait for the web page to load, so the whole header can be
// laid out at once. An absent text is measured as an empty one.
void CourseQuestionDetailViewController::loadContentText() {
    const std::string text = contentText.value_or("");
    contentWebview->loadHTMLString(qa::courseQuestionPage(contentText));
    const double webHeight = qa::piecesHeight(text, "<br/>", 290) + qa::textBlockExtra(text, 8);
    Rect web = contentWebview->frame();
    web.size.height = webHeight;
    contentWebview->setFrame(web);
    setTop(*editButton, web.maxY() - 5);
    setTop(*delButton, web.maxY() - 5);
    // For a text height of 100 the web view ends at 150. With the edit button shown, the button
    // spans 145 to 173, the count starts at 181 and the header is 225 high; with it hidden, the
    // count starts at 158 and the header is 205 high. The lines sit 10 lower than the count's top,
    // at its middle.
    const double countTop = (editButton->hidden() ? web.maxY() : editButton->frame().maxY()) + 8;
    setTop(*replyCountLabel, countTop);
    setTop(*separatorViewLeft, countTop + 10);
    setTop(*separatorViewRight, countTop + 10);
    Rect header = headerView->frame();
    header.size.height = webHeight + (editButton->hidden() ? 105 : 125);
    headerView->setFrame(header);
    // On the first call the table does not exist yet, and createViews gives it its frame
    // afterwards. Later calls stretch it from the header's new bottom to the bottom of the view: a
    // header 245 high at 64 in a 568 high view leaves the table 259.
    if (!tableview) return;
    const double bottom = view()->bounds().size.height;
    tableview->setFrame({0, header.maxY(), header.size.width, bottom - header.maxY()});
}

// With answers present the edit button takes over the delete button's place, otherwise it stands
// directly left of it: x is 247 or 189 at a width of 320. Both are derived from the delete button,
// which is not moved here, so repeated calls do not drift. Hiding delete leaves the header's
// height valid, because loadContentText looks at the edit button alone.
void CourseQuestionDetailViewController::placeHeaderButtons(bool hasAnswers) {
    const bool own = isOwnQuestion();
    const double deleteX = delButton->frame().origin.x;
    Rect edit = editButton->frame();
    edit.origin.x = hasAnswers ? deleteX : deleteX - edit.size.width;
    editButton->setFrame(edit);
    delButton->setHidden(hasAnswers || !own);
    editButton->setHidden(!own);
}

int CourseQuestionDetailViewController::tableView_numberOfRowsInSection(pf::ui::TableView* table, int section) {
    const int rows = QuestionDetailScreen::tableView_numberOfRowsInSection(table, section);
    // Tied to the row count so that the delete button goes as soon as the table learns of an
    // answer, and comes back when there are none.
    placeHeaderButtons(rows > 0);
    return rows;
}

std::shared_ptr<pf::ui::TableViewCell> CourseQuestionDetailViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    return rowFor(table, path);
}

void CourseQuestionDetailViewController::answersArrived() {
    tableview->finishReloadingData();
    tableview->setHidden(model1->contentAnswer.empty());
    // The label shows the reported total and not the rows held: with 10 of 23 answers loaded it
    // reads 23. A missing page or total counts as 0.
    const auto total = model1->dataLevel2 ? model1->dataLevel2->TotalCount.value_or(0) : 0;
    answersLabelNumText = std::to_string(total);
    replyCountLabel->setText(*answersLabelNumText + "条回答");
    tableview->reloadData();
}

void CourseQuestionDetailViewController::questionTextChanged() {
    timeLabel->setText(myTimeLabelText.value_or(""));
    loadContentText();
}

void CourseQuestionDetailViewController::questionDeleted() {
    later(kDelay, [this] { backToMyQAList(); });
}

void CourseQuestionDetailViewController::backToMyQAList() { popIfTop(); }

void CourseQuestionDetailViewController::onReplyBtnPressed() { iWillAnswer(); }

// The icon is a separate image view, which the button's own highlighted state does not change.
// Touch down therefore swaps in the highlighted picture, and onEditBtnPressed puts the plain one
// back before it acts; the delete button works the same way.
void CourseQuestionDetailViewController::editButtonHighlight() { editImageView->setImage(styled("course_question_edit_h")); }

void CourseQuestionDetailViewController::delButtonHighlight() { deleteImageView->setImage(styled("course_question_delete_h")); }

void CourseQuestionDetailViewController::onEditBtnPressed() {
    editImageView->setImage(styled("course_question_edit"));
    editQuestion();
}

void CourseQuestionDetailViewController::onDelBtnPressed() {
    deleteImageView->setImage(styled("course_question_delete"));
    deleteQuestion();
}

void CourseQuestionDetailViewController::defaultMsgCenter(int command) {
    if (command != 1) return QuestionDetailScreen::defaultMsgCenter(command);
    // Stops observing before the pop, so that model messages no longer reach a screen on its way
    // out. Commands other than 1 are left to the base.
    if (model1) model1->removeObserver(static_cast<pf::fw::Responder*>(this));
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool CourseQuestionDetailViewController::webView_shouldStartLoadWithRequest_navigationType(
    pf::ui::WebView*, const pf::ui::WebRequest& request, pf::ui::WebViewNavigationType type) {
    // A navigation of type Other is passed on as not started by the user; a tapped link, for one,
    // counts as started by the user. The helper decides from that and the address.
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}
