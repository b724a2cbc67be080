// End to end: a course video against the devserver's video and media areas, signed in as the
// sample learner: the record and its addresses, the shared player playing the first address, a
// watch-time report accepted and the watched duration following it, and the subtitle files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/account/ZAVIRO.h"
#include "app/player/VLCMediaPlayerInstance.h"
#include "app/player/model/GetVideoSubtitleModel.h"
#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/model/SaveVideoStatModel.h"
#include "app/player/model/UserVideoModel.h"
#include "app/player/model/VideoRecordModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/SrtReader.h"
#include "tests/app/player/VideoTestSupport.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

using pf::fw::MessageState;
using pf::media::PlayerState;
using video_test::RecordingObserver;

// Signs in through the account service, then asks the video models for addresses, records and
// subtitles, plays one address and sends watch-time reports. The models share the fixture's one
// observer, and answered() waits for the next end it hears, so requests run one at a time.
// report() and watched() wrap a request and its wait, which lets a test compare the duration
// before and after a report. Playback is judged by the time the player tells this delegate, and
// plain files are read through fetch().
struct PlayerEvents : pf::media::MediaPlayerDelegate {
    void mediaPlayerStateChanged(PlayerState state) override { states.push_back(state); }
    void mediaPlayerTimeChanged(std::int64_t ms) override { last = ms; }
    std::vector<PlayerState> states;
    std::int64_t last = 0;
};

