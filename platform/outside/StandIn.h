#pragma once
// What every stand-in for an outside client shares: a record of the calls in order with their
// arguments, answers handed over on a later turn of the main loop (and dropped when the stand-in
// is reset before then), and scripts read from JSON files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf::outside {

struct OutsideCall {
    std::string operation;
    Value arguments;  // an object, empty for none
};

// A failure as the outside service reports it.
struct OutsideError {
    long code = 0;
    std::string description;
    friend bool operator==(const OutsideError&, const OutsideError&) = default;
};

class StandIn {
public:
    virtual ~StandIn() = default;

    // The stand-in's script (each documents its members). Members left out keep what was set;
    // false, and nothing changed, when the script is malformed.
    virtual bool loadScript(const Value& script) = 0;
    bool loadScriptFile(const std::filesystem::path& file);

    const std::vector<OutsideCall>& calls() const { return calls_; }
    // The operations in call order, for quick comparisons.
    std::vector<std::string> operations() const;
    // The calls of one operation, in order.
    std::vector<OutsideCall> callsTo(const std::string& operation) const;
    void clearCalls() { calls_.clear(); }

    // The JSON value in a script file; nothing when it cannot be read or parsed.
    static std::optional<Value> readScriptFile(const std::filesystem::path& file);

protected:
    void record(std::string operation, Value arguments = Value::object({}));
    // Runs `step` on a later loop turn unless forgetPending() comes first.
    void later(std::function<void()> step);
    // Forgets the record and every answer still on its way.
    void resetStandIn();

    // An error from a script member: {"code": n, "description": "..."}; nothing for null or absent.
    static std::optional<OutsideError> errorFrom(const Value* value);

private:
    std::vector<OutsideCall> calls_;
    unsigned generation_ = 0;
};

}  // namespace pf::outside
