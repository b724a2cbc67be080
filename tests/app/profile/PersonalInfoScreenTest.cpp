// The personal information screen as a learner uses it: the sections by field kinds, "编辑" only
// when the server allows editing, the head image from the album or the camera under each camera
// permission, the file written and uploaded, each answer of the upload, and both requests sent
// again once the picker has closed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/profile/view/PersonalInfoViewController.h"
#include "app/profile/view/form/PersonalInfoEditViewController.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ImagePickerController.h"
#include "tests/app/profile/ProfileTestSupport.h"

using namespace profile_test;

namespace {

const char* const kUploadPath = "/v1/user/uploaduserimg";

// Keeps one steady answer for each path and rebuilds the stub's rules from them. The tests open
// the screen, choose a button of the sheet, finish the picker by hand and then look at the file,
// the upload and the head image.
class PersonalInfoScreen : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        pf::ui::PhotoAlbum::shared().resetForTests();
        // The three fields cover one typed item, one choice item and the name item, which the
        // screen does not list among the others.
        answerFields({{1, "手机", 1, "13800000001"}, {16, "政治面貌", 3, "中共党员"}, {27, "姓名", 1, "李学员"}}, true);
        answer(path("getuserinfo"), StubAnswer::envelope(Value::object({{"UserId", 1001}, {"RealName", "李学员"}, {"Account", "learner"}})));
        // The screen does not keep its opener alive, so the fixture has to hold it. Once it is
        // released, a picked image is no longer uploaded.
        opener = pf::fw::makeBoard<BaseViewController>();
    }
    void TearDown() override {
        // The album and the device are shared by all tests in the process, so saved pictures and a
        // camera switched off must not carry over.
        pf::ui::PhotoAlbum::shared().resetForTests();
        pf::Device::current().setCameraAvailable(true);
        ProfileFixture::TearDown();
    }
    void answerFields(const std::vector<SampleField>& fields, bool editable) {
        Value data = formData(fields);
        // Overwrites the value that the sample data came with, so the flag follows the argument
        // alone.
        data.set("EditEnable", Value(editable ? 1 : 0));
        answer(path("getuserinfos"), StubAnswer::envelope(data));
    }
    // The stub's first matching rule answers, so a new answer for a path rebuilds the table.
    void answer(const std::string& to, StubAnswer with) {
        answers[to] = std::move(with);
        // This drops the rules for answers in turn as well. Call recordsInTurn after the last
        // change made through here, or its sequence is lost.
        http->clearRules();
        for (const auto& [at, given] : answers) http->on("POST", at, given);
    }
    // The learner's record as the server answers it, with the head image's address when given.
    static StubAnswer record(const char* logo, double after = 0) {
        Value data = Value::object({{"UserId", 1001}, {"RealName", "李学员"}, {"Account", "learner"}});
        // Without an address the member is left out of the record altogether and not sent empty.
        if (logo) data.set("UserLogo", Value(logo));
        return StubAnswer::envelope(data).after(after);
    }
    // The answers to the record's requests, in turn.
    void recordsInTurn(std::vector<StubAnswer> turns) {
        // The steady answer for the record must go first, since it would match before the
        // sequence. Setting the upload's answer to itself is just a way to rebuild the rules
        // without it. The upload's answer must already be set, because at throws for a missing
        // key.
        answers.erase(path("getuserinfo"));
        answer(kUploadPath, answers.at(kUploadPath));
        http->onSequence("POST", path("getuserinfo"), std::move(turns));
    }
    // What the screen presented: over the whole stack, so by the navigation controller.
    std::shared_ptr<pf::ui::ViewController> presented() const { return nav ? nav->presentedViewController() : nullptr; }
    std::shared_ptr<PersonalInfoViewController> openScreen(bool withOpener = true) {
        screen = pf::fw::makeBoard<PersonalInfoViewController>();
        // The screen starts with an old name that differs from the one the server gives, so a
        // label with the new name proves that the answer was used.
        screen->setUserInfo(pf::fw::fromJson<CUser>(Value::object({{"UserId", 1001}, {"RealName", "旧名"}, {"Account", "learner"}})));
        if (withOpener) screen->setMyDelegate(opener);
        open(screen);
        pass(0.5);
        return screen;
    }
    // The sheet's button, then the picker it presented, if any.
    std::shared_ptr<pf::ui::ImagePickerController> choose(const std::string& button) {
        // Selects the head image row through the table's delegate method, which brings up the
        // sheet. The button is pressed by its text, and the pass leaves time for the picker to be
        // presented. The result is null when nothing or something other than a picker is
        // presented, as when an alert comes up instead.
        screen->tableView_willSelectRowAtIndexPath(screen->tableView.get(), {0, 0});
        auto sheet = pf::ui::AlertCenter::shared().top();
        EXPECT_TRUE(sheet);
        if (!sheet) return nullptr;
        EXPECT_EQ(sheet->alertTitle(), "请选择需要的操作");
        pf::ui::AlertCenter::shared().pressButton(button);
        pass(0.5);
        return std::dynamic_pointer_cast<pf::ui::ImagePickerController>(presented());
    }
    // A plain square; different colours give files with different bytes, which is how a replaced
    // picture is recognised.
    static std::shared_ptr<pf::ui::Image> picture(unsigned colour) {
        return pf::ui::Image::solid(pf::ui::Color::hex(colour), {40, 40});
    }
    // Reads the file as raw bytes. A missing file gives an empty string and no error.
    static std::string headFile() {
        std::ifstream in(ApiRoutine::headImagePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Joins the first visible text of each row with commas, with a question mark for a row without
    // text. The table's delegate methods are called directly with a null table, so rows outside
    // the window are covered too.
    std::string rowTitles(int section) {
        std::string out;
        for (int row = 0; row < screen->tableView_numberOfRowsInSection(nullptr, section); ++row) {
            auto texts = pf::ui::visibleTexts(*screen->tableView_cellForRowAtIndexPath(nullptr, {section, row}));
            out += (row ? "," : "") + (texts.empty() ? std::string("?") : texts.front());
        }
        return out;
    }
    // No alert gives "(none)", while an alert without a message gives an empty string, so the two
    // can be told apart.
    std::string alertMessage() const {
        auto shown = pf::ui::AlertCenter::shared().top();
        return shown ? shown->alertMessage().value_or("") : "(none)";
    }

    std::shared_ptr<BaseViewController> opener;
    std::shared_ptr<PersonalInfoViewController> screen;
    std::map<std::string, StubAnswer> answers;
};

TEST_F(PersonalInfoScreen, SectionsFollowTheFieldKindsAndTheNameKindIsLeftOut) {
    openScreen();
    EXPECT_TRUE(shows("个人信息"));
    // The head image and the name with the account take sections 0 and 1, followed by one section
    // for typed items and one for choice items.
    ASSERT_EQ(screen->numberOfSectionsInTableView(nullptr), 4);
    EXPECT_EQ(rowTitles(1), "名字,帐号");
    EXPECT_EQ(rowTitles(2), "手机");
    EXPECT_EQ(rowTitles(3), "政治面貌");
    EXPECT_EQ(screen->userName->text(), "李学员");
    answerFields({{22, "学历", 3, "本科"}}, true);
    // Appearing again makes the screen repeat its requests, which is how the changed answer
    // reaches it without a new screen.
    screen->handleScreenSignal(pf::fw::ScreenSignal::WillAppear);
    pass();
    EXPECT_EQ(screen->numberOfSectionsInTableView(nullptr), 4);
    // With a choice item only, the typed section stays in place with no rows, so the choice items
    // keep section 3. Both sections go only when there are no fields at all, which leaves 2.
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(nullptr, 2), 0);
    answerFields({}, true);
    screen->handleScreenSignal(pf::fw::ScreenSignal::WillAppear);
    pass();
    EXPECT_EQ(screen->numberOfSectionsInTableView(nullptr), 2);
}

