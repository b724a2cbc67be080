#pragma once
// Shared pieces of the service tests: a temporary bundle with an Info.plist of a chosen
// identifier (and, when given, an "AppConfig.plist"), a responder that records what it hears, and
// the test world (the HTTP stub as the shared client) as the routines' fixture.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/framework/Message.h"
#include "platform/framework/Responder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/world/TestWorld.h"

namespace service_test {

// An XML property list of a value (dictionaries, lists, texts, booleans, integers, reals).
std::string plistText(const pf::Value& value);

class TestBundle {
public:
    explicit TestBundle(const std::string& identifier, const pf::Value& info = pf::Value::object({}));
    ~TestBundle();

    void writeAppConfig(const pf::Value& config) const;
    void writeAppConfigText(const std::string& text) const;
    const std::filesystem::path& folder() const { return dir_.path(); }

private:
    tc::test::TempDir dir_;
};

// What a responder heard of one report.
struct Heard {
    pf::fw::MessageState state;
    int errorCode;
    std::string errorText;
};

// Records every report that reaches the handler of the given name.
class RecordingResponder : public pf::fw::Responder {
public:
    explicit RecordingResponder(const std::string& handlerName);
    std::vector<Heard> heard;
    std::vector<pf::fw::MessageState> states() const;
};

class RoutineFixture : public tc::test::TestWorld {};

}  // namespace service_test
