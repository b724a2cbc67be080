/*
 * Fetches and parses subtitles away from the main loop and answers which text belongs to a second.
 * Each load starts with begin, which empties the store and hands out a load number; the number
 * travels with the read to install, which accepts the result only if it is still the current one.
 * Web text passes through parse and files through readFile, both on the same serial queue. The
 * store's fields are meant for the main loop, where install puts the parsed items.
 */
#include "app/player/subtitle/VLCMovieSubtitleController.h"

#include "app/player/DataFolder.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Singleton.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/HttpClient.h"

namespace {

// Never ended: a read still under way when the process ends simply stops with it.
pf::SerialQueue& readQueue() {
    static auto* queue = new pf::SerialQueue("subtitles");
    return *queue;
}

// Whole seconds of an item time.
std::int64_t seconds(std::int64_t value, std::int64_t timescale) { return timescale > 0 ? value / timescale : value; }

}  // namespace

VLCMovieSubtitleController& VLCMovieSubtitleController::sharedInstance() {
    return *pf::sharedSingleton<VLCMovieSubtitleController>([] { return new VLCMovieSubtitleController(); });
}

void VLCMovieSubtitleController::resetForTests() { pf::resetSingleton<VLCMovieSubtitleController>(); }

bool VLCMovieSubtitleController::isReadableAddress(const std::string& address) {
    // An address that gives no media source is refused. A network source passes as it is, a file
    // only when its location lies inside the data folder.
    const auto source = pf::media::mediaSourceFor(address);
    if (!source) return false;
    return source->kind == pf::media::MediaSource::Kind::Network || player::isInsideDataFolder(source->location);
}


void VLCMovieSubtitleController::clear() { begin(); }

// A new load: the store empties and every read still on its way loses its say.
std::uint64_t VLCMovieSubtitleController::begin() {
    // Zero stands for no request under way.
    if (request_) pf::net::HttpClient::shared().cancel(request_);
    request_ = 0;
    subtitles_.reset();
    remembered_.reset();
    isLoad_ = false;
    // If load 4 is still being read when load 5 begins, its result arrives with 4, finds 5 here
    // and is dropped.
    return ++generation_;
}

bool VLCMovieSubtitleController::loadSubtitleFile(const std::string& path) {
    const std::uint64_t load = begin();
    if (isReadableAddress(path)) {
        // A web address passes the check above but is not fetched by this call; the store just
        // stays empty.
        if (const auto source = pf::media::mediaSourceFor(path); source->kind == pf::media::MediaSource::Kind::File)
            readFile(load, source->location);
    }
    return isLoad_;
}

bool VLCMovieSubtitleController::loadSubtitleUrl(const std::string& address) {
    const std::uint64_t load = begin();
    const auto source = pf::media::mediaSourceFor(address);
    if (!source || !isReadableAddress(address)) return isLoad_;
    if (source->kind == pf::media::MediaSource::Kind::File) {
        readFile(load, source->location);
        return isLoad_;
    }
    auto request = pf::net::HttpRequest::get(address);
    request.timeout = kReadTimeout;
    std::weak_ptr<VLCMovieSubtitleController> weak = weak_from_this();
    request_ = pf::net::HttpClient::shared().send(std::move(request), [weak, load](const pf::net::HttpResult& result) {
        auto store = weak.lock();
        // Checked before request_ is cleared: a late answer to an older load must not wipe the
        // number of the newer request, which could then no longer be cancelled.
        if (!store || store->generation_ != load) return;
        store->request_ = 0;
        // A failed fetch leaves the store as begin left it, empty and not loaded.
        if (result.transportError || result.response.status != 200) return;
        store->parse(load, result.response.body);
    });
    return isLoad_;
}

void VLCMovieSubtitleController::readFile(std::uint64_t load, const std::string& path) {
    std::weak_ptr<VLCMovieSubtitleController> weak = weak_from_this();
    readQueue().async([weak, load, path] {
        auto subtitles = pf::media::SrtReader::readFile(path);
        // The block refers to a local of the outer one, so runOnMain must have finished it before
        // it returns.
        pf::SerialQueue::runOnMain([weak, load, &subtitles] {
            if (auto store = weak.lock()) store->install(load, std::move(subtitles));
        });
    });
}

void VLCMovieSubtitleController::parse(std::uint64_t load, std::string data) {
    std::weak_ptr<VLCMovieSubtitleController> weak = weak_from_this();
    readQueue().async([weak, load, data = std::move(data)] {
        auto subtitles = pf::media::SrtReader::parse(data);
        pf::SerialQueue::runOnMain([weak, load, &subtitles] {
            if (auto store = weak.lock()) store->install(load, std::move(subtitles));
        });
    });
}

// An empty result is installed too: the store then holds nothing and isLoad_ stays false.
void VLCMovieSubtitleController::install(std::uint64_t load, std::optional<pf::media::Subtitles> subtitles) {
    if (load != generation_) return;
    subtitles_ = std::move(subtitles);
    remembered_.reset();
    isLoad_ = subtitles_.has_value();
}

std::optional<std::string> VLCMovieSubtitleController::loadSubtitleByTime(std::int64_t second) {
    if (!subtitles_) return std::nullopt;
    const auto& items = subtitles_->items;
    const std::int64_t scale = subtitles_->timescale;
    auto covers = [&](const pf::media::SubtitleItem& item) {
        // Both ends are cut to whole seconds and the end is excluded. With a timescale of 1000, an
        // item from 1500 to 3900 covers seconds 1 and 2, but not 3.
        return seconds(item.start, scale) <= second && second < seconds(item.end, scale);
    };
    // Tries the item found last before searching; the index is checked against the list before
    // use.
    if (remembered_ && *remembered_ < items.size()) {
        const auto& item = items[*remembered_];
        if (seconds(item.end, scale) != 0 && covers(item)) return item.text;
    }
    // Where items overlap, the search takes the first in file order and remembers it for the next
    // second.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (covers(items[i])) {
            remembered_ = i;
            return items[i].text;
        }
    return std::nullopt;
}
