#pragma once
// The fixed-width trace record that the base screen, the single-page routine and a few article
// screens hand to the logging framework: name, object, status, number and message joined by
// " \t ". The layouts that read records back split at every tab: part 1 is the object key and
// part 2 the status.
#include <optional>
#include <string>

// `name` is cut or filled with spaces to 20 characters, the object's address ("0x%x" of its low
// 32 bits) to 10 and `status` to 10; an absent message reads "(null)".
std::string ZtFormatLogRecord(const std::string& name, const void* object, const std::string& status, int number,
                              const std::optional<std::string>& message);
