// The course page's documents: the address downloaded and the reader opened for each kind, the
// task's fields, one download for two taps, a reader only for the current resource, the failure
// tips, the PDF reader's full-screen form and the fresh embedded reader after it, and the image
// group's pages.
#include <gtest/gtest.h>

#include "app/reader/view/DocumentViewController.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "tests/app/course/CourseResourceSupport.h"

using namespace course_test;

namespace {

Value recordOf(std::int64_t id) {
    switch (id) {
    case 72:
        return Value::object({{"Hosts", Value::list({"http://h1/doc/"})},
                              {"Files", Value::list({Value::object({{"Type", "imagegroup"},
                                                                    {"Urls", "pages"},
                                                                    {"FileNames", Value::list({"1.jpg", "2.jpg"})}})})}});
    case 73: return documentRecord("http://h1/doc/ts", file("threescreen", "ts"));
    // The type is in capitals here and in small letters in the address table further down. Both
    // get the 1.html ending, so the letter case of the type must not matter.
    case 74: return documentRecord("http://h1/doc", file("HTML", "html"));
    default: return documentRecord("http://h1/doc", file("pdf", "a.pdf"));
    }
}

class CourseDocumentTest : public CourseResourceFixture {
protected:
    // The address request answers with the record, 0.1 s later.
    void answerWith(StubAnswer answer) {
        // Clearing takes away the course's answers too, so answerCourse has to put them back
        // before the document rule is added. The recorded requests stay, which lets a test count
        // them across several taps.
        stub->clearRules();
        answerCourse(resourceCatalogue(), Value::list({}));
        stub->on("POST", path("7/document/getdocumenturls"), answer.after(0.1));
    }
    void answerWith(const Value& record) { answerWith(StubAnswer::envelope(record)); }
    // The answer is set before the resource is shown, because showing it may send the request. The
    // 2 is the resource type of a document, and here it comes before the id.
    void tap(std::int64_t id, const char* title) {
        answerWith(recordOf(id));
        page->showResource(2, id, dict(title, 1));
    }
    // The cast gives null both for an empty panel and for a screen of another kind, so a false
    // result means that no PDF reader is embedded.
    std::shared_ptr<DocumentViewController> embedded() const {
        return std::dynamic_pointer_cast<DocumentViewController>(page->currentResourseScreen);
    }
    // The PDF 71 downloaded and open in the panel.
    std::shared_ptr<DocumentViewController> openThePdf() {
        // The waits follow the chain: 0.3 s lets the 0.1 s address answer arrive and create the
        // task, which must exist before finishTask can end it, and 0.6 s lets the reader settle in
        // the panel. Callers assert the result, since it is null when no reader opened.
        open();
        tap(71, "讲义");
        settle(0.3);
        finishTask(71, 2, "/copies/71");
        settle(0.6);
        return embedded();
    }
};

// The PDF reader is embedded in the course page, so it is checked through currentResourseScreen.
// The other three readers are expected on top of the navigation stack and are checked by class
// name.
TEST_F(CourseDocumentTest, EachKindDownloadsItsAddressAndOpensItsReaderWhenTheCopyIsOnTheDevice) {
    struct Case {
        std::int64_t id;
        const char* title;
        std::string address;     // empty: nothing is downloaded
        std::string reader;      // the screen that shows the copy
    };
    const Case cases[] = {
        {71, "讲义", "http://h1/doc/a.pdf", "DocumentViewController"},
        {73, "三屏", "http://h1/doc/ts.ths", "HtmlReadViewController"},
        {74, "网页", "http://h1/doc/html/1.html", "ShowTXTDocumentViewController"},
        {72, "图集", "", "ImageGroupReader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        open();
        tap(c.id, c.title);
        settle(0.3);
        EXPECT_EQ(stub->last(path("7/document/getdocumenturls")).formValue("documentId"), std::to_string(c.id));
        auto info = task(c.id);
        // An image group is browsed straight from the address answer. Its reader is therefore up
        // after the first wait, with no task and no copy to finish.
        if (c.address.empty()) {
            EXPECT_FALSE(info);
            EXPECT_EQ(top(), c.reader);
        } else {
            ASSERT_TRUE(info);
            EXPECT_EQ(info->urls, std::vector<std::string>{c.address});
            EXPECT_EQ(info->script1, "安全生产");
            EXPECT_EQ(info->script2, c.title);
            EXPECT_EQ(info->resourceType, 2);
            // The page keeps this id as an optional string, while currentResourseId is a number
            // that goes back to 0 when the preview closes.
            EXPECT_EQ(page->resourceId, std::optional<std::string>(std::to_string(c.id)));
            finishTask(c.id, 2, "/copies/" + std::to_string(c.id));
            settle(0.6);
            if (c.id == 71) {
                ASSERT_TRUE(embedded());
                EXPECT_EQ(embedded()->filePath, "/copies/71");
                EXPECT_EQ(embedded()->documentId, 71);
                EXPECT_EQ(embedded()->documentTitle, "讲义");
                EXPECT_TRUE(embedded()->isMiniShowMode);
            } else {
                EXPECT_EQ(top(), c.reader);
            }
        }
        // Each case opens a new page, so the old one is closed and given time to finish before it
        // is dropped. The downloads are reset as well, or a finished copy could reach the next
        // case.
        page->closeBtnPress();
        settle(0.5);
        nav.reset();
        page.reset();
        resetDownloads();
    }
}

TEST_F(CourseDocumentTest, AnOpenReaderStaysWhenTheDownloadListChangesAgain) {
    auto reader = openThePdf();
    ASSERT_TRUE(reader);
    manager().postDownloadArrayChangeNotification();  // another download started or finished
    settle(0.5);
    // The pointers are compared, not the contents: a reader rebuilt for the same file would be
    // another object and fail here.
    EXPECT_EQ(embedded(), reader);
}

TEST_F(CourseDocumentTest, TheReadersGetTheCopysPathAndTheDocumentsIds) {
    open();
    tap(73, "三屏");
    settle(0.3);
    finishTask(73, 2, "/copies/73");
    auto html = std::dynamic_pointer_cast<HtmlReadViewController>(nav->topViewController());
    ASSERT_TRUE(html);
    EXPECT_EQ(html->documentId, 73);
    EXPECT_EQ(html->courseId, 7);
    EXPECT_EQ(html->catalogId, 21);

    // The HTML reader lies on top of the course page, so it is popped without animation before the
    // panel is closed and the next document tapped. Otherwise the second topViewController could
    // still find it.
    nav->popViewControllerAnimated(false);
    page->closeBtnPress();
    settle(0.5);
    tap(74, "网页");
    settle(0.3);
    finishTask(74, 2, "/copies/74");
    auto text = std::dynamic_pointer_cast<ShowTXTDocumentViewController>(nav->topViewController());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->txtUrl, "/copies/74");
    // The name expected here is not the tapped title, which was 网页.
    EXPECT_EQ(text->documentName, std::optional<std::string>("文件"));
    EXPECT_EQ(text->documentId, 74);
}

// The first two rows hold "html" in the host and in a PDF's own address, and neither may gain an
// ending. In the last two the type is html: "page/html" names a folder and becomes
// page/html/1.html, while "page.html" already names a page and stays as it is.
TEST_F(CourseDocumentTest, OnlyAnHtmlDocumentsFolderAddressIsCompleted) {
    struct Case {
        const char* host;
        Value file;
        std::string address;
    };
    const Case cases[] = {
        {"http://h1/htmlfiles", file("pdf", "a.pdf"), "http://h1/htmlfiles/a.pdf"},
        {"http://h1", file("pdf", "html"), "http://h1/html"},
        {"http://h1/doc", file("html", "page/html"), "http://h1/doc/page/html/1.html"},
        {"http://h1/doc", file("html", "page.html"), "http://h1/doc/page.html"},
    };
    for (const auto& c : cases) {
        // The address is computed by a static function from the parsed record, so these cases need
        // no open page, no request and no waiting.
        auto data = pf::fw::fromJson<CDocumentData>(documentRecord(c.host, c.file));
        ASSERT_TRUE(data);
        EXPECT_EQ(CourseMainViewController::documentDownloadUrl(*data), std::optional<std::string>(c.address)) << c.host;
    }
}

TEST_F(CourseDocumentTest, TwoTapsDownloadOnceAndAFinishedCopyOpensWithoutARequest) {
    open();
    tap(71, "讲义");
    // At 0.05 s the first request is still waiting for its 0.1 s answer and there is no task yet.
    // The second tap must therefore be held back by the pending request, not by an existing task.
    settle(0.05);
    tap(71, "讲义");
    settle(0.3);
    EXPECT_EQ(sent("7/document/getdocumenturls"), 1u);
    finishTask(71, 2, "/copies/71");
    ASSERT_TRUE(embedded());
    page->closeBtnPress();
    settle(0.5);

    tap(71, "讲义");
    settle(0.5);
    // The count covers the whole test, so it is still 1 when the third tap sends nothing.
    EXPECT_EQ(sent("7/document/getdocumenturls"), 1u) << "the copy opens from the device";
    EXPECT_TRUE(embedded());
}

TEST_F(CourseDocumentTest, ADownloadThatEndsAfterTheLearnerMovedOnOpensNothing) {
    open();
    tap(71, "讲义");
    settle(0.3);
    // The document is left while its task is still running, and exercise 81 becomes the current
    // resource. When 71 then finishes, its id no longer matches, so nothing may be embedded or
    // pushed over the course page.
    page->closeBtnPress();
    settle(0.5);
    page->showResource(4, 81, dict("练习", 5));
    settle(0.1);
    finishTask(71, 2, "/copies/71");
    settle(0.6);
    EXPECT_FALSE(embedded());
    EXPECT_EQ(top(), "CourseMainViewController");
}

TEST_F(CourseDocumentTest, FailuresCloseThePreviewWithTheirTips) {
    struct Case {
        const char* name;
        StubAnswer answer;
    };
    // The first row is a server error, the next two lack one half of an address, either the host
    // or the file, and the last is an image group with no picture names. All four end in the same
    // tip and leave no task behind.
    const Case cases[] = {
        {"request failed online", StubAnswer::envelope(Value(), 500, "服务器错误")},
        {"no host for the file", StubAnswer::envelope(Value::object({{"Files", Value::list({file("pdf", "a.pdf")})}}))},
        {"no file at all", StubAnswer::envelope(Value::object({{"Hosts", Value::list({"http://h1"})}}))},
        {"image group without pictures", StubAnswer::envelope(documentRecord("http://h1/doc", file("imagegroup", "p")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tips are recorded in a shared centre. Without this, the tip of the case before would
        // satisfy the check of the next one, as the text is the same.
        pf::fw::TipCenter::shared().clearRecords();
        open();
        answerWith(c.answer);
        page->showResource(2, 71, dict("讲义", 1));
        settle(0.3);
        EXPECT_TRUE(tipped("获取文档地址失败"));
        EXPECT_FALSE(task(71));
        EXPECT_NE(top(), "ImageGroupReader");
        // The preview closes some time after the tip, so its id is checked after a further wait.
        settle(0.6);
        EXPECT_EQ(page->currentResourseId, 0) << "the preview closed";
        nav.reset();
        page.reset();
    }
}

TEST_F(CourseDocumentTest, OfflineAFailedRequestNamesTheMissingNetwork) {
    open();
    answerWith(StubAnswer::failure("offline"));
    page->showResource(2, 71, dict("讲义", 1));
    // The network goes away after the request is sent and before its answer comes at 0.1 s. The
    // tip thus depends on the network state when the failure arrives, not when the learner tapped.
    online(false);
    settle(0.3);
    EXPECT_TRUE(tipped("当前无网络连接，请检查网络后重试"));
}

TEST_F(CourseDocumentTest, AFailedDownloadOrACopyWithoutItsRecordTellsTheLearner) {
    open();
    tap(71, "讲义");
    settle(0.3);
    // Status 4 is a failed download and 2 a finished one. The failure tip is expected at once, the
    // closing of the preview within the following second.
    finishTask(71, 4, "");
    EXPECT_TRUE(tipped("下载文件失败，请重新下载"));
    settle(1.0);
    EXPECT_EQ(page->currentResourseId, 0);

    // Task 99 is placed as finished although this page never asked for the address of document 99.
    // The copy's path alone is not enough to open it, so the learner is told to download again.
    placeTask(99, 2, "/copies/99");
    page->getDocumentCacheData(*task(99));
    EXPECT_TRUE(tipped("文档加载失败，请重新下载"));
}

TEST_F(CourseDocumentTest, FullScreenPresentsASecondReaderAndItsReturnBuildsAFreshEmbeddedOne) {
    auto first = openThePdf();
    ASSERT_TRUE(first);
    // The reader's commands travel as a notification: the name is shared and the value under
    // MsgCenter_Key selects the command. The page answers this one by presenting a second reader
    // with the same file and ids.
    pf::NotificationCenter::defaultCenter().post(
        "DocumentCtrl_msgCenter", nullptr, Value::object({{"MsgCenter_Key", "switchOrientation"}}));
    settle(0.1);
    auto full = std::dynamic_pointer_cast<DocumentViewController>(nav->presentedViewController());
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->isFromCourseCtrl);
    EXPECT_EQ(full->filePath, "/copies/71");
    EXPECT_EQ(full->documentId, 71);
    EXPECT_EQ(full->courseId, 7);
    EXPECT_EQ(embedded(), first) << "the embedded reader stays while the full one shows";

    full->backTap();
    settle(0.5);
    EXPECT_FALSE(nav->presentedViewController());
    ASSERT_TRUE(embedded());
    // Going back does not return to the reader that was there before. A new object takes its place
    // in the panel with the same file, so a pointer to the old one must not be kept as the current
    // reader.
    EXPECT_NE(embedded(), first);
    EXPECT_EQ(embedded()->filePath, "/copies/71");
}

TEST_F(CourseDocumentTest, ThePopCommandClosesThePanelAndOthersAreIgnored) {
    open();
    tap(71, "讲义");
    settle(0.3);
    finishTask(71, 2, "/copies/71");
    settle(0.5);
    // Both posts use the same notification name, so the page has to look at the command itself. An
    // unknown value leaves document 71 open.
    pf::NotificationCenter::defaultCenter().post("DocumentCtrl_msgCenter", nullptr,
                                                 Value::object({{"MsgCenter_Key", "somethingElse"}}));
    EXPECT_EQ(page->currentResourseId, 71);
    pf::NotificationCenter::defaultCenter().post("DocumentCtrl_msgCenter", nullptr,
                                                 Value::object({{"MsgCenter_Key", "popResourceCtrl"}}));
    settle(0.5);
    EXPECT_EQ(page->currentResourseId, 0);
    EXPECT_FALSE(page->currentResourseScreen);
}

TEST_F(CourseDocumentTest, TheImageGroupsPagesEndAtTheirCountAndAllCarryTheCourseTitle) {
    open();
    tap(72, "图集");
    settle(0.3);
    auto reader = std::dynamic_pointer_cast<ImageGroupReader>(nav->topViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->courseId, 7);
    EXPECT_EQ(reader->documentId, 72);
    EXPECT_TRUE(reader->isImgGroup);
    // With two pictures the valid indexes are 0 and 1. Index 2 is the first one past the end and 9
    // is far beyond it; both must give null instead of reading outside the list.
    ASSERT_EQ(page->numberOfPhotosInPhotoBrowser(*reader), 2u);
    EXPECT_EQ(page->photoBrowser_photoAtIndex(*reader, 1)->address(), "http://h1/doc/pages/2.jpg");
    EXPECT_FALSE(page->photoBrowser_photoAtIndex(*reader, 2));
    EXPECT_FALSE(page->photoBrowser_photoAtIndex(*reader, 9));
    for (std::size_t at : {0u, 1u})
        EXPECT_EQ(page->photoBrowser_titleForPhotoAtIndex(*reader, at), std::optional<std::string>("安全生产"));
}

TEST_F(CourseDocumentTest, TheDownloadButtonOfAnImageGroupBrowsesItToo) {
    open();
    answerWith(recordOf(72));
    // The arguments of download run id, then type, the reverse of showResource. The image group
    // again opens from the address answer and adds no task.
    page->download(72, 2, dict("图集"));
    settle(0.3);
    EXPECT_EQ(top(), "ImageGroupReader");
    EXPECT_FALSE(task(72));
}

TEST_F(CourseDocumentTest, AHandInWithoutTitleStillCarriesThePathAndIds) {
    open();
    tap(71, "讲义");
    settle(0.3);
    // The title is emptied on the live task, after the address answer has created it and before it
    // finishes. The reader takes its title from the task's script2, so it is empty, while path and
    // catalogue id still arrive.
    task(71)->script2.clear();
    finishTask(71, 2, "/copies/71");
    ASSERT_TRUE(embedded());
    EXPECT_EQ(embedded()->documentTitle, "");
    EXPECT_EQ(embedded()->filePath, "/copies/71");
    EXPECT_EQ(embedded()->catalogId, 21);
}

}  // namespace
