/*
 * Sends messages to a stub client on a loop moved by hand and checks the exact order of what
 * follows. A message is queued by send(), starts at a later turn of the loop, runs its own handler
 * for a new state and then reports to its responder. kOutcomes covers the end states and kByName
 * the cancelling by class and tag; the single tests cover refused sends, sending again, the
 * responder's lifetime and the request that goes out. Most set the stub's answer first, since it
 * is needed as soon as the loop turns.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/EngineFixture.h"

namespace tc::test {
namespace {

using pf::fw::MessageState;
using pf::net::StubAnswer;

// One run from send() to a final check: what the stub answers, what the routine does inside its
// handlers, how the clock moves, and the full list of events at the end.
struct OutcomeCase {
    const char* name;
    StubAnswer answer;
    std::function<void(ProbeRoutine&)> behaviour;
    // Seconds, applied one after the other, so {0.01, 9.99} stops at 10.00.
    std::vector<double> advances;
    Events expected;
    MessageState finalState;
};

// Leaves a code without calling fail(). A code other than 0 after the succeeded handler turns the
// result into a failure at once: the responder hears failed:-981 and no success, and the routine's
// failed handler is skipped.
void leaveCode(ProbeRoutine& m) {
    if (m.state() == MessageState::Succeeded) m.setErrorCode(-981);
}
// The code stays 0, so the failure waits for the next tick, which does run the failed handler. The
// state check matters because the behaviour runs in that handler too and would otherwise ask
// again.
void askToFail(ProbeRoutine& m) {
    if (m.state() == MessageState::Succeeded) m.fail();
}

// The first step of 0.01 gets the message going. With a silent stub, 0.01 + 9.99 = 10.00 is still
// sending, while 0.01 + 10 = 10.01 has failed with -2. A failed transport gives -1, but an answer
// with status 500 gives 0, whatever "Code" its body holds. The last two rows are one run seen one
// tick apart: after the first tick the responder has heard neither success nor failure, after the
// second it hears failed:0.
const OutcomeCase kOutcomes[] = {
    {"SendingAfterOneTick", StubAnswer::silence(), nullptr, {0.01},
     {"own:sending", "responder:sending:0"}, MessageState::Sending},
    {"TimeoutAfterTenSeconds", StubAnswer::silence(), nullptr, {0.01, 9.99},
     {"own:sending", "responder:sending:0"}, MessageState::Sending},
    {"TimeoutIsMinusTwo", StubAnswer::silence(), nullptr, {0.01, 10},
     {"own:sending", "responder:sending:0", "own:failed", "responder:failed:-2"}, MessageState::Failed},
    {"TransportErrorIsMinusOne", StubAnswer::failure(), nullptr, {0.01},
     {"own:sending", "responder:sending:0", "own:failed", "responder:failed:-1"}, MessageState::Failed},
    {"Status500IsZero", StubAnswer::text("{\"Code\":1}", 500), nullptr, {0.01},
     {"own:sending", "responder:sending:0", "own:failed", "responder:failed:0"}, MessageState::Failed},
    {"Status200Succeeds", StubAnswer::text("{\"Code\":0}"), nullptr, {0.01},
     {"own:sending", "responder:sending:0", "own:succeeded", "responder:succeeded:0"}, MessageState::Succeeded},
    {"HandlerCodeFailsAtOnceWithoutFailedHandler", StubAnswer::text("{}"), leaveCode, {0.01},
     {"own:sending", "responder:sending:0", "own:succeeded", "responder:failed:-981"}, MessageState::Failed},
    {"FailWithoutCodeWaitsForTheNextTick", StubAnswer::text("{}"), askToFail, {0.01},
     {"own:sending", "responder:sending:0", "own:succeeded"}, MessageState::Succeeded},
    {"FailWithoutCodeThenRunsTheFailedHandler", StubAnswer::text("{}"), askToFail, {0.01, 0.01},
     {"own:sending", "responder:sending:0", "own:succeeded", "own:failed", "responder:failed:0"},
     MessageState::Failed},
};

class EngineOutcome : public EngineTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(EngineOutcome, ReportsInOrderOnTheManualClock) {
    const auto& c = GetParam();
    stub->on("POST", "/probe", c.answer);
    auto responder = std::make_shared<RecordingResponder>(events);
    auto m = probe(responder);
    m->behaviour = c.behaviour;
    ASSERT_TRUE(m->send());
    // send() only queues. Neither the state nor the event list moves until the loop does.
    EXPECT_EQ(m->state(), MessageState::Created) << "queued, not yet sending";
    for (double step : c.advances) pf::RunLoop::main().advance(step);
    EXPECT_EQ(*events, c.expected);
    EXPECT_EQ(m->state(), c.finalState);
    // A message also counts as running between fail() and the tick that acts on it. In
    // FailWithoutCodeWaitsForTheNextTick the state is Succeeded, yet failRequested() keeps it
    // running.
    EXPECT_EQ(m->isRunning(), c.finalState == MessageState::Sending || m->failRequested());
}

// Row names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, EngineOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AMessageSentToAnIdleEngineIsSendingAtTheNextTurnBeforeAnyTick) {
    stub->on("POST", "/probe", StubAnswer::silence());
    auto responder = std::make_shared<RecordingResponder>(events);
    auto m = probe(responder);
    ASSERT_TRUE(m->send());
    // Drains the loop without moving the clock, so the start cannot depend on time passing.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(m->state(), MessageState::Sending);
    EXPECT_EQ(*events, (Events{"own:sending", "responder:sending:0"}));
    EXPECT_EQ(stub->count("/probe"), 1u);
}

TEST_F(EngineTest, TimeoutSetsItsTextAndCancelsTheHttpRequest) {
    stub->on("POST", "/probe", StubAnswer::silence());
    auto m = probe(nullptr);
    m->send();
    // One step covers both the start and the time-out: sending must begin within the first 0.01
    // for ten seconds to have passed by the end.
    pf::RunLoop::main().advance(10.01);
    EXPECT_EQ(m->errorCode(), -2);
    EXPECT_EQ(m->errorText(), "timeout");
    EXPECT_TRUE(stub->last().cancelled);
}

TEST_F(EngineTest, AnAnswerKeepsStatusTextAndJson) {
    stub->on("POST", "/probe", StubAnswer::text("{\"Code\":7}", 500));
    auto m = probe(nullptr);
    m->send();
    pf::RunLoop::main().advance(0.01);
    // Status 500 makes the message fail, but its text and JSON are kept all the same, so a handler
    // can still read them.
    EXPECT_EQ(m->httpStatus(), 500);
    EXPECT_EQ(m->answerText(), "{\"Code\":7}");
    // Stops the test if there is no JSON, since the next line dereferences it.
    ASSERT_TRUE(m->answerJson());
    EXPECT_EQ(m->answerJson()->get("Code")->toInt(), 7);
}

TEST_F(EngineTest, AQueuedOrSendingMessageIsRefused) {
    stub->on("POST", "/probe", StubAnswer::silence());
    auto m = probe(nullptr);
    EXPECT_TRUE(m->send());
    EXPECT_FALSE(m->send()) << "queued";
    pf::RunLoop::main().advance(0.01);
    EXPECT_FALSE(m->send()) << "sending";
    // Three calls of send(), one request: the refused ones left nothing in the queue for later.
    EXPECT_EQ(stub->count("/probe"), 1u);
}

TEST_F(EngineTest, CancelQueuedIsSilentAndCancelSendingIsReported) {
    stub->on("POST", "/probe", StubAnswer::silence());
    auto responder = std::make_shared<RecordingResponder>(events);
    auto queued = probe(responder);
    queued->send();
    queued->cancel();
    // Gives the engine a full second in which it would have sent the message, had it still been
    // queued.
    pf::RunLoop::main().advance(1);
    EXPECT_TRUE(events->empty());
    EXPECT_EQ(stub->count("/probe"), 0u);
    EXPECT_FALSE(queued->isRunning());

    auto sending = probe(responder);
    sending->send();
    pf::RunLoop::main().advance(0.01);
    sending->cancel();
    // Checked without running the loop: cancelling a sending message runs its handler and the
    // report inside cancel().
    EXPECT_EQ(*events, (Events{"own:sending", "responder:sending:0", "own:cancelled", "responder:cancelled:0"}));
    EXPECT_TRUE(stub->last().cancelled);
    // Goes past the ten-second limit, so a time-out left behind by the cancelled request would add
    // events here.
    pf::RunLoop::main().advance(11);
    EXPECT_EQ(events->size(), 4u) << "no time-out after cancel";
}

TEST_F(EngineTest, CancelAfterTheFinalStateLeavesItAlone) {
    stub->on("POST", "/probe", StubAnswer::text("{}"));
    auto responder = std::make_shared<RecordingResponder>(events);
    auto m = probe(responder);
    m->send();
    pf::RunLoop::main().advance(0.01);
    m->cancel();
    EXPECT_EQ(m->state(), MessageState::Succeeded);
    EXPECT_EQ(events->back(), "responder:succeeded:0");
}

TEST_F(EngineTest, CancelledHandlerLeavingACodeIsReportedAsFailed) {
    stub->on("POST", "/probe", StubAnswer::silence());
    auto responder = std::make_shared<RecordingResponder>(events);
    auto m = probe(responder);
    // The same rule as for success: a code left by the routine's own handler changes what the
    // responder hears, here from cancelled to failed.
    m->behaviour = [](ProbeRoutine& r) {
        if (r.state() == MessageState::Cancelled) r.setErrorCode(-985);
    };
    m->send();
    pf::RunLoop::main().advance(0.01);
    m->cancel();
    EXPECT_EQ(events->back(), "responder:failed:-985");
    EXPECT_EQ(m->state(), MessageState::Failed);
}

TEST_F(EngineTest, AfterAFinalStateItCanBeSentAgainWithItsRequest) {
    stub->onSequence("POST", "/probe", {StubAnswer::failure(), StubAnswer::text("{}")});
    auto m = probe(nullptr);
    // Set once, before the first send. The handlers rewrite the address, method and body kind but
    // not the parameters, so the second request must carry it as well.
    m->request().setParameter("pageIndex", 0);
    m->send();
    pf::RunLoop::main().advance(0.01);
    ASSERT_EQ(m->state(), MessageState::Failed);
    EXPECT_FALSE(m->isRunning());
    ASSERT_TRUE(m->send());
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(m->state(), MessageState::Succeeded);
    // The first run ended with -1, so a 0 here means the old code did not stay.
    EXPECT_EQ(m->errorCode(), 0) << "reset when sending again";
    EXPECT_EQ(stub->last().formValue("pageIndex"), "0");
    EXPECT_EQ(stub->count("/probe"), 2u);
}

TEST_F(EngineTest, AResponderResendingFromItsFailedReportStartsAtTheNextTurn) {
    stub->onSequence("POST", "/probe", {StubAnswer::text("", 404), StubAnswer::text("{}")});
    auto responder = std::make_shared<pf::fw::Responder>();
    auto m = probe(responder);
    std::vector<MessageState> heard;
    // Sends again from within the failed report. The message must already be free to be queued at
    // that point, and its state must stay Failed until the loop turns, so the rest of the report
    // still sees the failure.
    responder->registerHandler("ProbeRoutine:", [&heard](pf::fw::Message& msg) {
        heard.push_back(msg.state());
        if (msg.state() == MessageState::Failed) {
            EXPECT_TRUE(msg.send());
            EXPECT_EQ(msg.state(), MessageState::Failed) << "queued, not yet sending";
        }
    });
    m->send();
    pf::RunLoop::main().runUntilIdle();
    // The 404 gives the first two states and the second answer of the sequence gives the other
    // two. runUntilIdle covers both runs, as sending again waits for a turn and not for a tick.
    EXPECT_EQ(heard, (std::vector<MessageState>{MessageState::Sending, MessageState::Failed, MessageState::Sending,
                                                MessageState::Succeeded}))
        << "the clock never moved";
    EXPECT_EQ(stub->count("/probe"), 2u) << stub->describe();
}

TEST_F(EngineTest, AResponderWithoutTheNamedHandlerGetsHandleMessage) {
    stub->on("POST", "/probe", StubAnswer::text("{}"));
    auto screen = std::make_shared<RecordingResponder>(events, "screen");
    // Takes away the one handler that fits this class, which leaves handleMessage as the only way
    // to hear the message.
    screen->unregisterHandler("ProbeRoutine:");
    auto m = probe(screen);
    m->send();
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(*events, (Events{"own:sending", "screen:handleMessage:sending", "own:succeeded",
                               "screen:handleMessage:succeeded"}));
}

TEST_F(EngineTest, TheHandlerIsNamedAfterTheExactClass) {
    stub->on("POST", "/probe", StubAnswer::text("{}"));
    auto responder = std::make_shared<RecordingResponder>(events);
    // Only "ChildProbeRoutine:" is left. Had the report been looked up under the base class, it
    // would have ended in handleMessage and read "responder:handleMessage:succeeded".
    responder->unregisterHandler("ProbeRoutine:");
    auto m = pf::fw::Message::routineWithResponder<ChildProbeRoutine>(responder);
    // Made without probe(), so the shared list has to be set by hand.
    m->events = events;
    m->send();
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(events->back(), "responder:succeeded:0");
}

TEST_F(EngineTest, TheResponderIsNotKeptAlive) {
    stub->on("POST", "/probe", StubAnswer::text("{}"));
    auto responder = std::make_shared<RecordingResponder>(events);
    std::weak_ptr<RecordingResponder> weak = responder;
    auto m = probe(responder);
    m->send();
    responder.reset();
    // Neither the message nor the queue may hold the responder, even while the message waits to be
    // sent.
    EXPECT_TRUE(weak.expired());
    pf::RunLoop::main().advance(0.01);
    // The routine still runs its own handlers to the end; only the "responder:" lines are missing.
    EXPECT_EQ(*events, (Events{"own:sending", "own:succeeded"}));
}

TEST_F(EngineTest, SendChildClassNameDoesNothingWhileRunning) {
    stub->on("POST", "/probe", StubAnswer::silence());
    auto m = probe(nullptr);
    pf::fw::TextRef first("A"), second("B");
    m->send_ChildClassName(first);
    m->send_ChildClassName(second);
    // The loop has not turned, so the message is merely queued, and that is enough for the second
    // call to change neither the tag nor the queue.
    EXPECT_TRUE(m->childClassName().same(first));
    EXPECT_EQ(pf::fw::MessageEngine::shared().queuedCount(), 1u);
}

// cancel_ByClassName: the receiving class or a subclass, and the tag matched by object only.
enum class Tag { None, Same, EqualText };

struct ByNameCase {
    const char* name;
    Tag messageTag;
    Tag argument;
    bool child;  // the message is a ChildProbeRoutine
    bool onOtherClass;  // called on OtherRoutine instead of ProbeRoutine
    bool cancelled;
};

// A missing tag on either side matches: NoArgument cancels a tagged message, and MessageWithoutTag
// is cancelled although an argument is given. When both are present they must be one object, so
// equal text is not enough. The class is tested as well: UnrelatedClass passes the very same tag
// and cancels nothing.
const ByNameCase kByName[] = {
    {"SameObject", Tag::Same, Tag::Same, false, false, true},
    {"EqualTextInAnotherObject", Tag::Same, Tag::EqualText, false, false, false},
    {"NoArgument", Tag::Same, Tag::None, false, false, true},
    {"MessageWithoutTag", Tag::None, Tag::EqualText, false, false, true},
    {"Subclass", Tag::Same, Tag::Same, true, false, true},
    {"UnrelatedClass", Tag::Same, Tag::Same, false, true, false},
};

class CancelByClassName : public EngineTest, public ::testing::WithParamInterface<ByNameCase> {};

TEST_P(CancelByClassName, MatchesOnlyTheSameTagObject) {
    const auto& c = GetParam();
    stub->on("POST", "/probe", StubAnswer::silence());
    const pf::fw::TextRef tag("GetVideoUrlRespone");
    auto responder = std::make_shared<RecordingResponder>(events);
    std::shared_ptr<ProbeRoutine> m = c.child ? pf::fw::Message::routineWithResponder<ChildProbeRoutine>(responder)
                                              : probe(responder);
    // Needed for the child, which is made without probe().
    m->events = events;
    m->send_ChildClassName(c.messageTag == Tag::Same ? tag : pf::fw::TextRef());
    // Gets the message into sending, where a cancel shows as the Cancelled state; a queued message
    // would be dropped silently.
    pf::RunLoop::main().advance(0.01);
    // EqualText builds a second object from the same characters, so only a comparison of objects
    // can tell it from the tag.
    const pf::fw::TextRef argument = c.argument == Tag::Same        ? tag
                                     : c.argument == Tag::EqualText ? pf::fw::TextRef("GetVideoUrlRespone")
                                                                    : pf::fw::TextRef();
    // The result is false in rows that cancel and in rows that do not, so the effect has to be
    // read from the message.
    EXPECT_FALSE(c.onOtherClass ? OtherRoutine::cancel_ByClassName(argument)
                                : ProbeRoutine::cancel_ByClassName(argument));
    EXPECT_EQ(m->state() == MessageState::Cancelled, c.cancelled);
    EXPECT_EQ(m->isRunning(), !c.cancelled);
}

INSTANTIATE_TEST_SUITE_P(Tags, CancelByClassName, ::testing::ValuesIn(kByName),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CancelByClassNameDropsQueuedMessagesSilently) {
    auto responder = std::make_shared<RecordingResponder>(events);
    auto m = probe(responder);
    m->send();
    // Called without an argument, so the class alone decides.
    ProbeRoutine::cancel_ByClassName();
    pf::RunLoop::main().advance(1);
    EXPECT_TRUE(events->empty());
    EXPECT_EQ(stub->requests().size(), 0u);
}

TEST_F(EngineTest, RequestRecordGoesOutAndSurvivesStorage) {
    stub->on("GET", "/v1/list", StubAnswer::text("{}"));
    auto m = pf::fw::Message::routineWithResponder<OtherRoutine>({});
    auto& r = m->request();
    r.baseUrl = "http://stub.test";
    // The path has no leading slash and brings a query of its own. It must reach the stub as
    // /v1/list, with sort=1 beside the parameters set below.
    r.path = "v1/list?sort=1";
    r.setParameter("pageSize", 20);
    // The "&" and "=" belong to the value. Sent unescaped they would split it into q=a and a
    // separate accessToken=x.
    r.setParameter("q", "a&accessToken=x");
    r.setHeader("X-Test", "1");
    // Header names ignore case, so this replaces the value "1" and does not add a second header.
    r.setHeader("x-test", "2");
    r.answerClass = "PrjDataLevel1";
    m->send();
    pf::RunLoop::main().advance(0.01);
    const auto& sent = stub->last();
    EXPECT_EQ(sent.queryValue("sort"), "1");
    EXPECT_EQ(sent.queryValue("pageSize"), "20");
    EXPECT_EQ(sent.queryValue("q"), "a&accessToken=x") << "a value cannot add a parameter";
    EXPECT_FALSE(sent.queryValue("accessToken"));
    EXPECT_EQ(sent.header("X-Test"), "2");

    // Goes through JSON text and back, so the comparison fails if a field is lost or changes its
    // type on the way.
    auto restored = pf::fw::MessageRequest::fromValue(pf::parseJson(pf::writeJson(r.toValue())).value());
    EXPECT_EQ(restored, r);
}

}  // namespace
}  // namespace tc::test
