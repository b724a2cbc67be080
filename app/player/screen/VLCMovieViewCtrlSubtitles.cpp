// The video's subtitles: its list asked for once while online and installed in the process's
// subtitle store (the default file loaded), another file picked in the settings, and the line of
// the current second under the video.
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/player/subtitle/VLCMovieSubtitleController.h"
#include "app/service/request/ApiRoutine.h"

void VLCMovieViewCtrl::setMovieSubTitleArray(const pf::ValueList& records) {
    // The file of an earlier video never shows under this one, with or without its own, nor does
    // the line it left.
    if (subTitleLabel_) subTitleLabel_->setText(std::string());
    subtitlePathArray_ = records;
    subtitleArr_.clear();
    std::optional<std::string> chosen;
    for (const auto& record : records) {
        const pf::Value* title = record.get("Title");
        subtitleArr_.push_back(title ? title->toText() : std::string());
        const pf::Value* isDefault = record.get("IsDefault");
        const pf::Value* address = record.get("Url");
        if (isDefault && isDefault->toBool() && address) chosen = address->toText();
    }
    putSubtitleInStore(chosen);
}

// Every player of the process shares the store; counting its loads tells a screen whether another
// one has put its own file there since.
std::uint64_t& VLCMovieViewCtrl::subtitleStoreLoads() {
    static std::uint64_t loads = 0;
    return loads;
}

void VLCMovieViewCtrl::putSubtitleInStore(const std::optional<std::string>& address) {
    auto& store = VLCMovieSubtitleController::sharedInstance();
    if (address) store.loadSubtitleUrl(*address);
    else store.clear();
    subtitleAddress_ = address;
    subtitleStoreLoad_ = ++subtitleStoreLoads();
}

void VLCMovieViewCtrl::requestSubtitles() {
    if (subtitleVideoId_ && subtitleVideoId_ == videoId) {
        if (subtitleStoreLoad_ != subtitleStoreLoads()) putSubtitleInStore(subtitleAddress_);
        return;
    }
    setMovieSubTitleArray({});
    subtitleVideoId_.reset();
    if (!videoId || !isConnectNetwork()) return;
    subtitleVideoId_ = videoId;
    getVideoSubtitleModel = pf::fw::Model::modelWithObserver<GetVideoSubtitleModel>(
        std::static_pointer_cast<pf::fw::Responder>(self()));
    getVideoSubtitleModel->videoId = pf::Value(*videoId).toInt();
    getVideoSubtitleModel->firstPage();
}

void VLCMovieViewCtrl::subtitleListApi(ApiRoutine& routine) {
    if (!getVideoSubtitleModel || !getVideoSubtitleModel->isOwnRoutine(routine)) return;
    // An answer for a video this screen no longer plays changes nothing.
    if (getVideoSubtitleModel->videoId != (videoId ? std::optional(pf::Value(*videoId).toInt()) : std::nullopt)) return;
    // A list that never came is asked for again at the next appearance.
    if (routine.state() == pf::fw::MessageState::Failed) subtitleVideoId_.reset();
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    pf::ValueList records;
    for (const auto& subtitle : getVideoSubtitleModel->saveSubtitleDataArr) records.push_back(subtitle->toJson());
    setMovieSubTitleArray(records);
}

// A row past the records gives no address: the store is left empty and no line shows.
void VLCMovieViewCtrl::selectSubtitle(std::int64_t row) {
    curSubTitle_ = row;
    std::string address;
    if (row >= 0 && row < static_cast<std::int64_t>(subtitlePathArray_.size()))
        if (const pf::Value* found = subtitlePathArray_[static_cast<std::size_t>(row)].get("Url")) address = found->toText();
    putSubtitleInStore(address);
}

std::string VLCMovieViewCtrl::loadSubtitleByTime(std::int64_t second) const {
    return VLCMovieSubtitleController::sharedInstance().loadSubtitleByTime(second).value_or("");
}
