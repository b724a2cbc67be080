/*
 * Opens a PDF under a header and a footer bar and keeps both in step with the page being read.
 * create fills the screen from the opener's map; screen signals then build the views, open the
 * file at the page stored for this user and document, and lay out the bars. Page turns from the
 * viewer and moves of the slider both end in updateCurrentPage, but only the viewer's turns are
 * stored for the next opening. setMiniShowMode switches between strip and full layout, and several
 * methods rely on its flag and on controlsHidden_.
 */
#include "app/reader/view/DocumentViewController.h"

#include <algorithm>
#include <cmath>

#include "app/account/YOAUserObject.h"
#include "app/reader/view/ReaderCommon.h"
#include "app/service/config/AppConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/Toast.h"

namespace {

// The screen's view holds the two bars; the page viewer goes under them when the file opens.
void buildDocumentLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    // The bars reach the controller through its outlets only when it is the one loading the
    // layout; without such an owner the views are still built.
    auto* owner = load.owner<DocumentViewController>();
    auto header = DocumentHeaderView::load();
    auto footer = DocumentFooterView::load();
    root->addSubview(header);
    root->addSubview(footer);
    if (owner) {
        owner->viewHeader = header;
        owner->viewFooter = footer;
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(DocumentViewController::kLayout, buildDocumentLayout);

std::int64_t integerOf(const pf::Value& info, const char* key) {
    // An absent key counts as 0, so an id the opener left out stays 0.
    const pf::Value* value = info.get(key);
    return value ? value->toInt() : 0;
}

}  // namespace

std::shared_ptr<DocumentViewController> DocumentViewController::create(const pf::Value& info) {
    auto screen = pf::fw::makeBoard<DocumentViewController>();
    screen->setNibName(std::string(kLayout));
    if (const pf::Value* title = info.get("fileTitle")) screen->documentTitle = title->toText();
    if (const pf::Value* path = info.get("path")) screen->filePath = path->toText();
    screen->courseId = integerOf(info, "courseId");
    screen->catalogId = integerOf(info, "catalogId");
    screen->documentId = integerOf(info, "documentId");
    return screen;
}

std::string DocumentViewController::getKey_ReadPost() const {
    // The key holds both ids so that learners sharing a device keep separate pages. With nobody
    // signed in the user part is 0, as in "user=0,documentID=34". Changing the format would orphan
    // the pages already stored.
    const auto user = CommonData::sharedInstance().getUserInfo();
    return pf::format("user=%lld,documentID=%d", static_cast<long long>(user ? user->userID : 0),
                      static_cast<int>(documentId));
}

void DocumentViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData:
        // createDocumentView clamps the stored page only when the file opens. Otherwise it may be
        // below 1, for which updateCurrentPage writes no label.
        if (startPage < 1) startPage = 1;
        updateCurrentPage(startPage);
        break;
    case pf::fw::ScreenSignal::WillAppear:
        // The order matters: placeButtons sets the note and question buttons for the orientation,
        // and hiddenNote, last, may move the question button into the note button's place.
        // Reversed, placeButtons could undo that move.
        placeButtons(interfaceOrientation());
        navigationView()->setHidden(true);
        if (viewHeader) view()->bringSubviewToFront(viewHeader.get());
        if (viewFooter) view()->bringSubviewToFront(viewFooter.get());
        setMiniShowMode(isMiniShowMode);
        hiddenNote();
        break;
    case pf::fw::ScreenSignal::DidAppear:
        // A first reading's answer may come before the screen appears: its hold keeps the timer stopped.
        if (!firstReadingHold_) resetIdleTimer();
        break;
    case pf::fw::ScreenSignal::DidDisappear:
    case pf::fw::ScreenSignal::FreeData: stopIdleTimer(); break;
    case pf::fw::ScreenSignal::DeleteViews: removeProgressWindow(); break;
    case pf::fw::ScreenSignal::WillDisappear:
        updateStudyProgress();
        // The status bar belongs to the whole application, so it is handed back visible and with
        // light content, without animation.
        pf::ui::Application::shared().setStatusBarHidden(false, pf::ui::StatusBarAnimation::None);
        pf::ui::Application::shared().setStatusBarStyle(pf::ui::StatusBarStyle::LightContent, false);
        break;
    default: break;
    }
}

void DocumentViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    navigationView()->setHidden(true);
    std::shared_ptr<DocumentViewController> self = std::static_pointer_cast<DocumentViewController>(shared_from_this());
    if (viewHeader) {
        viewHeader->delegate = std::static_pointer_cast<DocumentHeaderViewDelegate>(self);
        viewHeader->btnProgress->setHidden(false);
        viewHeader->labelTitle->setText(documentTitle);
    }
    if (viewFooter) {
        viewFooter->delegate = std::static_pointer_cast<DocumentFooterViewDelegate>(self);
        viewFooter->labelStudyTime->setHidden(true);
    }
    createDocumentView();
    addProgressWindow();
    observeApplication();
}

void DocumentViewController::createDocumentView() {
    document = pf::pdf::PdfDocument::open(filePath);
    // A page stored by readerViewCtrl_changePage takes the place of startPage. If the file did not
    // open, the method ends with readerCtrl still null, which is why the other methods check it.
    const auto stored = pf::UserDefaults::standard().object(getKey_ReadPost());
    if (stored) startPage = stored->toInt();
    if (!document) return;
    // The stored page may be past the end when a shorter document came under the same id.
    startPage = std::clamp<std::int64_t>(startPage, 1, std::max(1, document->pageCount()));
    // After the clamp a stored page 12 of an 8-page file is 8 here. The max above keeps the upper
    // bound at 1 for a page count of 0, since std::clamp needs its lower bound not to exceed the
    // upper. The page is set before the viewer receives the document.
    document->setPageNumber(static_cast<int>(startPage));
    auto viewer = ReaderViewController::initWithReaderDocument(document);
    const pf::ui::Size size = view()->bounds().size;
    viewer->view()->setFrame({0, 0, size.width, size.height});
    viewer->view()->userInteractionEnabled = true;
    viewer->delegate = std::static_pointer_cast<ReaderViewControllerDelegate>(
        std::static_pointer_cast<DocumentViewController>(shared_from_this()));
    viewer->view()->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin |
                                       pf::ui::FlexibleTopMargin | pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    view()->addSubview(viewer->view());
    // The viewer's view is added by hand, so its appearance steps are also run by hand, once the
    // view is in place: appearing, not animated.
    viewer->beginAppearanceTransition(true, false);
    viewer->endAppearanceTransition();
    // Until here only a local pointer owns the viewer; this member keeps it alive after the method
    // returns.
    readerCtrl = viewer;
}

void DocumentViewController::viewDidLoad() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
        auto& routine = static_cast<ApiRoutine&>(m);
        // Answers are matched to this screen's own request model by class name; with no model set,
        // the answer is ignored.
        if (saveDocumentStatModel && routine.resClassName.str() == saveDocumentStatModel->entityClassLevel1.str())
            saveDocumentStatApi(routine);
    });
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
        auto& routine = static_cast<ZTApiRoutine&>(m);
        if (getLastViewPageModel && getLastViewPageModel->isSelfApi(routine)) processLastViewPageModel(routine);
    });
    BaseViewController::viewDidLoad();
    const auto held = pf::ui::Application::shared().deviceOrientation();
    if (held == pf::DeviceOrientation::LandscapeLeft || held == pf::DeviceOrientation::LandscapeRight) {
        const auto screen = pf::ui::mainScreenBounds();
        // Width and height are swapped for a device held sideways: bounds of 390 by 844 give a
        // view of 844 by 390. This comes before setMiniShowMode, which fits the viewer to the
        // view's bounds and in mini mode sets its own frame.
        view()->setFrame({0, 0, screen.height(), screen.width()});
    }
    setMiniShowMode(isMiniShowMode);
    setUpReadingTime();
    // setMiniShowMode may have just raised this through updateCurrentPage, so the furthest page is
    // put back to 1 after it.
    maxLookPage = 1;
}

