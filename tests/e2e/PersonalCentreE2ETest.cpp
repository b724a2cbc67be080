// End to end against the devserver: from the main screen's settings button to the personal centre
// with the learner's record; a new head image picked from the album, uploaded, and named by the
// learner's record afterwards and served back; a video and a PDF kept by the download manager and
// opened from the offline cache with the network gone, in the player (the libvlc engine) and in
// the reader; and a downloaded exercise opened through its preparation screen from the caches.
#include <gtest/gtest.h>

#include "app/download/model/QLDownloadManage.h"
#include "app/download/screen/DownloadViewController.h"
#include "app/player/VLCMediaPlayerInstance.h"
#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/profile/view/PersonalInfoViewController.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/settings/view/SettingViewController.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// Remembers that a request has ended, whatever its outcome. The flag never goes back to false, so
// each request needs a listener of its own.
class FinishedListener : public pf::fw::Responder {
public:
    FinishedListener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = finished || m.isFinished(); });
    }
    bool finished = false;
};

class PersonalCentreE2E : public e2e_test::LaunchedClient {
protected:
    // Brings the client to its main screen before each test. The media engine and the queue
    // executor are chosen before launch(), so the client starts with them. The ASSERT in a set-up
    // keeps the test body from running if the main screen was not reached.
    void SetUp() override {
        LaunchedClient::SetUp();
        pf::media::MediaPlayer::resetForTests();  // the libvlc engine
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        launch();
        const auto walked = walk();
        ASSERT_TRUE(walked.reachedMain) << walked.failure;
    }
    // The forced network state is lifted first, so that it does not carry over into the next test.
    // The client is then closed and the main loop runs briefly for what is still pending, before
    // the shared managers are reset.
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        closeClient();
        pf::RunLoop::main().runFor(0.1);
        QLDownloadManage::resetForTests();
        QuestionDataCenterManager::resetForTests();
        pf::media::MediaPlayer::resetForTests();
        LaunchedClient::TearDown();
    }
    pf::ui::NavigationController& navigation() const { return *delegate->navigationController; }
    // What a screen presented: over the whole stack, so by the controller at its root.
    std::shared_ptr<pf::ui::ViewController> presented() const {
        pf::ui::ViewController* root = &navigation();
        while (root->parentViewController()) root = root->parentViewController();
        return root->presentedViewController();
    }
    std::shared_ptr<SettingViewController> openCentre() {
        auto* home = top<MainViewController>();
        EXPECT_TRUE(home && home->settingBtn);
        // EXPECT records the failure but does not stop, so the button is checked again before it
        // is used. Callers get null and stop by themselves.
        if (!home || !home->settingBtn) return nullptr;
        pf::ui::tap(*home->settingBtn);
        std::shared_ptr<SettingViewController> centre;
        // The cast gives null while another screen is on top, so the assignment inside the wait
        // both tests for the screen and keeps it.
        EXPECT_TRUE(waitFor([&] { return (centre = std::dynamic_pointer_cast<SettingViewController>(navigation().topViewController())) != nullptr; }));
        return centre;
    }
    // The download of the resource through the manager, finished.
    bool keep(const std::string& resource, const std::string& address, int type) {
        auto& manager = QLDownloadManage::sharedInstance();
        manager.addDownloadTask_KeyWithUerId(resource, {address}, "安全用电", "离线" + resource, type);
        return waitFor([&] {
            auto task = manager.getDownloadInfo_KeyWithUerId(resource);
            return task && task->status == 2;
        });
    }
    // The observer is added before the request starts, so its end cannot be missed, and the local
    // variable keeps it alive during the wait. A true result means only that the request ended;
    // callers check the data themselves.
    template <class Model>
    bool fetched(const std::shared_ptr<Model>& model) {
        auto listener = std::make_shared<FinishedListener>();
        model->addObserver(listener);
        model->firstPage();
        return waitFor([&] { return listener->finished; });
    }
    std::shared_ptr<DownloadViewController> openCache(SettingViewController& centre) {
        // Row 1 of section 2 in the settings list is the entry that leads to the offline cache.
        centre.tableView_didSelectRowAtIndexPath(centre.tableView.get(), {2, 1});
        std::shared_ptr<DownloadViewController> cache;
        EXPECT_TRUE(waitFor([&] { return (cache = std::dynamic_pointer_cast<DownloadViewController>(navigation().topViewController())) != nullptr; }));
        return cache;
    }
    // The row of the resource in the offline list.
    static std::optional<pf::ui::IndexPath> rowOf(const DownloadViewController& cache, const std::string& resource) {
        for (std::size_t s = 0; s < cache.downloadingSectionArr.size(); ++s)
            for (std::size_t r = 0; r < cache.downloadingSectionArr[s].size(); ++r)
                if (cache.downloadingSectionArr[s][r]->key == QLDownloadManage::userKey(resource))
                    return pf::ui::IndexPath{static_cast<int>(s), static_cast<int>(r)};
        return std::nullopt;
    }
};

