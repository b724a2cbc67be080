/*
 * Lets engine tests compare one list of strings against an expected order. ProbeRoutine appends an
 * "own:" line from its handlers and RecordingResponder appends lines under its own name; when both
 * hold the same `events` pointer, the list shows who ran first. EngineTest resets the main loop
 * and the shared engine before and after a case and installs a new stub client, and its probe()
 * ties a routine to the fixture's list.
 */
#pragma once
// A stub HTTP client, an empty message queue and a fresh loop for every test of the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageEngine.h"
#include "platform/framework/Responder.h"
#include "platform/net/StubHttpClient.h"

namespace tc::test {

using Events = std::vector<std::string>;

inline std::string stateText(const pf::fw::Message& m) { return std::string(pf::fw::messageStateName(m.state())); }

// A routine that posts to the stub's "/probe" and writes its own handler runs into `events`;
// `behaviour` lets a case act inside a handler.
class ProbeRoutine : public pf::fw::Message {
    PF_MESSAGE(ProbeRoutine, pf::fw::Message)
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::function<void(ProbeRoutine&)> behaviour;

protected:
    void onSending() override { own(); }
    void onSucceeded() override { own(); }
    void onFailed() override { own(); }
    void onCancelled() override { own(); }

private:
    void own() {
        // The request is filled in during the handler run and not before send(), so the engine has
        // to read it after onSending. On a second send these three fields are written again, while
        // parameters set by the test stay.
        request().url = "http://stub.test/probe";
        request().method = "POST";
        request().bodyKind = pf::net::BodyKind::Form;
        events->push_back("own:" + stateText(*this));
        // Runs after the line is written, so a code or failure set here cannot change the state
        // already recorded.
        if (behaviour) behaviour(*this);
    }
};

PF_REGISTER_CLASS(ProbeRoutine)

class ChildProbeRoutine : public ProbeRoutine {
    PF_MESSAGE(ChildProbeRoutine, ProbeRoutine)
};
PF_REGISTER_CLASS(ChildProbeRoutine)

class OtherRoutine : public pf::fw::Message {
    PF_MESSAGE(OtherRoutine, pf::fw::Message)
};
PF_REGISTER_CLASS(OtherRoutine)

// Hears "ProbeRoutine:" and "ChildProbeRoutine:" and writes "<who>:<state>:<code>".
class RecordingResponder : public pf::fw::Responder {
public:
    explicit RecordingResponder(std::shared_ptr<Events> events, std::string who = "responder")
        : events_(std::move(events)), who_(std::move(who)) {
        // One lambda serves both names, so a line does not tell which of them was called.
        auto record = [this](pf::fw::Message& m) {
            events_->push_back(who_ + ":" + stateText(m) + ":" + std::to_string(m.errorCode()));
        };
        registerHandler("ProbeRoutine:", record);
        registerHandler("ChildProbeRoutine:", record);
    }
    void handleMessage(pf::fw::Message& m) override { events_->push_back(who_ + ":handleMessage:" + stateText(m)); }

private:
    std::shared_ptr<Events> events_;
    std::string who_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::fw::MessageEngine::shared().resetForTests();
        stub = std::make_shared<pf::net::StubHttpClient>();
        pf::net::HttpClient::setShared(stub);
    }
    void TearDown() override {
        pf::fw::MessageEngine::shared().resetForTests();
        pf::RunLoop::main().resetForTests();
    }

    std::shared_ptr<ProbeRoutine> probe(const std::shared_ptr<pf::fw::Responder>& responder) {
        auto m = pf::fw::Message::routineWithResponder<ProbeRoutine>(responder);
        // Replaces the routine's private list; without this its "own:" lines would not show up in
        // the fixture's.
        m->events = events;
        return m;
    }

    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<pf::net::StubHttpClient> stub;
};

}  // namespace tc::test