TEST_F(PersonalInfoScreen, EditOpensTheFormOnlyWhenTheServerAllowsEditing) {
    answerFields({{1, "手机", 1, "1"}}, false);
    openScreen();
    EXPECT_FALSE(shows("编辑"));
    // There is no button to tap, so the handler is called directly. It must refuse by itself and
    // leave the screen on top.
    screen->defaultMsgCenter(0);
    EXPECT_EQ(top(), screen);
    answerFields({{1, "手机", 1, "1"}}, true);
    screen->handleScreenSignal(pf::fw::ScreenSignal::WillAppear);
    pass();
    ASSERT_TRUE(shows("编辑"));
    pf::ui::tap(*pf::ui::findViewsByText(*window, "编辑").front());
    pass();
    auto form = std::dynamic_pointer_cast<PersonalInfoEditViewController>(top());
    ASSERT_TRUE(form);
    // The form works on the edit record the screen has already loaded and does not ask for one of
    // its own.
    EXPECT_EQ(form->entity, screen->userInfoEditModel->editEntity);
}

TEST_F(PersonalInfoScreen, AnAlbumPictureIsWrittenUploadedAndShownAndBothRequestsGoAgain) {
    answer(kUploadPath, StubAnswer::envelope(Value::object({{"Status", 0}, {"UserLogo", "http://server/headimage/1.jpg"}})));
    openScreen();
    // Set after the screen has opened, so that the first answer goes to the request made when the
    // picker closes and the second to the one made after the upload.
    recordsInTurn({record(nullptr), record("http://server/headimage/1.jpg")});
    // Both counts are taken after opening, so only requests made after the picture was chosen can
    // raise them.
    const auto editRequests = http->count(path("getuserinfos"));
    const auto userRequests = http->count(path("getuserinfo"));
    auto picker = choose("从手机相册选择");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType, pf::ui::ImagePickerSourceType::PhotoLibrary);
    EXPECT_TRUE(picker->allowsEditing);
    picker->finishPicking(picture(0xFF0000));
    pass(1);
    EXPECT_FALSE(presented());
    // A JPEG file starts with these three bytes, so the picture was encoded and not stored as raw
    // pixels.
    EXPECT_EQ(headFile().substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(http->last(kUploadPath).part("image")->bytes, headFile());
    // The picture came from the album, so it must not be saved there a second time.
    EXPECT_TRUE(pf::ui::PhotoAlbum::shared().saved().empty());
    EXPECT_EQ(screen->headLogo->address(), "http://server/headimage/1.jpg");
    EXPECT_GT(http->count(path("getuserinfos")), editRequests);
    EXPECT_GT(http->count(path("getuserinfo")), userRequests);
    // A second picture of the same account replaces the file.
    const std::string first = headFile();
    picker = choose("从手机相册选择");
    ASSERT_TRUE(picker);
    picker->finishPicking(picture(0x00FF00));
    pass(1);
    EXPECT_NE(headFile(), first);
    // Each name with the prefix adds one, as true counts as 1. One file after two pictures means
    // that the second overwrote the first under the same name.
    int headFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pf::AppPaths::documents()))
        headFiles += entry.path().filename().string().starts_with("imageName_");
    EXPECT_EQ(headFiles, 1);
}

