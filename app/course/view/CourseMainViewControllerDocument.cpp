// The document hand-over: the address answer, the reader chosen by the document's kind, the PDF
// reader in the panel and its full-screen form, the image group's pages, and the readers' commands.
#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/NavigationController.h"

namespace {

// The kind of a document is the kind of its first file, in any case.
std::string kindOf(const CDocumentData& data) {
    const auto files = data.files();
    // The empty kind matches none of the names the callers compare with, so a document without
    // files falls through their special cases. Lower-casing makes "HTML" and "html" the same kind.
    return files.empty() ? std::string() : pf::toLower(files.front()->Type.value_or(""));
}

// Reads the flag back from the request's own parameters, so an answer is sorted by what was asked
// for and not by what the page shows when it arrives. A missing parameter counts as false.
bool flagged(const ApiRoutine& routine, const char* name) {
    const pf::ValueObject& params = routine.request->params();
    const pf::Value* flag = params.find(name);
    return flag && flag->toBool();
}

// An absent id becomes 0, the value the readers' plain integer fields receive.
std::int64_t integerOf(const std::optional<std::int64_t>& number) { return number.value_or(0); }

// The title a document's download was asked with; the page's own title already names whatever
// was pressed after it.
std::string requestedTitle(const std::vector<std::shared_ptr<pf::fw::Model>>& requests,
                           const std::optional<std::int64_t>& documentId) {
    // The search runs from the newest request back, so a document asked for twice gives the title
    // of the later press. Video, question and exercise requests share the list; they fail the cast
    // and are skipped.
    for (auto request = requests.rbegin(); request != requests.rend(); ++request)
        if (auto document = std::dynamic_pointer_cast<GetDocumentUrlModel>(*request);
            document && document->documentId == documentId)
            return document->documentTitle.value_or("");
    return {};
}

// A web page's address names its folder; the page itself is its first file. Only that ending is
// completed, so no other address is changed.
std::string firstHtmlPage(std::string address) {
    constexpr std::string_view folder = "/html";
    // The length test comes first because the subtraction is unsigned and would wrap for an
    // address shorter than the ending. "a/7/html" becomes "a/7/html/1.html", while "a/7/html/" and
    // "a/7/index.html" stay as they are.
    if (address.size() >= folder.size() && address.compare(address.size() - folder.size(), folder.size(), folder) == 0)
        address += "/1.html";
    return address;
}

}  // namespace

// Builds the request with this page as its observer but does not send it. The caller either calls
// firstPage() to ask the server or loadCache() to read the stored answer. The catalogue id comes
// from the page's catalogId, so that member must be set before the call.
std::shared_ptr<GetDocumentUrlModel> CourseMainViewController::getDocumentUrlModel(std::int64_t documentId,
                                                                                   const std::string& title,
                                                                                   bool isDownloadTaskRequest) {
    auto model = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    model->courseId = entity ? entity->CourseId : std::nullopt;
    model->catalogId = catalogId;
    model->documentId = documentId;
    model->documentTitle = title;
    model->isDownloadTaskRequest = isDownloadTaskRequest;
    return model;
}

// Picks the one address a document is downloaded from, or nothing when there is none. An image
// group has no single address here, as its pages are handed to the image reader one by one. A
// "threescreen" document uses its package address, and the other kinds use the first address
// listed for their kind.
std::optional<std::string> CourseMainViewController::documentDownloadUrl(const CDocumentData& data) {
    const auto files = data.files();
    if (files.empty()) return std::nullopt;
    const std::string kind = kindOf(data);
    if (kind == "imagegroup") return std::nullopt;
    if (kind == "threescreen") return data.getThreeScreenPackageUrl();
    const auto addresses = data.getDocumentUrlArrWithType(kind);
    if (addresses.empty() || addresses.front().empty()) return std::nullopt;
    return kind == "html" ? firstHtmlPage(addresses.front()) : addresses.front();
}