class VideoE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        // The player is shared by the whole process, so it is reset here and again in TearDown()
        // to keep one test's media and delegate out of the next.
        pf::media::MediaPlayer::resetForTests();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        // Set by the failure callback too, so a refused sign-in is reported at once instead of
        // holding the wait to its limit.
        bool done = false;
        ZAVIRO::loginWithUserName("learner", "pw", std::nullopt, "corvane", [&](const YOAInfo&) { done = true; },
                                  [&](const YOAError& e) { ADD_FAILURE() << e.message; done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("learner"));
    }
    void TearDown() override {
        // The player goes before the world whose server it streams from.
        pf::media::MediaPlayer::resetForTests();
        LoopbackWorld::TearDown();
    }

    // Waits for the next end (success or failure) the observer hears.
    bool answered() {
        // The count is taken when the call is made, so answered() must directly follow the
        // request: an end heard earlier is already in the count and would not finish the wait.
        const std::size_t before = ends();
        return waitFor([&] { return ends() > before; });
    }
    std::size_t ends() const {
        std::size_t n = 0;
        // Adds 1 for a success or a failure and 0 for other states, such as one telling that a
        // request has begun.
        for (auto state : observer->states()) n += state == MessageState::Succeeded || state == MessageState::Failed;
        return n;
    }
    // Sends one watch-time report for course 101 and returns the server's answer, or null if the
    // request failed. A report the server turns down is still an answer, told by its Result.
    std::shared_ptr<SaveVideoStatRespone> report(std::int64_t videoId, std::int64_t start, std::int64_t end,
                                                 std::optional<std::string> record) {
        auto stat = pf::fw::Model::modelWithObserver<SaveVideoStatModel>(observer);
        stat->videoId = std::to_string(videoId);
        stat->courseId = 101;
        stat->startSecond = start;
        stat->endSecond = end;
        stat->record = std::move(record);
        std::shared_ptr<SaveVideoStatRespone> answer;
        // A second observer, because the shared one is used only for its states while the caller
        // needs the response itself.
        auto catcher = std::make_shared<pf::fw::Responder>();
        // The lambda writes to the local answer by reference, which holds because the wait below
        // ends before this function returns. The cast relies on the handler's key bringing
        // ApiRoutine messages.
        catcher->registerHandler("ApiRoutine:", [&answer](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            if (routine.state() == MessageState::Succeeded) answer = std::dynamic_pointer_cast<SaveVideoStatRespone>(routine.respone);
        });
        // Added before firstPage(), so that it is listening when the answer comes.
        stat->addObserver(catcher);
        stat->firstPage();
        EXPECT_TRUE(answered());
        return answer;
    }
    // Makes a new model each time, so the figures are the server's at this moment and not those of
    // an earlier call.
    std::shared_ptr<UserVideoEntity> watched(std::int64_t videoId) {
        auto model = ZTDataModel::modelWithObserver<UserVideoModel>(observer);
        model->getUserVideoInfo(videoId, 101);
        EXPECT_TRUE(answered());
        return model->entity();
    }
    // Uses the fixture's client unless another is passed in. Without a result the body is empty
    // and the status keeps its former value.
    std::string fetch(const std::string& url, pf::net::Pairs headers = {}, int* status = nullptr,
                      pf::net::HttpClient* through = nullptr) {
        auto request = pf::net::HttpRequest::get(url);
        request.headers = std::move(headers);
        std::optional<pf::net::HttpResult> result;
        (through ? *through : *client).send(request, [&](const pf::net::HttpResult& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        if (status && result) *status = result->response.status;
        return result ? result->response.body : std::string();
    }

    // Its states pile up over the whole test, which is why answered() compares counts instead of
    // looking for an end.
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(VideoE2E, TheSharedPlayerPlaysTheFirstAddressAndAReportRaisesTheWatchedDuration) {
    auto address = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(observer);
    address->videoId = 5001;
    address->courseId = 101;
    address->videoTitle = "安全帽的佩戴";
    address->firstPage();
    ASSERT_TRUE(answered());
    ASSERT_TRUE(address->videoData && address->videoData->Files);
    EXPECT_EQ(address->videoData->Files->size(), 3u);  // the slides file is no media file
    EXPECT_EQ(address->videoData->SerialId, "VQ-5001");
    const auto addresses = address->videoData->getDownloadUrlArr(2);
    // The three files give six addresses, with the mirror's copy of the sample ahead of the one
    // under /media/video; the player below is given the first.
    ASSERT_EQ(addresses.size(), 6u);
    EXPECT_EQ(addresses.front(), server.baseUrl() + "/media/mirror/sample.mp4");
    EXPECT_EQ(addresses[1], server.baseUrl() + "/media/video/sample.mp4");

    auto player = VLCMediaPlayerInstance::shareInstance();
    auto events = std::make_shared<PlayerEvents>();
    player->setDelegate(events);
    ASSERT_TRUE(player->setMedia(addresses.front()));
    player->play();
    // A time above zero shows that the media is really moving, which accepting the address and
    // calling play() do not.
    ASSERT_TRUE(waitFor([&] { return events->last > 0; }));
    player->stop();
    // Detached before the local delegate goes out of scope, so no later event is meant for it.
    player->setDelegate(nullptr);

    // Taken after the playback: playing alone leaves the duration at 0, and only a report raises
    // it.
    const auto before = watched(5001);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->WatchedDuration, 0);
    // Fetches the record that a report must carry to be counted.
    auto token = ZTDataModel::modelWithObserver<VideoRecordModel>(observer);
    token->getVideoRecord(5001, 101);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(token->record());

    // Reports seconds 0 to 2, so the watched duration and the position both become 2 in a video of
    // 3 seconds.
    auto accepted = report(5001, 0, 2, token->record());
    ASSERT_TRUE(accepted && accepted->Data);
    EXPECT_EQ(accepted->Data->Result, 1);
    EXPECT_EQ(accepted->Data->Multiterminal, 0);
    const auto after = watched(5001);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->WatchedDuration, 2);
    EXPECT_EQ(after->CurrentPlayPosition, 2);
    EXPECT_EQ(after->Duration, 3);

    // A longer span with a made-up record: were it counted, the duration would be 3, but the
    // answer's Result is 0 and the duration stays 2.
    auto forged = report(5001, 0, 3, std::string("R-forged"));
    ASSERT_TRUE(forged && forged->Data);
    EXPECT_EQ(forged->Data->Result, 0);
    EXPECT_EQ(watched(5001)->WatchedDuration, 2);
}