// The screen asks for the record again when the picker closes, at the time the picture is uploaded.
// A record read by the server before the upload may answer after it: the new head image stays,
// whether the record asked for again after the upload answers or fails, also when the list is
// drawn again from the record.
TEST_F(PersonalInfoScreen, ARecordAskedBeforeTheUploadEndedDoesNotBringTheOldHeadImageBack) {
    for (bool askedAgainAnswers : {true, false}) {
        SCOPED_TRACE(askedAgainAnswers ? "asked again, answered" : "asked again, failed");
        // The upload ends after 0.1 seconds. The record asked for when the picker closed takes 0.3
        // and brings the old address, so it arrives last. The address set by the upload must
        // outlive it, whatever becomes of the record requested in between.
        answer(kUploadPath, StubAnswer::envelope(Value::object({{"Status", 0}, {"UserLogo", "http://server/headimage/1.jpg"}})).after(0.1));
        openScreen();
        recordsInTurn({record("http://server/static/user_logo.png", 0.3),
                       askedAgainAnswers ? record("http://server/headimage/1.jpg") : StubAnswer::failure()});
        auto picker = choose("从手机相册选择");
        ASSERT_TRUE(picker);
        picker->finishPicking(picture(0xFF0000));
        pass(1);
        // Drawing the list again fills the head image from the stored record, so an old address
        // kept there would show up now even if the view had been right before.
        screen->tableView->reloadData();
        EXPECT_EQ(screen->headLogo->address(), "http://server/headimage/1.jpg");
        // The navigation controller and the screen are let go so that the second run starts with a
        // new screen and none of the state of the first.
        nav.reset();
        screen.reset();
    }
}

// One combination of permission and hardware, with the part of the alert text it should lead to.
struct CameraCase {
    pf::ui::CameraAuthorizationStatus status;
    bool hasCamera;
    const char* alert;  // nullptr: the picker opens
};

class PersonalInfoCamera : public PersonalInfoScreen, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(PersonalInfoCamera, FollowsThePermissionAndTheCamerasPresence) {
    // Both settings are read when the button is pressed, so they have to be in place before the
    // sheet is used.
    pf::ui::setCameraAuthorizationStatus(GetParam().status);
    pf::Device::current().setCameraAvailable(GetParam().hasCamera);
    answer(kUploadPath, StubAnswer::envelope(Value::object({{"Status", 0}, {"UserLogo", "x"}})));
    openScreen();
    auto picker = choose("拍照");
    if (GetParam().alert) {
        EXPECT_FALSE(picker);
        // Only part of the message is compared, and the whole message is printed when it does not
        // match.
        EXPECT_NE(alertMessage().find(GetParam().alert), std::string::npos) << alertMessage();
        return;
    }
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType, pf::ui::ImagePickerSourceType::Camera);
    picker->finishPicking(picture(0x0000FF));
    pass(1);
    EXPECT_EQ(pf::ui::PhotoAlbum::shared().saved().size(), 1u) << "a camera picture also goes to the album";
    EXPECT_EQ(http->count(kUploadPath), 1u);
}

