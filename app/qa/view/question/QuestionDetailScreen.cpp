/*
 * Drives a question's detail screen: it loads the answers page by page, supplies the table with
 * rows, opens the editor for answering and editing, and deletes the question. Requests go out
 * through two models, and their results return to ApiRoutine, which tells them apart. What the
 * screen does once answers have arrived or the question is deleted is left to hooks such as
 * answersArrived and questionDeleted. Callbacks that can come late test a weak pointer to the
 * screen before they touch it.
 */
#include "app/qa/view/question/QuestionDetailScreen.h"

#include "app/qa/util/QAMeasure.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

using pf::fw::MessageState;

QuestionDetailScreen::~QuestionDetailScreen() { stopObserving(); }

// Shares ownership with the screen but points at its Responder part; stopObserving removes the
// observer by that same address.
std::shared_ptr<pf::fw::Responder> QuestionDetailScreen::asObserver() {
    return {shared_from_this(), static_cast<pf::fw::Responder*>(this)};
}

std::shared_ptr<QAAnswerCellDelegate> QuestionDetailScreen::asRowDelegate() {
    return {shared_from_this(), static_cast<QAAnswerCellDelegate*>(this)};
}

void QuestionDetailScreen::viewDidLoad() {
    // Registered before loadData at the end of this method, so the handler is in place when the
    // first result arrives.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    BaseViewController::viewDidLoad();
    // loadData can run before the view is loaded and create the model itself; that one is then
    // kept with its answers.
    if (!model1) model1 = pf::fw::Model::modelWithObserver<ModelQAContent>(asObserver());
    myQADeleteModel = pf::fw::Model::modelWithObserver<QADeleteModel>(asObserver());
    navigationView()->setTitle(std::string(kDetailTitle), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back.png"), 1);
    auto back = navigationView()->m_leftBtn();
    pf::ui::Rect frame = back->frame();
    frame.size.width += 10;
    back->setFrame(frame);
    loadData();
}

void QuestionDetailScreen::loadData() {
    if (!model1) model1 = pf::fw::Model::modelWithObserver<ModelQAContent>(asObserver());
    // Without a question id nothing is requested.
    if (myId) requestPage(firstAnswerPage);
}

void QuestionDetailScreen::requestPage(const std::optional<std::int64_t>& pageIndex) {
    model1->getData_Pstart(pageIndex, kAnswerPageSize, myId);
}

// Works out the next page from the number of answers held, with pages counted from 0. If the page
// size were 20, then 40 held of 50 would ask for page 2, and so would 45 held. When all are held,
// or the total is unknown and counts as 0, only the table's loading state is ended.
void QuestionDetailScreen::QLTableViewDelegate_beginLoadData_Footer() {
    const auto held = static_cast<std::int64_t>(model1->contentAnswer.size());
    const auto total = model1->dataLevel2 ? model1->dataLevel2->TotalCount.value_or(0) : 0;
    if (held < total) return requestPage(held / kAnswerPageSize);
    tableview->finishReloadingData();
}

bool QuestionDetailScreen::isOwnQuestion() const { return qa::isSignedInUser(myUserId); }

// An added, changed or deleted answer reloads the list from the server, while an edited question
// is updated from the notification alone. Both are registered under this, which lets stopObserving
// drop them together.
void QuestionDetailScreen::observeEditorNotifications() {
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    auto& centre = pf::NotificationCenter::defaultCenter();
    centre.addObserver(
        this, MyQACreateCtrl::kReplyListNeedToUpdate, nullptr,
        [this, weak](const pf::Notification&) {
            if (weak.lock()) loadData();
        },
        weak);
    centre.addObserver(
        this, MyQACreateCtrl::kQADetailNeedToUpdate, nullptr,
        [this, weak](const pf::Notification& n) {
            if (weak.lock()) refreData(n);
        },
        weak);
}

// Either model can still be null if the screen goes away before its view was loaded.
void QuestionDetailScreen::stopObserving() {
    if (model1) model1->removeObserver(static_cast<pf::fw::Responder*>(this));
    if (myQADeleteModel) myQADeleteModel->removeObserver(static_cast<pf::fw::Responder*>(this));
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// Shows the edited text without a new request. If the notification carries no text, the old one
// stays, but the time label is still reset and questionTextChanged still runs.
void QuestionDetailScreen::refreData(const pf::Notification& notification) {
    if (const pf::Value* text = notification.userInfo.get("QAContent"); text && text->isText()) contentText = *text->text();
    myTimeLabelText = "1分钟前";
    questionTextChanged();
}

// Fields are set before the editor is presented, and the keyboard focus is asked for afterwards.
// The callers here use type 2 to answer, 3 to change the question and 4 to change an answer, and
// keep the returned editor in a member.
std::shared_ptr<MyQACreateCtrl> QuestionDetailScreen::presentEditor(int type, const std::optional<std::string>& isReply,
                                                                    const std::string& content,
                                                                    const std::optional<std::int64_t>& quizId) {
    auto editor = MyQACreateCtrl::initWithType(type);
    editor->isReply = isReply;
    editor->contentText = content;
    editor->myQuizId = quizId;
    presentViewController(editor, true);
    if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
    return editor;
}

void QuestionDetailScreen::iWillAnswer() {
    // Checked before the editor opens, so offline the learner sees only the alert.
    if (!PubFunction::isConnectNetWork()) {
        auto alert = pf::ui::make<ZTUIAlertView>(std::string("网络异常"),
                                                 std::string("网络异常，请检查网络设置，待网络正常后再来回答"), nullptr,
                                                 std::string("确定"), std::vector<std::optional<std::string>>{});
        alert->show();
        return;
    }
    myPursueQuizView = presentEditor(2, std::nullopt, "", myId);
}

void QuestionDetailScreen::editQuestion() {
    myQAChangeQuestionView = presentEditor(3, std::nullopt, contentText.value_or(""), myId);
}

void QuestionDetailScreen::editReply(const std::optional<std::int64_t>& replyId, const std::string& content) {
    // The editor's myQuizId receives the id of the answer here, not that of the question as in the
    // other two calls.
    myQAChangeReplyView = presentEditor(4, std::string("true"), content, replyId);
}

// One flag and one id serve the whole table, so at most one answer is expanded at a time. The
// reload is needed because the row heights change as well as the texts.
void QuestionDetailScreen::showAll(const std::optional<std::int64_t>& answerId) {
    isShowAll = !isShowAll;
    showAllCellTag = answerId;
    tableview->reloadData();
}

void QuestionDetailScreen::deleteQuestion() {
    auto sheet = pf::ui::make<BaseActionSheet>(
        std::string("确定删除该讨论吗？"),
        std::shared_ptr<pf::ui::ActionSheetDelegate>(shared_from_this(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::string("删除"));
    sheet->showInView(*view());
}

void QuestionDetailScreen::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    // Index 0 is the confirmation; any other choice leaves the question alone.
    if (index == 0) later(kDelay, [this] { deleteAction(); });
}

void QuestionDetailScreen::deleteAction() {
    // viewDidLoad normally creates this model; the test covers a call made before that.
    if (!myQADeleteModel) myQADeleteModel = pf::fw::Model::modelWithObserver<QADeleteModel>(asObserver());
    myQADeleteModel->deleteData(myId, std::string("false"));
}

// Runs the step on the main loop after the delay, unless the screen has gone by then. Steps may
// therefore capture a raw this.
void QuestionDetailScreen::later(double delay, std::function<void()> step) {
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::RunLoop::main().schedule(delay, [weak, step = std::move(step)] {
        if (weak.lock()) step();
    });
}

void QuestionDetailScreen::popIfTop() {
    auto* navigation = navigationController();
    // If another screen has been pushed on top in the meantime, a pop would close that one
    // instead.
    if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}

void QuestionDetailScreen::ApiRoutine(::ApiRoutine& routine) {
    // Answer pages are recognised by their entity class and deletions by the model that sent them.
    // This branch returns in every state, so a page result never reaches the deletion code.
    if (model1 && routine.resClassName == model1->entityClassLevel1) {
        if (routine.state() == MessageState::Succeeded) return answersArrived();
        // A failed page keeps the answers already held and only ends the table's loading state.
        if (routine.state() == MessageState::Failed) tableview->finishReloadingData();
        return;
    }
    if (!myQADeleteModel || routine.responder().get() != myQADeleteModel.get()) return;
    if (routine.state() == MessageState::Succeeded) {
        presentSuccessTips("删除成功");
        pf::NotificationCenter::defaultCenter().post(MyQACreateCtrl::kMyQAListNeedToUpdate);
        questionDeleted();
    } else if (routine.state() == MessageState::Failed) {
        presentFailureTips(PubFunction::isConnectNetWork() ? "删除失败" : offlineDeleteFailure());
        questionDeleteFailed();
    }
}

int QuestionDetailScreen::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    // The table may ask before loadData has created the model; it then has no rows.
    return model1 ? static_cast<int>(model1->contentAnswer.size()) : 0;
}

std::shared_ptr<QAAnswerCell> QuestionDetailScreen::rowFor(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto row = std::dynamic_pointer_cast<QAAnswerCell>(table->dequeueReusableCellWithIdentifier(QAAnswerCell::kIdentifier));
    // The row is made at the table's width because fill keeps the width it finds.
    if (!row) row = makeRow(table->frame().size.width);
    row->delegate = asRowDelegate();
    // An index outside the held answers gives back a row that is not filled, rather than reading
    // past the end.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < model1->contentAnswer.size())
        row->fill(*model1->contentAnswer[static_cast<std::size_t>(path.row)], isShowAll, showAllCellTag);
    return row;
}

std::optional<double> QuestionDetailScreen::tableView_heightForRowAtIndexPath(pf::ui::TableView* table,
                                                                             const pf::ui::IndexPath& path) {
    // Measures by filling a real row, so the height matches what is drawn. Each query thus does
    // all the work of fill, including the request for the head image.
    return rowFor(table, path)->rowHeight;
}
