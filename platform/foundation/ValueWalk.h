#pragma once
// A depth-first walk over a value without recursion, so writing a value that nests deeply cannot
// run out of stack. The visitor receives, in document order:
//   open(container, depth)              a list or object begins (depth: containers around it)
//   element(container, index, key, depth)  before each element; key is nullptr inside a list
//   scalar(value)                       a value that is neither list nor object
//   close(container, depth)             the container ends
// A visitor with `bool stopped() const` ends the walk early once it answers true.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf {

template <class Visitor>
bool walkStopped(const Visitor& visitor) {
    if constexpr (requires { visitor.stopped(); }) return visitor.stopped();
    else return false;
}

template <class Visitor>
void walkValue(const Value& root, Visitor& visitor) {
    struct Frame {
        const Value* container;
        std::size_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](const Value& value) {
        if (!value.isList() && !value.isObject()) {
            visitor.scalar(value);
            return;
        }
        visitor.open(value, stack.size());
        stack.push_back({&value, 0});
    };
    enter(root);
    while (!stack.empty() && !walkStopped(visitor)) {
        const Value& container = *stack.back().container;
        std::size_t index = stack.back().next++;
        if (index == container.size()) {
            stack.pop_back();
            visitor.close(container, stack.size());
        } else if (const ValueList* list = container.listValue()) {
            visitor.element(container, index, static_cast<const std::string*>(nullptr), stack.size());
            enter((*list)[index]);
        } else {
            const auto& entry = *(container.objectValue()->begin() + static_cast<std::ptrdiff_t>(index));
            visitor.element(container, index, &entry.first, stack.size());
            enter(entry.second);
        }
    }
}

}  // namespace pf