// Takes the answer to a request built by getDocumentUrlModel. The order of the tests matters:
// slides of a video leave first, then image groups, and what is left must have a download address
// before it can become a task. A slide answer that got past its test would be treated as a
// document of its own.
void CourseMainViewController::getDocumentUrlApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        // The preview is closed through closeLoadingPreview, which waits out the minimum showing
        // time, so a quick failure does not make the panel flash.
        closeLoadingPreview();
        if (routine.errorMessage && !routine.errorMessage->empty()) ZTLOG("%@", *routine.errorMessage);
        presentFailureTips(PubFunction::isConnectNetWork() ? kNoAddressTip : kOfflineTip);
        return;
    }
    // The request also reports states that are neither failure nor success, and these carry no
    // answer to use.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = std::dynamic_pointer_cast<GetDocumentUrlRespone>(routine.respone);
    auto data = answer ? answer->Data : nullptr;
    if (!data) return;
    const bool forDownload = flagged(routine, "isDownloadTaskRequest");
    if (flagged(routine, "isGetVideodDocumentRequest")) {
        // Without the download flag these are the slides of the video being played, which the
        // video hand-over shows.
        if (forDownload) slideImagesAnswered(*data);
        return;
    }
    if (kindOf(*data) == "imagegroup") {
        const auto addresses = data->getImageGroupPackageUrls();
        if (addresses.empty() || addresses.front().empty()) {
            presentFailureTips(kNoAddressTip);
            return closeLoadingPreview();
        }
        // The pages are replaced before the reader is created, since photoBrowser_photoAtIndex
        // serves them from this list as soon as the reader asks.
        photos.clear();
        for (const auto& address : addresses) photos.push_back(pf::ui::Photo::photoWithURL(address));
        auto reader = ImageGroupReader::initWithDelegate(
            std::shared_ptr<ImageGroupReaderDelegate>(self(), static_cast<ImageGroupReaderDelegate*>(this)));
        reader->courseId = integerOf(data->courseId);
        reader->catalogId = integerOf(data->catalogId);
        reader->documentId = integerOf(data->documentId);
        reader->courseTitle = entity ? entity->CourseTitle : std::nullopt;
        reader->isImgGroup = true;
        reader->displayActionButton = true;
        reader->setCurrentPhotoIndex(0);
        if (auto* nav = navigationController()) nav->pushViewController(reader, true);
        return closeLoadingPreview();
    }
    if (const auto files = data->files(); !files.empty()) ZTLOG("document files: %@", files.front()->Urls.value_or(""));
    const auto address = documentDownloadUrl(*data);
    if (!address || address->empty()) {
        presentFailureTips(kNoAddressTip);
        return closeLoadingPreview();
    }
    // For a request without the download flag the work ends here: a missing address has been
    // reported above, and no task is added.
    if (!forDownload) return;
    // The task key is the document id as decimal text, for example 57 gives "57".
    // playCurrentDocuemnt and downloadArrayChangeNotification look tasks up by the same form of
    // the current resource's id, so the two must stay alike. The closing 2 is the document type
    // downloadResource tests for.
    const std::string key = std::to_string(integerOf(data->documentId));
    QLDownloadManage::sharedInstance().addDownloadTask_KeyWithUerId(
        key, {*address}, entity ? entity->CourseTitle.value_or("") : "",
        requestedTitle(downloadResourseModelArray, data->documentId), 2);
    resourceId = key;
    tableViewCourseMain->reloadData();
}

// Missing text becomes an empty string value and not a null, so the hand-in built from it has text
// under each of its keys.
pf::Value CourseMainViewController::returnNULLStrIfNil(const std::optional<std::string>& text) {
    return pf::Value(text.value_or(""));
}

// Opens a downloaded document from its local path. The task knows the path and title but not the
// kind, so the stored address answer is read to choose the reader: "threescreen" and "html" go to
// pushed web readers, and the rest go to the reader inside the panel.
void CourseMainViewController::getDocumentCacheData(const QLDownloadInfo& info) {
    auto model = getDocumentUrlModel(pf::Value(info.key).toInt(), info.script2, false);
    // loadCache fills documentData from the stored answer, and firstPage is not called, so no
    // request is sent. The observer that getDocumentUrlModel attached is then taken off, because
    // the page waits for nothing from this model.
    model->loadCache();
    model->removeObserver(this);
    auto data = model->documentData;
    if (!data) return (void)presentFailureTips(kNoCopyTip);
    const std::string kind = kindOf(*data);
    if (kind == "threescreen") {
        if (info.localPath.empty()) {
            presentFailureTips(kNoAddressTip);
            return closeLoadingPreview();
        }
        auto reader = HtmlReadViewController::init();
        reader->documentId = integerOf(data->documentId);
        reader->catalogId = integerOf(data->catalogId);
        reader->courseId = integerOf(data->courseId);
        if (auto* nav = navigationController()) nav->pushViewController(reader, true);
        std::weak_ptr<HtmlReadViewController> weak = reader;
        // The reader is pushed first and gets its file after a delay. The path is copied because
        // info is a reference the delayed call could outlive, and the weak pointer makes the load
        // a no-op if the reader has gone by then.
        pf::dispatchAfter(kThreeScreenLoadSeconds, [weak, path = info.localPath] {
            if (auto alive = weak.lock()) alive->loadHtmlFile(path);
        });
        return;
    }
    // A web page is read by the text reader, which takes the local path as its address.
    if (kind == "html") return playTXTDocument(info.localPath, *data);
    // Ids travel as text in this hand-in: 31 becomes "31", and an absent id becomes an empty
    // string instead of "0".
    const auto number = [](const std::optional<std::int64_t>& id) {
        return returnNULLStrIfNil(id ? std::optional<std::string>(std::to_string(*id)) : std::nullopt);
    };
    const pf::Value handIn = pf::Value::object({{"fileTitle", returnNULLStrIfNil(info.script2)},
                                                {"documentId", returnNULLStrIfNil(info.key)},
                                                {"path", returnNULLStrIfNil(info.localPath)},
                                                {"courseId", number(data->courseId)},
                                                {"catalogId", number(data->catalogId)}});
    ZTLOG("document hand-in: %@", pf::writeJson(handIn));
    playDocument(handIn);
}

