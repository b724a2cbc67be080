#pragma once
// The reader of an "html" document: one web page (online its address, offline the page file of a
// download) under the document header titled with the document's file name. It counts no reading
// time; each opening tells the server once that the learner opened the document, and a report
// that fails waits in the offline queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentHeaderView.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/ui/WebView.h"

class ShowTXTDocumentViewController : public BaseViewController, public DocumentHeaderViewDelegate {
public:
    static constexpr double kTopBarHeight = 64;

    static std::shared_ptr<ShowTXTDocumentViewController> init() { return pf::fw::makeBoard<ShowTXTDocumentViewController>(); }
    std::string className() const override { return "ShowTXTDocumentViewController"; }

    // A text beginning with "/" is a file on the device; anything else a web address.
    std::string txtUrl;
    std::optional<std::string> documentName;
    std::int64_t courseId = 0;
    std::int64_t catalogId = 0;
    std::int64_t documentId = 0;
    std::shared_ptr<DocumentHeaderView> headView;
    std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView;
    std::shared_ptr<AddNoteView> myNoteCreateCtrlView;
    std::shared_ptr<SaveDocumentStatModel> saveDocumentStatModel;
    // The page (not held by the reader otherwise).
    std::shared_ptr<pf::ui::WebView> pageView() const { return pageView_.lock(); }

    void updateStudyProgress();
    void saveDocumentStatApi(ApiRoutine& routine);

    void backTap() override;
    void noteTap() override;
    void questionTap() override;
    void viewDidLoad() override;

private:
    std::weak_ptr<pf::ui::WebView> pageView_;
};
