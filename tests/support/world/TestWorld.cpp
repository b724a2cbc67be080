/*
 * Puts the process-wide state that app tests touch into a known starting condition before a test
 * and lets go of it afterwards. A table pairs, for each piece of state, an action to run before
 * the test with one to run after it; many pieces use one reset for both. SetUp hands the fixture's
 * temporary folder and HTTP stub to the entries in table order, and TearDown runs the release
 * actions in reverse. The table holds callables only, so it resets nothing until a fixture's SetUp
 * runs.
 */
#include "tests/support/world/TestWorld.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "app/account/WebManager.h"
#include "app/account/ZAVIRO.h"
#include "app/player/model/LeftoverWatchTime.h"
#include "app/player/model/UnsentWatchTime.h"
#include "app/player/question/VMQuestionModel.h"
#include "app/player/subtitle/VLCMovieSubtitleController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/UrlConfig.h"
#include "app/service/config/timeInfo.h"
#include "app/service/log/ApiFailedManage.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ActiveRecord.h"
#include "platform/framework/ImageCache.h"
#include "platform/ui/Photo.h"
#include "platform/framework/MessageEngine.h"
#include "platform/framework/TipCenter.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/ShareClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toast.h"

namespace tc::test {

namespace {

// What the fresh stand-ins are pointed at.
struct Ground {
    // Both members are references and are good only while the walk in SetUp runs, so an entry that
    // needs a value later has to hold its own copy.
    const std::filesystem::path& root;
    const std::shared_ptr<pf::net::StubHttpClient>& stub;
};

// How a stand-in is made fresh for a test, and let go after it.
struct StandIn {
    std::function<void(const Ground&)> fresh;
    std::function<void()> release;
};

// A stand-in whose reset serves both times.
StandIn reset(const std::function<void()>& action) {
    // The action is copied into both halves. It runs at the end of one test and again at the start
    // of the next, so it has to bear being run twice in a row.
    return {[action](const Ground&) { action(); }, action};
}

// Manual time is chosen after the reset, so it holds whatever the reset does to the clock. As this
// serves as the release too, the loop stays on manual time between tests; a fixture that wants
// real time has to switch after TestWorld::SetUp.
void freshLoop() {
    pf::RunLoop::main().resetForTests();
    pf::RunLoop::main().setManualClock(true);
    pf::WallClock::useSystem();
}

// This changes the process environment: a value the test program was started with is gone from the
// first SetUp on and is not put back.
void unsetServerOverrides() {
    unsetenv("TC_SERVER");
    unsetenv("TC_ACCOUNT_SERVER");
}

// The order the header lists; SetUp walks it forwards, TearDown backwards.
const std::vector<StandIn> kStandIns = {
    reset(freshLoop),
    reset([] { pf::fw::MessageEngine::shared().resetForTests(); }),
    {[](const Ground& g) {
         pf::net::HttpClient::setShared(g.stub);
         WebManager::setHttpClientForTests(g.stub);
     },
     [] {
         pf::net::HttpClient::setShared(nullptr);
         WebManager::setHttpClientForTests(nullptr);
     }},
    reset([] { pf::net::Reachability::shared().resetForTests(); }),
    {[](const Ground& g) { pf::AppPaths::setRoot(g.root); }, pf::AppPaths::resetForTests},
    reset(pf::fw::RecordStore::resetForTests),
    reset(pf::UserDefaults::resetForTests),
    reset(pf::SecureStore::resetForTests),
    reset(pf::Keychain::resetForTests),
    reset(pf::Bundle::resetForTests),
    reset(pf::ui::Image::clearNamedCache),
    reset([] { pf::fw::ImageCache::shared().resetForTests(); }),
    reset(pf::ui::Photo::clearMemoryCache),
    reset([] { pf::Device::current().resetForTests(); }),
    reset([] { pf::ui::PhotoAlbum::shared().resetForTests(); }),
    reset([] { pf::ui::Application::shared().resetForTests(); }),
    reset([] { pf::ui::AlertCenter::shared().resetForTests(); }),
    reset([] { pf::fw::TipCenter::shared().resetForTests(); }),
    reset([] { pf::ui::AnimationRecorder::shared().resetForTests(); }),
    reset([] { pf::ui::ToastCenter::shared().resetForTests(); }),
    // Screens play through the scripted player; the engine's own tests make theirs.
    {[](const Ground&) { pf::media::MediaPlayer::resetForTests([] { return std::make_shared<pf::media::FakeMediaPlayer>(); }); },
     [] { pf::media::MediaPlayer::resetForTests(); }},
    reset(unsetServerOverrides),
    reset(AppConfig::resetForTests),
    // A server time taken in one test, from a server whose clock the test set, is not the next one's.
    reset(timeInfo::resetForTests),
    reset(ZAVIRO::resetForTests),
    reset([] {
        // Within one entry the order does not turn round: these three run in this same order
        // before and after a test, as TearDown reverses whole entries only.
        UrlConfig::resetForTests();
        CommonData::resetForTests();
        ColorScheme::resetForTests();
    }),
    reset(QLQuestionModel::resetForTests),
    reset(VMQuestionModel::resetForTests),
    reset(VLCMovieSubtitleController::resetForTests),
    reset(UnsentWatchTime::resetForTests),
    reset(LeftoverWatchTime::resetForTests),
    reset(ApiFailedManage::resetForTests),
    reset(OfflineDataManage::resetForTests),
    // The outside services' stand-ins, with what a test's scripts made them say.
    reset([] {
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::FeedbackClient::shared().resetForTests();
        pf::outside::OpenPlatform::shared().resetForTests();
        pf::outside::PushClient::shared().resetForTests();
        pf::outside::ShareClient::shared().resetForTests();
    }),
};

}  // namespace

void TestWorld::SetUp() {
    const Ground ground{root.path(), stub};
    for (const StandIn& standIn : kStandIns) standIn.fresh(ground);
}

// GoogleTest calls this after a failed test body too. The folder and the stub are fixture members,
// destroyed only after it returns, so each release still runs while both exist.
void TestWorld::TearDown() {
    for (auto standIn = kStandIns.rbegin(); standIn != kStandIns.rend(); ++standIn) standIn->release();
}

}  // namespace tc::test