TEST_F(PersonalCentreE2E, TheSettingsButtonOpensTheCentreWithTheLearnersRecord) {
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    // The name is awaited because it comes with the learner's record; once it is there, the other
    // values can be checked directly.
    EXPECT_TRUE(waitFor([&] { return centre->userName && centre->userName->text() == "李学员"; }));
    EXPECT_EQ(centre->userId->text(), "帐号:learner");
    EXPECT_NE(centre->originalUrl.find("/static/user_logo.png"), std::string::npos);
    // A lower bound, because the main screen asks for the same record as well.
    EXPECT_GE(server.receivedAt("/v1/37/user/getuserinfo").size(), 1u);
}

TEST_F(PersonalCentreE2E, ANewHeadImageIsUploadedThenNamedByTheRecordAndServedBack) {
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    // The record has to be in place before the personal page is opened from it.
    ASSERT_TRUE(waitFor([&] { return centre->userInfoModel && centre->userInfoModel->userInfo; }));
    centre->tableView_didSelectRowAtIndexPath(centre->tableView.get(), {0, 0});
    std::shared_ptr<PersonalInfoViewController> info;
    ASSERT_TRUE(waitFor([&] { return (info = std::dynamic_pointer_cast<PersonalInfoViewController>(navigation().topViewController())) != nullptr; }));
    info->tableView_willSelectRowAtIndexPath(info->tableView.get(), {0, 0});
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("从手机相册选择"));
    std::shared_ptr<pf::ui::ImagePickerController> picker;
    // The picker is presented over the navigation stack and not pushed onto it, so it is found
    // through presented().
    ASSERT_TRUE(waitFor([&] { return (picker = std::dynamic_pointer_cast<pf::ui::ImagePickerController>(presented())) != nullptr; }));
    // A plain 60 by 60 picture stands for the one chosen from the album.
    picker->finishPicking(pf::ui::Image::solid(pf::ui::Color::hex(0x2D8CF0), {60, 60}));
    // The address changes to one under /headimage/ only after the upload has been answered, so
    // this marks its end.
    ASSERT_TRUE(waitFor([&] { return info->headLogo->address() && info->headLogo->address()->find("/headimage/") != std::string::npos; }));
    const std::string address = *info->headLogo->address();
    const auto uploads = server.receivedAt("/v1/user/uploaduserimg");
    // Exactly one upload is required, and this check also guards the index below it, as the next
    // one guards back().
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_FALSE(uploads[0].parts.empty());
    EXPECT_EQ(uploads[0].parts.back().name, "image");
    // The placeholder is an image too, so the wait asks for a different one, which has to be
    // loaded from the new address.
    EXPECT_TRUE(waitFor([&] { return info->headLogo->image() && info->headLogo->image() != info->headLogo->placeHolder(); }))
        << "the picture comes back from the server's address";

    // With no record the left side is empty, which never equals an address, so a missing record
    // fails the check instead of crashing.
    EXPECT_EQ(info->userInfo ? info->userInfo->UserLogo : std::nullopt, address) << "the screen's record";
    // The server's record is read once the screens' own requests have ended: a new asking for the
    // record cancels one on its way, and the main screen asks again half a second after each
    // answer about the project.
    ASSERT_TRUE(mainScreenRequestsEnded());
    // A new model holds nothing from the screens, so the address read below is the one in the
    // server's answer.
    auto record = pf::fw::Model::modelWithObserver<UserInfoModel>(nullptr);
    ASSERT_TRUE(fetched(record));
    ASSERT_TRUE(record->userInfo);
    EXPECT_EQ(record->userInfo->UserLogo, address);
}

