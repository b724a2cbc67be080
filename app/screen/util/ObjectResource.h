#pragma once
// Files of the application bundle as text, bytes or records. A name "base.ext" is looked up as the
// resource "base" of type "ext" (split at the last dot); a name without a dot as exactly that name.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

namespace ObjectResource {

// The resource read as UTF-8; nothing for no name, no such resource or text that is not UTF-8.
std::optional<std::string> stringFromResource(const std::optional<std::string>& name);
std::optional<pf::Bytes> dataFromResource(const std::optional<std::string>& name);
// The resource's JSON text mapped onto the class's fields; nothing when the resource gives no text
// (no mapping is attempted then) or the text is not JSON.
pf::fw::ActiveObjectPtr objectFromResource(const pf::fw::ClassInfo& cls, const std::optional<std::string>& name);

template <class T>
std::shared_ptr<T> objectFromResource(const std::optional<std::string>& name) {
    return std::dynamic_pointer_cast<T>(objectFromResource(T::staticClass(), name));
}

}  // namespace ObjectResource
