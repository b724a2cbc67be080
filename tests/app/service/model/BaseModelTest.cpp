/*
 * Checks how single-page models share one screen. A model sends its request through a routine,
 * hears each report before the screen does, and keeps the answer's Data on success. Requests are
 * told apart by the name of the answer class, so two models naming the same class look alike to
 * the screen, and a new request cancels an earlier one of that class. Stubbed answers arrive after
 * set delays as the main loop advances. Models and screen write to one global log, whose order is
 * what the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/service/model/MultiPageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "app/service/model/SinglePageModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/framework/TipCenter.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;
using pf::fw::MessageState;
using pf::fw::messageStateName;
using pf::fw::TextRef;
using pf::net::StubAnswer;

// The field is named like the key in the answer, so {"Title": "Algebra"} fills it when the answer
// is decoded.
class SampleCourse : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(SampleCourse, pf::fw::ActiveObject)
public:
    std::optional<std::string> Title;
    PF_FIELDS(Title)
};
PF_DEFINE_CLASS(SampleCourse)

class SampleCourseInfoRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SampleCourseInfoRespone, ResponeActiveObject)
public:
    // An object under "Data" becomes a SampleCourse of its own.
    std::shared_ptr<SampleCourse> Data;
    PF_FIELDS(Data)
};
PF_DEFINE_CLASS(SampleCourseInfoRespone)

class SampleVideoUrlRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SampleVideoUrlRespone, ResponeActiveObject)
public:
    // Here "Data" is plain text, so the two sample answers differ in shape as well as in class.
    std::optional<std::string> Data;
    PF_FIELDS(Data)
};
PF_DEFINE_CLASS(SampleVideoUrlRespone)

std::vector<std::string> gLog;
// Begins as "unset", so that a name cleared by unload can be told from one that was not written at
// all.
TextRef gClassAfterUnload("unset");

// A model of the usual shape: one request operation, the answer's Data kept in a field.
template <class Respone>
class SampleModel : public SinglePageModel {
public:
    SampleModel(const TextRef& cls, std::string path, std::string name)
        : class_(cls), path_(std::move(path)), name_(std::move(name)) {}
    void load() override {
        SinglePageModel::load();
        // The name under which the model's requests travel: firstPage cancels and sends with it,
        // and the screen compares it with each routine's class.
        entityClassLevel1 = class_;
    }
    void unload() override {
        SinglePageModel::unload();
        // Read after the base has unloaded, so the copy shows what that step left in the field.
        gClassAfterUnload = entityClassLevel1;
    }
    void firstPage() override {
        // Cancels by class, not by object, so another model's request of the same class goes too.
        // It must come before the send, or the new request would be cancelled with the old one.
        ApiRoutine::cancel_ByClassName(entityClassLevel1);
        auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
        routine->request->addParam(Value("12"), "courseId");
        routine->send_url(path_, entityClassLevel1);
    }
    void onApiRoutine(ApiRoutine& routine) override {
        // A report from another routine is dropped before it can reach the log or the data.
        if (!isOwnRoutine(routine)) return;
        gLog.push_back(name_ + ":" + std::string(messageStateName(routine.state())));
        heard.push_back(routine.state());
        // Grows together with heard, so codes[i] belongs to the report in heard[i].
        codes.push_back(routine.errorMsgCode);
        // Data changes on success alone, and then just if the answer decoded to this model's
        // class. A cancelled or failed request leaves it as it was.
        if (routine.state() == MessageState::Succeeded)
            if (auto answer = std::dynamic_pointer_cast<Respone>(routine.respone)) data = answer->Data;
    }
    void saveCache() override { gLog.push_back(name_ + ":save"); }

    std::vector<MessageState> heard;
    std::vector<int> codes;
    // Takes its type from the answer class, a shared SampleCourse or an optional text, and starts
    // empty in both cases.
    decltype(Respone::Data) data{};

private:
    TextRef class_;
    std::string path_;
    std::string name_;
};

const TextRef kCourseInfoClass("SampleCourseInfoRespone");
const TextRef kVideoUrlClass("SampleVideoUrlRespone");

class CourseInfoModel : public SampleModel<SampleCourseInfoRespone> {
public:
    CourseInfoModel() : SampleModel(kCourseInfoClass, "v1/37/12/sample/courseinfo", "info") {}
};

class VideoUrlModel : public SampleModel<SampleVideoUrlRespone> {
public:
    VideoUrlModel() : SampleModel(kVideoUrlClass, "v1/37/12/video/getvideourl", "video") {}
};

// A screen with several single-page models: it tells answers apart by answer class name.
class Screen : public pf::fw::Responder {
public:
    Screen() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            // Gathers the index of every model with the routine's class name: "0" for the first
            // alone, "01" if both match. The loop does not stop at a match, so a name shared by
            // two models becomes visible.
            std::string owners;
            for (std::size_t i = 0; i < models.size(); ++i)
                if (routine.resClassName == models[i]->entityClassLevel1) owners += std::to_string(i);
            gLog.push_back("screen:" + std::string(messageStateName(m.state())) + " for " + owners);
        });
    }
    // The position in this list is the number in the log. The list also keeps the models alive.
    std::vector<std::shared_ptr<BaseModel>> models;
};

class BaseModelTest : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        SampleCourseInfoRespone::staticClass();
        SampleVideoUrlRespone::staticClass();
        // The log is global and would otherwise still hold the lines of the test before.
        gLog.clear();
        // The course answer takes 1 second and the video answer 0.5, so of two requests sent in
        // that order the second is answered first.
        stub->on("POST", "/v1/37/12/sample/courseinfo",
                 StubAnswer::json(Value::object({{"Code", 0}, {"Data", Value::object({{"Title", "Algebra"}})}}))
                     .after(1));
        stub->on("POST", "/v1/37/12/video/getvideourl",
                 StubAnswer::json(Value::object({{"Code", 0}, {"Data", "http://v/1.mp4"}})).after(0.5));
    }
    template <class T>
    std::shared_ptr<T> makeModel() {
        auto model = pf::fw::Model::modelWithObserver<T>(screen);
        screen->models.push_back(model);
        return model;
    }
    // Three seconds of loop time outlast the longest stub delay, even when a second request starts
    // a little later.
    static void settle() { pf::RunLoop::main().advance(3); }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

TEST_F(BaseModelTest, TwoModelsOfDifferentAnswerClassesAreToldApartByClassName) {
    auto info = makeModel<CourseInfoModel>();
    auto video = makeModel<VideoUrlModel>();
    info->firstPage();
    video->firstPage();
    settle();
    // In each pair the model comes before the screen, and the save follows once the screen has
    // heard a success. The video answer arrives first although it was asked for last.
    EXPECT_EQ(gLog, (std::vector<std::string>{"info:sending", "screen:sending for 0", "video:sending",
                                              "screen:sending for 1", "video:succeeded", "screen:succeeded for 1",
                                              "video:save", "info:succeeded", "screen:succeeded for 0",
                                              "info:save"}));
    ASSERT_TRUE(info->data);
    EXPECT_EQ(info->data->Title, "Algebra");
    EXPECT_EQ(video->data, "http://v/1.mp4");
}

struct CancelCase {
    const char* name;
    double before;  // loop time between the two requests
    // Empty when the first request is cancelled in the queue: it was not sent, so there is neither
    // a sending nor a cancelled report.
    std::vector<MessageState> firstHeard;
    std::vector<std::string> screenHeard;
};

class BaseModelCancelTest : public BaseModelTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(BaseModelCancelTest, ASecondRequestOfTheSameClassCancelsTheFirst) {
    auto first = makeModel<CourseInfoModel>();
    auto second = makeModel<CourseInfoModel>();
    first->firstPage();
    // Without a turn of the loop in between the first is still queued.
    if (GetParam().before > 0) pf::RunLoop::main().advance(GetParam().before);
    second->firstPage();
    settle();
    EXPECT_EQ(first->heard, GetParam().firstHeard);
    EXPECT_FALSE(first->data);
    // The second model hears nothing of the first one's cancellation, although both use the same
    // class.
    EXPECT_EQ(second->heard, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeeded}));
    ASSERT_TRUE(second->data);
    std::vector<std::string> screenHeard;
    for (const auto& line : gLog)
        if (line.rfind("screen:", 0) == 0) screenHeard.push_back(line);
    EXPECT_EQ(screenHeard, GetParam().screenHeard);
    // A request cancelled in the queue does not reach the server, so one arrives instead of two.
    EXPECT_EQ(stub->count("/v1/37/12/sample/courseinfo"), GetParam().firstHeard.empty() ? 1u : 2u);
}

// After 0.02 seconds the first request has left, but its answer needs 1 second, so it is cancelled
// on its way. With 0 the loop does not turn and the request is still queued.
INSTANTIATE_TEST_SUITE_P(
    Moments, BaseModelCancelTest,
    ::testing::Values(
        // Both models name the same class, so the screen cannot tell their reports apart.
        CancelCase{"WhileSending", 0.02, {MessageState::Sending, MessageState::Cancelled},
                   {"screen:sending for 01", "screen:cancelled for 01", "screen:sending for 01",
                    "screen:succeeded for 01"}},
        CancelCase{"WhileQueued", 0, {}, {"screen:sending for 01", "screen:succeeded for 01"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseModelTest, ACancelledRequestCarriesItsCode) {
    auto first = makeModel<CourseInfoModel>();
    auto second = makeModel<CourseInfoModel>();
    first->firstPage();
    pf::RunLoop::main().advance(0.02);
    second->firstPage();
    settle();
    // Sending and Cancelled give two codes. The size is checked first because the next line reads
    // index 1.
    ASSERT_EQ(first->codes.size(), 2u);
    EXPECT_EQ(first->codes[1], ApiRoutine::kCancelledCode);
}

TEST_F(BaseModelTest, ReleasingAModelCancelsItsRequestAndClearsItsClass) {
    auto info = makeModel<CourseInfoModel>();
    info->firstPage();
    pf::RunLoop::main().advance(0.02);
    // The screen's list holds one reference and info the other. Both must go before the model is
    // destroyed.
    screen->models.clear();
    // Written anew here, so that a value left by an earlier test's model cannot satisfy the check
    // below.
    gClassAfterUnload = TextRef("unset");
    info.reset();
    settle();
    EXPECT_TRUE(gClassAfterUnload.isAbsent());
    // The cancellation is not reported: a model that is gone sends its screen nothing more and
    // saves nothing.
    EXPECT_EQ(gLog, (std::vector<std::string>{"info:sending", "screen:sending for 0"}));
    ASSERT_EQ(stub->requests().size(), 1u);
    // The request had already left, so the stub still lists it, marked as cancelled.
    EXPECT_TRUE(stub->requests()[0].cancelled);
}

TEST_F(BaseModelTest, TheLoadingTipGoesToTheFirstObservingScreen) {
    auto board = pf::fw::makeBoard<pf::fw::Board>();
    auto model = pf::fw::Model::modelWithObserver<MultiPageModel>(board);
    model->showAPIWaiting();
    const auto* tip = pf::fw::TipCenter::shared().currentLoadingTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->host, board->view().get());
    EXPECT_EQ(tip->text, "");
    model->dissmissAPIWaiting();
    EXPECT_FALSE(pf::fw::TipCenter::shared().currentLoadingTip());

    // Without an observer there is no screen to carry the tip, so asking for one shows nothing.
    auto alone = pf::fw::Model::modelWithObserver<MultiPageModel>(nullptr);
    alone->showAPIWaiting();
    EXPECT_FALSE(pf::fw::TipCenter::shared().currentLoadingTip());
}

}  // namespace
