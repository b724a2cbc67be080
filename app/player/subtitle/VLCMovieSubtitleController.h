#pragma once
// The subtitles in use, one store for the process, shared by every player screen: the parsed
// SubRip file and the item the last look-up found, so consecutive seconds inside one item need no
// search. A load first empties the store (a file of one video never shows under another), then
// reads on a serial background queue - a web address fetched with a time limit, a file only
// inside the application's data folder - and the parsed result replaces the store on the main
// loop, only when no later load has begun meanwhile.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/SrtReader.h"

class VLCMovieSubtitleController : public std::enable_shared_from_this<VLCMovieSubtitleController> {
public:
    // Seconds a subtitle address may take to answer.
    static constexpr double kReadTimeout = 15;

    static VLCMovieSubtitleController& sharedInstance();
    // Drops the store, as a new launch would.
    static void resetForTests();

    // Both answer `isLoad` as it stands after the call: false while the read is on its way, which
    // turns it true once the parsed file is in place.
    bool loadSubtitleFile(const std::string& path);
    bool loadSubtitleUrl(const std::string& address);
    // The text of the item covering the whole second, or nothing.
    std::optional<std::string> loadSubtitleByTime(std::int64_t second);
    void loadCache() {}
    // No subtitles until the next load.
    void clear();

    bool isLoad() const { return isLoad_; }
    void setIsLoad(bool loaded) { isLoad_ = loaded; }

    // What a load reads: an http or https address, or a file inside the data folder.
    static bool isReadableAddress(const std::string& address);

private:
    std::uint64_t begin();
    void readFile(std::uint64_t load, const std::string& path);
    void parse(std::uint64_t load, std::string data);
    void install(std::uint64_t load, std::optional<pf::media::Subtitles> subtitles);

    std::optional<pf::media::Subtitles> subtitles_;
    std::optional<std::size_t> remembered_;
    bool isLoad_ = false;
    std::uint64_t generation_ = 0;
    std::uint64_t request_ = 0;
};