TEST_F(VideoE2E, AVideoPlayingOnAnotherTerminalIsToldInTheReportsAnswer) {
    // The request itself succeeds, so report() returns an answer; the refusal and the other
    // terminal are told in its fields.
    auto answer = report(5002, 0, 1, std::nullopt);
    ASSERT_TRUE(answer && answer->Data);
    EXPECT_EQ(answer->Data->Result, 0);
    EXPECT_EQ(answer->Data->Multiterminal, 1);
}

TEST_F(VideoE2E, TheSubtitleListAndTheDefaultFileAreFetchedAndRead) {
    auto list = pf::fw::Model::modelWithObserver<GetVideoSubtitleModel>(observer);
    list->videoId = 5001;
    list->firstPage();
    ASSERT_TRUE(answered());
    ASSERT_EQ(list->saveSubtitleDataArr.size(), 2u);
    // Stays null if no subtitle is marked as default, which the assertion after the loop catches.
    std::shared_ptr<VideoSubtitleData> chosen;
    for (const auto& subtitle : list->saveSubtitleDataArr)
        if (subtitle->IsDefault.value_or(0) != 0) chosen = subtitle;
    ASSERT_TRUE(chosen && chosen->Url);
    const auto subtitles = pf::media::SrtReader::parse(fetch(*chosen->Url));
    ASSERT_TRUE(subtitles);
    ASSERT_EQ(subtitles->items.size(), 2u);
    // Looks up the item shown half a second in, whose two lines come back as one text joined by a
    // line break.
    ASSERT_TRUE(subtitles->itemAt(0.5));
    EXPECT_EQ(subtitles->itemAt(0.5)->text, "安全第一\n预防为主");

    int status = 0;
    // A UTF-8 byte-order mark fills bytes 0 to 2, so byte 3 is the first character, the number of
    // the first subtitle. Asking for that single byte must give 206, partial content.
    EXPECT_EQ(fetch(*chosen->Url, {{"Range", "bytes=3-3"}}, &status), "1");  // past the byte-order mark
    EXPECT_EQ(status, 206);
    // Tries a step up with plain dots, the same percent-encoded, a climb of two levels, and a
    // folder the server does not offer; each must give 404.
    for (const char* outside : {"/media/subtitles/../videos.json", "/media/subtitles/%2e%2e/videos.json",
                                "/media/video/../../CMakeCache.txt", "/media/nowhere/sample.mp4"}) {
        fetch(server.baseUrl() + outside, {}, &status);
        EXPECT_EQ(status, 404) << outside;
    }
}

TEST_F(VideoE2E, ALinkInsideAMediaFolderLeadsNowhereOutsideIt) {
    // A data root of its own, with one file outside it and a link to that file placed among the
    // subtitles.
    tc::test::TempDir root;
    std::filesystem::create_directories(root.path() / "data/subtitles");
    std::ofstream(root.path() / "secret.txt") << "outside";
    std::ofstream(root.path() / "data/subtitles/inside.srt") << "inside";
    std::filesystem::create_symlink(root.path() / "secret.txt", root.path() / "data/subtitles/leak.srt");
    devserver::DevServer other(root.path() / "data");
    other.start();
    // A separate client, so that its connection can be closed before this server stops.
    auto otherClient = std::make_unique<pf::net::CurlHttpClient>();
    int status = 0;
    // The ordinary file comes first: it shows that the folder is served, so the 404 below is due
    // to the link and not to a wrong path.
    EXPECT_EQ(fetch(other.baseUrl() + "/media/subtitles/inside.srt", {}, &status, otherClient.get()), "inside");
    EXPECT_EQ(status, 200);
    fetch(other.baseUrl() + "/media/subtitles/leak.srt", {}, &status, otherClient.get());
    EXPECT_EQ(status, 404);
    otherClient.reset();  // its kept-alive connection goes first, so the server stops at once
    other.stop();
}

}  // namespace