void DocumentViewController::setMiniShowMode(bool mini) {
    isMiniShowMode = mini;
    auto root = view();
    if (mini) {
        if (viewHeader) viewHeader->setHidden(true);
        root->setFrame({root->frame().x(), root->frame().y(), pf::ui::mainScreenBounds().width(), kMiniHeight});
    } else if (viewHeader) {
        // Full layout brings the header back only if a tap has not hidden the bars.
        viewHeader->setHidden(controlsHidden_);
    }
    const pf::ui::Size size = root->bounds().size;
    if (readerCtrl) {
        // The new frame goes in before updateScrollViewContentViews, so that the pages are laid
        // out for the new size.
        readerCtrl->view()->setFrame({0, 0, size.width, size.height});
        readerCtrl->setIsJustFrame(!mini);
        readerCtrl->updateScrollViewContentViews();
        if (!mini) {
            // The viewer comes to the front first and the bars after it; otherwise it would cover
            // them.
            root->bringSubviewToFront(readerCtrl->view().get());
            if (viewFooter) root->bringSubviewToFront(viewFooter.get());
            if (viewHeader) root->bringSubviewToFront(viewHeader.get());
        }
    }
    if (viewFooter) {
        auto& footer = *viewFooter;
        footer.btnSwitch->setHidden(!mini);
        auto slider = footer.progressSlider->frame();
        // Mini mode leaves room at the right for the switch button, taking its height as the width
        // needed; full mode repeats the left margin. With a 390-point footer, x 50 and a height of
        // 44, the widths are 296 and 290.
        const double width = mini ? footer.bounds().width() - slider.x() - footer.btnSwitch->frame().height()
                                  : footer.bounds().width() - 2 * slider.x();
        footer.progressSlider->setFrame({slider.x(), slider.y(), width, slider.height()});
    }
    // Repeated after the slider's resize because the study time label is placed by the slider's
    // width. Without a document the 0 leaves the labels alone.
    updateCurrentPage(document ? document->pageNumber() : 0);
}

void DocumentViewController::updateCurrentPage(std::int64_t page) {
    // Only ever raises the furthest page, and runs before the check below, since a page of 0 or
    // less cannot lower it.
    maxLookPage = static_cast<std::int32_t>(std::max<std::int64_t>(maxLookPage, page));
    if (page <= 0 || !viewFooter) return;
    auto& footer = *viewFooter;
    const int count = document ? document->pageCount() : 0;
    footer.labelPage->setText(pf::format("%d页 / %d页", static_cast<int>(page), count));
    footer.labelPage->sizeToFit();
    auto frame = footer.labelPage->frame();
    // sizeToFit also changes the height, so the footer's full height is put back and only the
    // fitted width is kept.
    footer.labelPage->setFrame({frame.x(), frame.y(), frame.width(), footer.bounds().height()});
    // Page 3 of 12 gives 0.25; a count of 0 would otherwise divide by zero.
    footer.progressSlider->setValue(count == 0 ? 0 : static_cast<double>(page) / count);
    footer.labelStudyTime->sizeToFit();
    const auto time = footer.labelStudyTime->frame();
    const double sliderWidth = footer.progressSlider->frame().width();
    // Keeps the label's right edge 7 points past the slider's width, however long the time text
    // is: slider 290 and text 80 give x 217.
    footer.labelStudyTime->setFrame({sliderWidth - time.width() + 7, time.y(), time.width(), footer.bounds().height()});
}

void DocumentViewController::readerViewCtrl_changePage(ReaderViewController&, std::int64_t page) {
    const auto user = CommonData::sharedInstance().getUserInfo();
    ZTLOG("文档阅读器翻页 user=%lld documentID=%d page=%d", static_cast<long long>(user ? user->userID : 0),
          static_cast<int>(documentId), static_cast<int>(page));
    // Must run before currentPage_ changes, because the notice compares the reported page with the
    // previous one.
    showPageNotice(page);
    currentPage_ = page;
    updateCurrentPage(page);
    auto& defaults = pf::UserDefaults::standard();
    // Stored at each turn, not on leaving, so the place survives if the application ends while the
    // document is open.
    defaults.set(getKey_ReadPost(), pf::Value(page));
    defaults.synchronize();
}

void DocumentViewController::showPageNotice(std::int64_t page) {
    const std::int64_t count = document ? document->pageCount() : 0;
    const char* text = nullptr;
    // A notice needs the same end page reported twice in a row: in 8 pages, going from 7 to 8 is
    // silent and a further report of 8 shows it. In a one-page document the last-page text wins.
    if (page == count && currentPage_ == count) text = "已经是最后一页";
    else if (page == 1 && currentPage_ == 1) text = "已经是第一页";
    if (text) pf::ui::ToastCenter::shared().makeToast(*view(), text, 1, pf::ui::ToastPosition::Bottom);
}

void DocumentViewController::footerView_sliderDidChange(DocumentFooterView&, VMSlider& slider) {
    if (!slider.isUpdatethumbRect() || !document) return;
    // The reverse of the slider value set in updateCurrentPage, rounded down: 0.5 of 9 pages gives
    // page 4.
    const auto page = static_cast<std::int64_t>(static_cast<float>(document->pageCount()) * static_cast<float>(slider.value()));
    if (readerCtrl) readerCtrl->showDocumentPage(page);
    updateCurrentPage(page);
}

