/*
 * Checks how a model stands between a message and its observers. The model is the routine's
 * responder and hears a state first, the observers follow in the order they were added, and after
 * a success saveCache runs. Model and observers write to one list, so a single comparison covers
 * the whole order. The fixture's shared pointers keep them alive, and some tests drop one to see
 * what is released or cancelled.
 */
#include "platform/framework/Model.h"

#include <gtest/gtest.h>

#include "tests/platform/framework/EngineFixture.h"

namespace tc::test {
namespace {

using pf::fw::MessageState;
using pf::net::StubAnswer;

class BaseProbeModel : public pf::fw::Model {
public:
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::vector<std::string> loads;
    void load() override {
        // An override calls its base before doing its own work, which gives the base-first order
        // in `loads`.
        pf::fw::Model::load();
        loads.push_back("BaseProbeModel");
    }
};

// Keeps its answer in `rows` and `cached` the way request models do in their own handler.
class ProbeModel : public BaseProbeModel {
public:
    std::shared_ptr<ProbeRoutine> routine;
    std::string rows, cached;

    void load() override {
        BaseProbeModel::load();
        loads.push_back("ProbeModel");
        // The model is its own routine's responder. The routine has to be made here because
        // loadCache() dereferences it.
        routine = pf::fw::Message::routineWithResponder<ProbeRoutine>(asResponder());
        registerHandler("ProbeRoutine:", [this](pf::fw::Message& m) {
            events->push_back("model:" + stateText(m));
            if (m.state() == MessageState::Succeeded) {
                // Must come before saveCache(), which copies `rows` into `cached`.
                rows = m.answerText().value_or("");
                // Saves at once, so the observers already find `cached` filled. The base saves
                // again after they have heard, hence two "model:saveCache" lines for one success.
                saveCache();
            }
        });
    }
    void saveCache() override {
        events->push_back("model:saveCache");
        cached = rows;
    }
    void loadCache() override {
        rows = cached;
        // Only the first observer hears the replay, and with no observer nothing is replayed. No
        // request goes out, yet the routine ends in Succeeded.
        if (auto observer = firstObserver()) replaySucceeded(*routine, *observer);
    }
};

// Writes what it hears, and what the model holds when it hears a success.
class Observer : public pf::fw::Responder {
public:
    Observer(std::string who, std::shared_ptr<Events> events) : who_(std::move(who)), events_(std::move(events)) {
        registerHandler("ProbeRoutine:", [this](pf::fw::Message& m) {
            std::string line = who_ + ":" + stateText(m);
            // Read at the moment of the report, so the line shows whether the model was filled
            // before its observers heard.
            if (m.state() == MessageState::Succeeded && model) line += " rows=" + model->rows + " cached=" + model->cached;
            events_->push_back(line);
        });
    }
    // Not owned. It stays null until SetUp sets it, and the line then leaves out the rows.
    ProbeModel* model = nullptr;

private:
    std::string who_;
    std::shared_ptr<Events> events_;
};

class ModelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        first = std::make_shared<Observer>("first", events);
        second = std::make_shared<Observer>("second", events);
        model = pf::fw::Model::modelWithObserver<ProbeModel>(first);
        // load() has already run inside modelWithObserver. The swap still takes effect, because
        // the handler looks up `events` through the model whenever it runs.
        model->events = events;
        model->routine->events = std::make_shared<Events>();  // own handler runs are not the point here
        model->addObserver(second);
        first->model = second->model = model.get();
    }
    std::shared_ptr<Observer> first, second;
    std::shared_ptr<ProbeModel> model;
};

TEST_F(ModelTest, LoadStepsRunBaseFirstAtCreation) {
    EXPECT_EQ(model->loads, (std::vector<std::string>{"BaseProbeModel", "ProbeModel"}));
    EXPECT_EQ(model->observers().size(), 2u);
}

TEST_F(ModelTest, ReportsGoToTheModelThenObserversInOrderThenSaveCache) {
    stub->on("POST", "/probe", StubAnswer::text("r1"));
    model->routine->send();
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(*events, (Events{"model:sending", "first:sending", "second:sending", "model:succeeded", "model:saveCache",
                               "first:succeeded rows=r1 cached=r1", "second:succeeded rows=r1 cached=r1",
                               "model:saveCache"}));
}

TEST_F(ModelTest, AFailureIsNotFollowedBySaveCache) {
    stub->on("POST", "/probe", StubAnswer::failure());
    model->routine->send();
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(*events, (Events{"model:sending", "first:sending", "second:sending", "model:failed", "first:failed",
                               "second:failed"}));
}

TEST_F(ModelTest, ACancelledMessageReportsNeitherSuccessNorFailure) {
    stub->on("POST", "/probe", StubAnswer::silence());
    model->routine->send();
    pf::RunLoop::main().advance(0.01);
    // Drops the sending lines, so only what the cancel causes is compared.
    events->clear();
    model->routine->cancel();
    pf::RunLoop::main().advance(11);
    EXPECT_EQ(*events, (Events{"model:cancelled", "first:cancelled", "second:cancelled"}));
}

TEST_F(ModelTest, ObserversAreNotKeptAlive) {
    std::weak_ptr<Observer> weakFirst = first;
    // Drops the last shared pointer; the model must hold its observers weakly for this to release
    // the object.
    first.reset();
    EXPECT_TRUE(weakFirst.expired());
    stub->on("POST", "/probe", StubAnswer::text("r"));
    model->routine->send();
    pf::RunLoop::main().advance(0.01);
    EXPECT_EQ(model->observers().size(), 1u);
    for (const auto& e : *events) EXPECT_EQ(e.rfind("first:", 0), std::string::npos) << e;
}

TEST_F(ModelTest, LoadCacheReportsSucceededSynchronouslyWithNothingCached) {
    model->loadCache();
    // Compared without running the loop. Nothing was ever saved, so both values are empty, and the
    // second observer hears nothing.
    EXPECT_EQ(*events, (Events{"first:succeeded rows= cached="}));
    EXPECT_EQ(model->routine->state(), MessageState::Succeeded);
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(ModelTest, ReleasingTheModelCancelsItsUnfinishedMessages) {
    stub->on("POST", "/probe", StubAnswer::silence());
    // A pointer of its own keeps the routine alive, so its state can be read after the model is
    // gone.
    auto routine = model->routine;
    routine->send();
    pf::RunLoop::main().advance(0.01);
    events->clear();
    model.reset();
    EXPECT_EQ(routine->state(), MessageState::Cancelled);
    EXPECT_FALSE(routine->isRunning());
    EXPECT_TRUE(stub->last().cancelled);
    EXPECT_TRUE(events->empty()) << "the model is gone, nobody hears the cancel";
}

TEST_F(ModelTest, UnloadLeavesQueuedMessagesOfOtherResponders) {
    // A model without observers, whose message waits in the same engine queue.
    auto other = pf::fw::Model::modelWithObserver<ProbeModel>(nullptr);
    other->routine->send();
    model->routine->send();
    // The loop has not run, so both messages are still queued and unload() must pick out its own
    // by responder.
    model->unload();
    EXPECT_TRUE(other->routine->isRunning());
    EXPECT_FALSE(model->routine->isRunning());
}

}  // namespace
}  // namespace tc::test
