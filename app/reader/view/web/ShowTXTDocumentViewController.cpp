/*
 * Shows one document as a web page below a header and reports its opening to the server.
 * viewDidLoad registers the reply handler, runs the base setup, starts the report and then builds
 * the header and the page. The reply comes back through the handler to saveDocumentStatApi, which
 * puts a failed report into the queue. Header taps arrive as backTap, noteTap and questionTap,
 * which hand their work to the document_reader helpers.
 */
#include "app/reader/view/web/ShowTXTDocumentViewController.h"

#include "app/reader/view/ReaderCommon.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

void ShowTXTDocumentViewController::viewDidLoad() {
    // This must be registered before updateStudyProgress starts the request below. The model is
    // checked for null because it is made only there, and a routine counts as the report's reply
    // only when its response class name equals the model's.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& message) {
        auto* routine = dynamic_cast<ApiRoutine*>(&message);
        if (routine && saveDocumentStatModel && routine->resClassName.str() == saveDocumentStatModel->entityClassLevel1.str())
            saveDocumentStatApi(*routine);
    });
    BaseViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = true;
    edgesForExtendedLayout = pf::ui::EdgeNone;
    // The base's viewDidLoad creates this bar, so it can be hidden only after that call; the
    // document header takes its place.
    if (navigationView()) navigationView()->setHidden(true);
    updateStudyProgress();
    auto root = view();
    headView = DocumentHeaderView::load();
    if (headView) {
        headView->delegate = std::static_pointer_cast<DocumentHeaderViewDelegate>(
            std::static_pointer_cast<ShowTXTDocumentViewController>(shared_from_this()));
        headView->labelTitle->setText(documentName.value_or(""));
        const auto frame = headView->frame();
        // The header keeps its loaded height and position and takes only the width from the root
        // view.
        headView->setFrame({frame.x(), frame.y(), root->bounds().width(), frame.height()});
        root->addSubview(headView);
    }
    root->setBackgroundColor(pf::ui::Color::whiteColor());
    const auto screen = pf::ui::mainScreenBounds();
    auto page = std::make_shared<pf::ui::WebView>(
        pf::ui::Rect(0, kTopBarHeight, screen.width(), screen.height() - kTopBarHeight));
    root->addSubview(page);
    page->loadRequest({txtUrl.starts_with("/") ? "file://" + txtUrl : txtUrl});
    // Only a weak reference is kept: the root view owns the page, and pageView() gives null once
    // the page is gone.
    pageView_ = page;
}

// Only "accessToken", "documentId" and "terminalType" go out: the opening itself is the news.
void ShowTXTDocumentViewController::updateStudyProgress() {
    // The model is made once with the ids of that moment; later calls send through the same model
    // and do not pick up changed ids.
    if (!saveDocumentStatModel) {
        saveDocumentStatModel = pf::fw::Model::modelWithObserver<SaveDocumentStatModel>(responderRef().lock());
        saveDocumentStatModel->documentId = documentId;
        saveDocumentStatModel->courseId = courseId;
    }
    saveDocumentStatModel->firstPage();
}

void ShowTXTDocumentViewController::saveDocumentStatApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        document_reader::queueStudyTime(routine);
        routine.markState(pf::fw::MessageState::Succeeded);
        routine.cancel();
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    const auto answer = std::dynamic_pointer_cast<SaveDocumentStatRespone>(routine.respone);
    // A reply of another type, one without Data and a missing or zero Result all count as not
    // accepted.
    const bool accepted = answer && answer->Data && answer->Data->Result.value_or(0) != 0;
    if (accepted || !PubFunction::isConnectNetWork()) ZTLOG("%@", std::string("文档进度更新成功"));
}

void ShowTXTDocumentViewController::backTap() {
    document_reader::postPopResource();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ShowTXTDocumentViewController::noteTap() {
    myNoteCreateCtrlView = document_reader::presentEditor(*this, document_reader::noteEditor(), interfaceOrientation(),
                                                          courseId, catalogId);
}

void ShowTXTDocumentViewController::questionTap() {
    myQACreateCtrlView = document_reader::presentEditor(*this, document_reader::questionEditor(), interfaceOrientation(),
                                                        courseId, catalogId);
}