void DocumentViewController::setControlsHidden(bool hidden, bool animated) {
    controlsHidden_ = hidden;
    std::vector<std::weak_ptr<pf::ui::View>> bars;
    // The header is left out in mini mode, where setMiniShowMode keeps it hidden and the first
    // loop here would show it again.
    if (viewHeader && !isMiniShowMode) bars.push_back(viewHeader.lock());
    if (viewFooter) bars.push_back(viewFooter.lock());
    for (const auto& weak : bars)
        if (auto bar = weak.lock()) bar->setHidden(false);
    const double alpha = hidden ? 0 : 1;
    std::weak_ptr<pf::fw::Board> weakSelf = std::static_pointer_cast<pf::fw::Board>(shared_from_this());
    // The bars were made visible above because a hidden view shows no fade. The block holds them
    // weakly, so an animation does not keep them alive.
    pf::ui::animate(animated ? kFadeSeconds : 0, [bars, alpha] {
        for (const auto& weak : bars)
            if (auto bar = weak.lock()) bar->setAlpha(alpha);
    }, [bars, weakSelf](bool) {
        auto self = std::static_pointer_cast<DocumentViewController>(weakSelf.lock());
        if (!self) return;
        // Reads the current flag, not the value this call began with: if a second tap reverses the
        // fade before it ends, the older completion does not hide bars that should now stay.
        for (const auto& weak : bars)
            if (auto bar = weak.lock()) bar->setHidden(self->controlsHidden_);
    });
}

void DocumentViewController::readerViewCtrl_singleTap(ReaderViewController&, pf::ui::GestureRecognizer&) {
    if (!controlsHidden_) {
        setControlsHidden(true, true);
        return;
    }
    setControlsHidden(false, true);
    lastTouchTime_ = 0;
}

void DocumentViewController::touchControls() {
    // Opening an editor counts as activity: the touch time starts again from 0 and faded bars
    // return.
    lastTouchTime_ = 0;
    if (controlsHidden_) setControlsHidden(false, true);
}

void DocumentViewController::noteTap() {
    touchControls();
    myNoteCreateCtrlView = document_reader::presentEditor(*this, document_reader::noteEditor(), interfaceOrientation(),
                                                          courseId, catalogId);
}

void DocumentViewController::questionTap() {
    touchControls();
    myQACreateCtrlView = document_reader::presentEditor(*this, document_reader::questionEditor(), interfaceOrientation(),
                                                        courseId, catalogId);
}

void DocumentViewController::footerView_switchBtnPress(DocumentFooterView&, pf::ui::Button&) {
    // The screen does not change layout itself; it posts the request under kMsgCenterKey for
    // whoever observes kMsgCenter.
    pf::NotificationCenter::defaultCenter().post(kMsgCenter, nullptr,
                                                 pf::Value::object({{kMsgCenterKey, pf::Value(kSwitchOrientation)}}));
}

void DocumentViewController::hiddenNote() {
    if (!AppConfig::shareInstance().hiddenNote || !viewHeader) return;
    viewHeader->btnNote->setHidden(true);
    // Fills the gap the note button leaves. The note button's own frame is untouched, so repeating
    // the call changes nothing more.
    viewHeader->btnQuestion->setFrame(viewHeader->btnNote->frame());
}

void DocumentViewController::placeButtons(pf::ui::InterfaceOrientation orientation) {
    if (viewHeader) document_reader::placeEditorButtons(*viewHeader, pf::ui::isLandscape(orientation), view()->bounds().width());
}

void DocumentViewController::willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation orientation,
                                                                       double duration) {
    BaseViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    placeButtons(orientation);
    if (readerCtrl) {
        // The viewer has no margins to share a turn's change with: as the phone's autoresizing
        // shares it by the parts' sizes, the viewer keeps filling the screen, and its pages with it.
        readerCtrl->view()->setFrame({0, 0, view()->bounds().width(), view()->bounds().height()});
        readerCtrl->updateScrollViewContentViews();
    }
    // Comes after placeButtons here too, for the same reason as when the screen appears.
    hiddenNote();
}

void DocumentViewController::didReceiveMemoryWarning() {
    BaseViewController::didReceiveMemoryWarning();
    // Only a loaded view that is in no window is released. The page survives in the user defaults,
    // where createDocumentView looks for it when it opens the file again.
    if (!isViewLoaded() || view()->window()) return;
    document.reset();
    readerCtrl.reset();
    setView(nullptr);
}
