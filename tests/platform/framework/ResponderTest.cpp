// Handlers registered as members of the responder's class: typed reports from the engine, calls by
// the handler's name, and a message of another class under that name.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "tests/platform/framework/EngineFixture.h"

namespace tc::test {
namespace {

class MemberResponder : public pf::fw::Responder {
public:
    MemberResponder() { registerHandler(&MemberResponder::onProbeRoutine); }
    void onProbeRoutine(ProbeRoutine& routine) { heard.push_back("probe:" + stateText(routine)); }
    void handleMessage(pf::fw::Message& m) override { heard.push_back("handleMessage:" + m.className()); }
    Events heard;
};

TEST_F(EngineTest, MemberHandlerHearsItsRoutineClassByName) {
    auto responder = std::make_shared<MemberResponder>();
    EXPECT_TRUE(responder->respondsTo("ProbeRoutine:"));

    stub->on("POST", "/probe", pf::net::StubAnswer::text("{}"));
    ASSERT_TRUE(probe(responder)->send());
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(responder->heard, (Events{"probe:sending", "probe:succeeded"}));

    OtherRoutine other;
    ProbeRoutine byName;
    responder->heard.clear();
    EXPECT_TRUE(responder->perform("ProbeRoutine:", byName));
    EXPECT_TRUE(responder->perform("ProbeRoutine:", other));
    EXPECT_EQ(responder->heard, (Events{"probe:created", "handleMessage:OtherRoutine"}));
}

}  // namespace
}  // namespace tc::test
