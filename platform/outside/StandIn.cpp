/*
 * Keeps the call log and delivers delayed answers for the clients derived from it. Derived
 * operations log through record and queue their answers through later, which ties each one to the
 * current generation_. A reset raises that number, so answers queued earlier find a mismatch and
 * do nothing.
 */
#include "platform/outside/StandIn.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"

namespace pf::outside {

std::vector<std::string> StandIn::operations() const {
    std::vector<std::string> out;
    for (const OutsideCall& call : calls_) out.push_back(call.operation);
    return out;
}

std::vector<OutsideCall> StandIn::callsTo(const std::string& operation) const {
    std::vector<OutsideCall> out;
    for (const OutsideCall& call : calls_)
        if (call.operation == operation) out.push_back(call);
    return out;
}

std::optional<Value> StandIn::readScriptFile(const std::filesystem::path& file) {
    std::optional<std::string> text = FileManager::read(file);
    if (!text) return std::nullopt;
    return parseJson(*text);
}

bool StandIn::loadScriptFile(const std::filesystem::path& file) {
    std::optional<Value> script = readScriptFile(file);
    return script && loadScript(*script);
}

void StandIn::record(std::string operation, Value arguments) {
    calls_.push_back({std::move(operation), std::move(arguments)});
}

void StandIn::later(std::function<void()> step) {
    unsigned generation = generation_;
    dispatchAsyncMain([this, generation, step = std::move(step)] {
        if (generation == generation_) step();
    });
}

void StandIn::resetStandIn() {
    calls_.clear();
    ++generation_;
}

std::optional<OutsideError> StandIn::errorFrom(const Value* value) {
    if (!value || !value->isObject()) return std::nullopt;
    const Value* code = value->get("code");
    const Value* description = value->get("description");
    // Missing members get defaults: {"code": 7} gives code 7 and an empty description.
    return OutsideError{code ? static_cast<long>(code->toInt()) : 0, description ? description->textOr() : ""};
}

}  // namespace pf::outside
