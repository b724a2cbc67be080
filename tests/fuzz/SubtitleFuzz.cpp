// SubRip files as a server may send them, in UTF-8 and in GB18030: every file reads, each item
// read ends no earlier than it starts, and the item shown at a time is one that covers it.
#include "platform/media/SrtReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    for (const char* encoding : {"UTF-8", "GB18030"}) {
        auto subtitles = pf::media::SrtReader::parse(text, encoding);
        fuzz::check(subtitles.has_value(), "a known encoding always reads");
        for (const auto& item : subtitles->items) {
            fuzz::check(item.start <= item.end, "an item ends no earlier than it starts");
            const double middle = (static_cast<double>(item.start) + static_cast<double>(item.end)) / 2 /
                                  static_cast<double>(subtitles->timescale);
            if (const auto* shown = subtitles->itemAt(middle)) {
                const double at = middle * static_cast<double>(subtitles->timescale);
                fuzz::check(static_cast<double>(shown->start) <= at && at <= static_cast<double>(shown->end),
                            "the item shown covers the time");
            }
        }
    }
    return 0;
}