// The refused permissions are paired with a camera that is present, so their alert can come only
// from the permission. The missing camera is paired with a permission not asked for yet, which by
// itself would let the picker open.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersonalInfoCamera,
    ::testing::Values(CameraCase{pf::ui::CameraAuthorizationStatus::Restricted, true, "访问您的相机"},
                      CameraCase{pf::ui::CameraAuthorizationStatus::Denied, true, "访问您的相机"},
                      CameraCase{pf::ui::CameraAuthorizationStatus::NotDetermined, false, "该设备不支持摄像机"},
                      CameraCase{pf::ui::CameraAuthorizationStatus::NotDetermined, true, nullptr},
                      CameraCase{pf::ui::CameraAuthorizationStatus::Authorized, true, nullptr}));

TEST_F(PersonalInfoScreen, NoEditedImageOrNoOpenerUploadsNothing) {
    openScreen();
    auto picker = choose("从手机相册选择");
    ASSERT_TRUE(picker);
    // The second argument is the edited image. Only that one is used, so with null in its place
    // the original picture is neither written nor uploaded, and the picker still closes.
    picker->finishPicking(picture(0xFF0000), nullptr);
    pass(1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(http->count(kUploadPath), 0u);
    EXPECT_FALSE(std::filesystem::exists(ApiRoutine::headImagePath()));
    // From here the screen has no opener left. The picker still opens and closes, but even an
    // edited image is not uploaded.
    opener.reset();
    picker = choose("从手机相册选择");
    ASSERT_TRUE(picker);
    picker->finishPicking(picture(0xFF0000));
    pass(1);
    EXPECT_EQ(http->count(kUploadPath), 0u);
}

// An answer of the upload and what the learner gets from it: either an alert or a tip, and whether
// the head image changes.
struct AnswerCase {
    StubAnswer answer;
    const char* alert;  // the alert's message, or nullptr
    const char* tip;    // the tip, or nullptr
    bool newImage;
};

class PersonalInfoUploadAnswers : public PersonalInfoScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PersonalInfoUploadAnswers, EachStatusAndAFailureTellTheLearner) {
    answer(kUploadPath, GetParam().answer);
    openScreen();
    // The second record names the new image in every case. It is asked for only after a stored
    // upload, so a refused one that asked again would wrongly show it and fail the last check.
    recordsInTurn({record(nullptr), record("new")});  // after a stored upload the record names it
    auto picker = choose("从手机相册选择");
    ASSERT_TRUE(picker);
    picker->finishPicking(picture(0xFF0000));
    pass(1);
    if (GetParam().alert) {
        EXPECT_EQ(alertMessage(), GetParam().alert);
    }
    if (GetParam().tip) {
        EXPECT_FALSE(pf::ui::findViewsByText(*window, GetParam().tip, pf::ui::Visibility::Any).empty());
    }
    // Both sides are plain yes or no, so the cases with false require any address other than the
    // new one, including none.
    EXPECT_EQ(screen->headLogo->address() == std::optional<std::string>("new"), GetParam().newImage);
}

// The new address and the server's message are present for every status. The refused cases thus
// show that the address is ignored unless the status is 0, and that the message is used only where
// the screen has no text of its own.
Value status(std::int64_t value) { return Value::object({{"Status", value}, {"UserLogo", "new"}, {"Message", "服务器说不行"}}); }

// Statuses 1, 2 and 3 have fixed texts in the app. 7 is not among them and falls through to the
// server's message. A failed request has no status at all and gives a tip instead of an alert.
INSTANTIATE_TEST_SUITE_P(Cases, PersonalInfoUploadAnswers,
                         ::testing::Values(AnswerCase{StubAnswer::envelope(status(0)), nullptr, "头像上传成功", true},
                                           AnswerCase{StubAnswer::envelope(status(1)), "未选择文件", nullptr, false},
                                           AnswerCase{StubAnswer::envelope(status(2)), "文件为空", nullptr, false},
                                           AnswerCase{StubAnswer::envelope(status(3)), "文件格式不符合要求", nullptr, false},
                                           AnswerCase{StubAnswer::envelope(status(7)), "服务器说不行", nullptr, false},
                                           AnswerCase{StubAnswer::failure(), nullptr, "修改用户头像失败", false}));

}  // namespace