TEST_F(PersonalCentreE2E, AVideoAndAPdfKeptForOfflineOpenWithTheNetworkGone) {
    // Both address requests and both downloads are made while the network counts as present; the
    // offline part below relies on what they leave behind.
    auto video = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(nullptr);
    video->videoId = 5001;
    video->courseId = 101;
    ASSERT_TRUE(fetched(video));
    ASSERT_TRUE(video->videoData);
    auto document = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(nullptr);
    document->courseId = 101;
    document->catalogId = 11;
    document->documentId = 7101;
    ASSERT_TRUE(fetched(document));
    // The last argument is the kind of resource, 1 for the video and 2 for the PDF, and decides
    // which screen its row opens.
    ASSERT_TRUE(keep("5001", server.baseUrl() + "/media/video/sample.mp4", 1));
    ASSERT_TRUE(keep("7101", server.baseUrl() + "/downloads/file/guide.pdf", 2));

    // Only the client's view of the network changes. The server keeps running and recording, so a
    // request that is still sent would be seen at the end.
    pf::net::Reachability::shared().setStatusForTests(0);
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    auto cache = openCache(*centre);
    ASSERT_TRUE(cache);
    auto videoRow = rowOf(*cache, "5001");
    ASSERT_TRUE(videoRow);
    // Taken just before the first row is opened, so the check at the end looks only at what was
    // received from then on.
    const auto before = server.receivedCount();
    cache->tableView_didSelectRowAtIndexPath(cache->downloadingTableView.get(), *videoRow);
    std::shared_ptr<VLCMovieViewCtrl> player;
    ASSERT_TRUE(waitFor([&] { return (player = std::dynamic_pointer_cast<VLCMovieViewCtrl>(presented())) != nullptr; }));
    EXPECT_EQ(player->ShowType, 2);
    EXPECT_TRUE(player->isFromDownloadCtrl);
    auto engine = VLCMediaPlayerInstance::shareInstance();
    // The playing time moves past 0 only when the engine really plays the file, which a screen
    // that merely opened would not show.
    EXPECT_TRUE(waitFor([&] { return engine->time() > 0; })) << "the kept file plays";
    ASSERT_TRUE(engine->media());
    // The key is part of the kept file's name but not of the server's address, which ends in
    // sample.mp4, so this tells the local file from the remote one.
    EXPECT_NE(engine->media()->location.find(QLDownloadManage::userKey("5001")), std::string::npos);
    player->dismissViewControllerAnimated(false);
    // Gives the player time to close before the next screen is presented from the same place.
    pf::RunLoop::main().runFor(0.5);

    auto pdfRow = rowOf(*cache, "7101");
    ASSERT_TRUE(pdfRow);
    cache->tableView_didSelectRowAtIndexPath(cache->downloadingTableView.get(), *pdfRow);
    std::shared_ptr<DocumentViewController> reader;
    ASSERT_TRUE(waitFor([&] { return (reader = std::dynamic_pointer_cast<DocumentViewController>(presented())) != nullptr; }));
    EXPECT_EQ(reader->documentId, 7101);
    EXPECT_TRUE(waitFor([&] { return reader->document != nullptr; })) << "the kept PDF opens";
    const auto received = server.received();
    // Walks the requests received since the count above. Others may occur; what must not appear is
    // the /downloads/ path the PDF was first fetched from.
    for (std::size_t i = before; i < received.size(); ++i)
        EXPECT_EQ(received[i].path.find("/downloads/"), std::string::npos) << "nothing was fetched again";
}

TEST_F(PersonalCentreE2E, ADownloadedExerciseOpensItsPreparationFromTheCaches) {
    // Online first: the data centre's status and best-result answers are cached on the way.
    {
        // The finished download is written by hand, with status 2 and resource type 4, so no file
        // is transferred. The second script becomes the title of the preparation screen.
        QLDownloadInfo task;
        task.key = QLDownloadManage::userKey("5103");
        task.urls = {server.baseUrl() + "/exercise"};
        task.status = 2;
        task.script1 = "安全用电";
        task.script2 = "岗位规范练习";
        task.courseId = 101;
        task.resourceType = 4;
        // The key is part of the path, so task.key has to be set before this line.
        task.localPath = "/offline/" + task.key + "_exercise.zip";
        task.getCurUrl();
        task.saveRecord();
    }
    // Drops the manager that is in memory, so that its next use starts from the saved record and
    // the cache screen lists it.
    QLDownloadManage::resetForTests();
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    auto cache = openCache(*centre);
    ASSERT_TRUE(cache);
    auto row = rowOf(*cache, "5103");
    ASSERT_TRUE(row);
    cache->tableView_didSelectRowAtIndexPath(cache->downloadingTableView.get(), *row);
    std::shared_ptr<AnswerPrepareViewController> prepare;
    ASSERT_TRUE(waitFor([&] { return (prepare = std::dynamic_pointer_cast<AnswerPrepareViewController>(navigation().topViewController())) != nullptr; }));
    EXPECT_EQ(prepare->answerTitle, "岗位规范练习");
    EXPECT_EQ(prepare->exerciseStatus, 2);
    // The first preparation screen is taken off the stack so that the row can open another. The
    // test still holds it, for the comparisons below.
    navigation().popViewControllerAnimated(false);
    pf::RunLoop::main().runFor(0.5);

    // Then with the network gone, from what the first opening cached.
    pf::net::Reachability::shared().setStatusForTests(0);
    cache->tableView_didSelectRowAtIndexPath(cache->downloadingTableView.get(), *row);
    ASSERT_TRUE(waitFor([&] {
        auto shown = std::dynamic_pointer_cast<AnswerPrepareViewController>(navigation().topViewController());
        // Waits for a different object than the first screen. As the first is still held, a new
        // one cannot have the same address.
        return shown && shown != prepare;
    }));
    auto offline = std::dynamic_pointer_cast<AnswerPrepareViewController>(navigation().topViewController());
    EXPECT_EQ(offline->exerciseStatus, 2);
    // Compared with the online opening instead of a fixed number: the stored answers must give the
    // same count as the live ones did.
    EXPECT_EQ(offline->totoalCount, prepare->totoalCount);
}

}  // namespace