void CourseMainViewController::playTXTDocument(const std::string& path, const CDocumentData& data) {
    auto reader = ShowTXTDocumentViewController::init();
    reader->txtUrl = path;
    reader->documentName = data.SourceFileName;
    reader->documentId = integerOf(data.documentId);
    reader->catalogId = integerOf(data.catalogId);
    reader->courseId = integerOf(data.courseId);
    if (auto* nav = navigationController()) nav->pushViewController(reader, true);
    // The preview in the panel has served its purpose once the reader is pushed, so the panel is
    // closed behind it.
    closeLoadingPreview();
}

void CourseMainViewController::playDocument(const pf::Value& info) {
    closeBtn->setEnabled(true);
    auto reader = DocumentViewController::create(info);
    // The panel form is set before the view is asked for and handed to showResourceView, which
    // also receives the reader itself along with its view.
    reader->setMiniShowMode(true);
    showResourceView(reader->view(), reader);
}

// Builds a second reader for the full-screen form instead of moving the one in the panel. Title
// and path come from the download task, course and catalogue ids from the stored answer, so both
// must exist.
void CourseMainViewController::playDocumentHorizontalScreen() {
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(currentResourseId));
    std::shared_ptr<CDocumentData> data;
    if (task) {
        auto model = getDocumentUrlModel(pf::Value(task->key).toInt(), task->script2, false);
        model->loadCache();
        model->removeObserver(this);
        data = model->documentData;
    }
    // This one test covers both a missing task and a missing stored answer, because data is set
    // only when a task was found. The uses of task below rely on it.
    if (!data) return (void)presentFailureTips(kNoCopyTip);
    auto reader = DocumentViewController::create(pf::Value::object({{"fileTitle", pf::Value(task->script2)},
                                                                    {"path", pf::Value(task->localPath)},
                                                                    {"courseId", pf::Value(integerOf(data->courseId))},
                                                                    {"catalogId", pf::Value(integerOf(data->catalogId))},
                                                                    {"documentId", pf::Value(pf::Value(task->key).toInt())}}));
    reader->isFromCourseCtrl = true;
    presentViewController(reader, false);
}

void CourseMainViewController::playCurrentDocuemnt() {
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(currentResourseId));
    // Status 2 is the state in which the local file may be opened. In other states this does
    // nothing, and downloadArrayChangeNotification opens the document when its task gets there.
    if (task && task->status == 2) getDocumentCacheData(*task);
}

void CourseMainViewController::documentCtrlNotification(const pf::Notification& notification) {
    const pf::Value* command = notification.userInfo.get(DocumentViewController::kMsgCenterKey);
    // A notification without the command gives an empty name and is ignored.
    const std::string name = command ? command->toText() : std::string();
    if (name == DocumentViewController::kSwitchOrientation) {
        // The small form is wound up first: its pending address request is cancelled and the study
        // progress change is announced while the panel's screen is still the current one.
        closeSmallScreen();
        return playDocumentHorizontalScreen();
    }
    if (name == DocumentViewController::kPopResourceCtrl) closeBtnPress();
}

std::shared_ptr<pf::ui::Photo> CourseMainViewController::photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) {
    // An index past the end gives no photo, so the reader's page numbers need not be trusted to
    // match the current list.
    return index < photos.size() ? photos[index] : nullptr;
}

std::optional<std::string> CourseMainViewController::photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t) {
    return entity ? entity->CourseTitle : std::nullopt;
}
