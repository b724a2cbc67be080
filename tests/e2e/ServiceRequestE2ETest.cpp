// End to end: both request families against the devserver over libcurl, decoded into entities.
#include <gtest/gtest.h>

#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// A row type for the paged request. The members listed in PF_FIELDS carry the same names as the
// fields of the answer, so renaming one would break the decoding.
class SampleCourse : public PrjDataEntity {
    PF_ACTIVE_OBJECT(SampleCourse, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    PF_FIELDS(CourseId, CourseTitle)
};
PF_DEFINE_CLASS(SampleCourse)

class SampleCourseRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SampleCourseRespone, ResponeActiveObject)
public:
    // The single-page answer holds one course object directly, whereas the paged request gets its
    // rows through a separate envelope class.
    std::shared_ptr<SampleCourse> Data;
    PF_FIELDS(Data)
};
PF_DEFINE_CLASS(SampleCourseRespone)

class ServiceRequestFinals : public pf::fw::Responder {
public:
    // Keeps the final state of a request and ignores the earlier ones, so a filled value means the
    // request is over. The handler name decides which request family is heard.
    explicit ServiceRequestFinals(const std::string& handler) {
        registerHandler(handler, [this](pf::fw::Message& m) {
            if (m.isFinished()) last = m.state();
        });
    }
    std::optional<pf::fw::MessageState> last;
};

class ServiceRequestE2E : public tc::test::LoopbackWorld {
protected:
    // Touching the class here makes it exist before the single-page test asks for it by its text
    // name alone.
    void SetUp() override {
        SampleCourseRespone::staticClass();
        LoopbackWorld::SetUp();
    }
};

TEST_F(ServiceRequestE2E, ProjectRequestDecodesAPageOfCourses) {
    auto finals = std::make_shared<ServiceRequestFinals>("PrjApiRoutine:");
    auto routine = pf::fw::Message::routineWithResponder<PrjApiRoutine>(finals);
    // The base ends in a slash and the path below starts with one, yet the server is expected to
    // see a single slash. The single-page routine further down has neither, and its join has to
    // supply the slash.
    routine->setBaseUrl(server.baseUrl() + "/");
    // The first class describes the envelope and the second the rows inside it, which is why the
    // results can be cast to SampleCourse.
    routine->resClass1 = &PrjDataLevel1::staticClass();
    routine->resClass2 = &SampleCourse::staticClass();
    routine->addParam_key("pageIndex", 1);
    routine->addParam_key("pageSize", 2);
    routine->getData_url("/v1/37/sample/courselist", 1);
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return finals->last.has_value(); }, 20));
    EXPECT_EQ(finals->last, pf::fw::MessageState::Succeeded) << routine->errorCode();
    ASSERT_EQ(routine->resArray.size(), 2u);
    // The rows are held under a general type, so the cast also checks that the decoder built the
    // class it was told to build.
    auto second = std::dynamic_pointer_cast<SampleCourse>(routine->resArray[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->CourseId, 102);
    EXPECT_EQ(second->CourseTitle, "客户沟通技巧");
    auto received = server.receivedAt("/v1/37/sample/courselist");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].formValue("pageSize"), "2");
    // rfind with position 0 is a prefix test: it gives 0 only when the header starts with this
    // text. A missing header becomes an empty string and fails.
    EXPECT_EQ(received[0].header("User-Agent").value_or("").rfind("corvane_", 0), 0u);
}

TEST_F(ServiceRequestE2E, SinglePageRequestDecodesItsEnvelopeAndRefusesAnUnknownCourse) {
    // This request is told its answer class by name, where the paged one is handed the class
    // object.
    const pf::fw::TextRef className("SampleCourseRespone");
    auto finals = std::make_shared<ServiceRequestFinals>("ApiRoutine:");
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(finals);
    routine->httpBaseUrl = server.baseUrl();
    routine->request->addParam("tok", "accessToken");
    routine->send_url("v1/37/103/sample/courseinfo", className);
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return finals->last.has_value(); }, 20));
    EXPECT_EQ(finals->last, pf::fw::MessageState::Succeeded) << routine->errorMsgCode;
    auto answer = std::dynamic_pointer_cast<SampleCourseRespone>(routine->respone);
    ASSERT_TRUE(answer && answer->Data);
    EXPECT_EQ(answer->Data->CourseTitle, "办公软件进阶");

    // Both requests report to the same responder, so the first one's success has to be cleared or
    // the second wait would end before any answer.
    finals->last.reset();
    auto missing = pf::fw::Message::routineWithResponder<ApiRoutine>(finals);
    missing->httpBaseUrl = server.baseUrl();
    missing->send_url("v1/37/999/sample/courseinfo", className);
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return finals->last.has_value(); }, 20));
    // The refusal ends the request as Failed, and the code and the words for the user can then be
    // read from the routine itself.
    EXPECT_EQ(finals->last, pf::fw::MessageState::Failed);
    EXPECT_EQ(missing->errorMsgCode, 2);
    EXPECT_EQ(missing->errorMessage, "课程不存在");
}

}  // namespace
