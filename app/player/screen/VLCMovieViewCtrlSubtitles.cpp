// The video's subtitles: its list asked for once while online and installed in the process's
// subtitle store (the default file loaded), another file picked in the settings, and the line of
// the current second under the video.
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/player/subtitle/VLCMovieSubtitleController.h"
#include "app/service/request/ApiRoutine.h"

void VLCMovieViewCtrl::setMovieSubTitleArray(const pf::ValueList& records) {
    auto& store = VLCMovieSubtitleController::sharedInstance();
    // The file of an earlier video never shows under this one, with or without its own.
    store.clear();
    subtitlePathArray_ = records;
    subtitleArr_.clear();
    for (const auto& record : records) {
        const pf::Value* title = record.get("Title");
        subtitleArr_.push_back(title ? title->toText() : std::string());
        const pf::Value* isDefault = record.get("IsDefault");
        const pf::Value* address = record.get("Url");
        if (isDefault && isDefault->toBool() && address) store.loadSubtitleUrl(address->toText());
    }
}

void VLCMovieViewCtrl::requestSubtitles() {
    if (subtitleVideoId_ && subtitleVideoId_ == videoId) return;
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
    if (!getVideoSubtitleModel || !getVideoSubtitleModel->isOwnRoutine(routine) ||
        routine.state() != pf::fw::MessageState::Succeeded)
        return;
    // An answer for a video this screen no longer plays changes nothing.
    if (getVideoSubtitleModel->videoId != (videoId ? std::optional(pf::Value(*videoId).toInt()) : std::nullopt)) return;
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
    VLCMovieSubtitleController::sharedInstance().loadSubtitleUrl(address);
}

std::string VLCMovieViewCtrl::loadSubtitleByTime(std::int64_t second) const {
    return VLCMovieSubtitleController::sharedInstance().loadSubtitleByTime(second).value_or("");
}
