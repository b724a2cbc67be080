#pragma once
// A writer appender on standard output that writes nothing: with an LqUploadLayout every line is
// uploaded by the layout and none is printed.
#include <memory>
#include <string_view>

#include "platform/foundation/Log.h"

class LqUploadAppender : public pf::WriterAppender {
public:
    explicit LqUploadAppender(std::shared_ptr<pf::LogLayout> layout = nullptr)
        : pf::WriterAppender(std::move(layout), stdout) {}

protected:
    void write(std::string_view) override {}
};
