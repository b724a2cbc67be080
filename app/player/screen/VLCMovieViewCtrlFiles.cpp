// The player's files by quality, the quality chosen against the preferred one, the address to
// open, the local-path form and the audio-only background.
#include <algorithm>

#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/player/view/PlayerImage.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"

namespace {

// A file without a "Quality" entry counts as quality 0, so it is grouped, filtered and labelled
// together with the real quality 0 files.
std::int64_t qualityOf(const pf::Value& file) {
    const pf::Value* quality = file.get("Quality");
    return quality ? quality->toInt() : 0;
}

std::string nameOf(const pf::Value& file) {
    const pf::Value* name = file.get("FileName");
    return name && !name->isNull() ? name->toText() : std::string();
}

// Only the text is lowered, so the tail must be passed in lower case: "A.MP3" matches ".mp3", but
// no text can match ".MP3".
bool endsWith(const std::string& text, const char* tail) { return pf::toLower(text).ends_with(tail); }

// Covers 0 to 4 and gives nullptr for other numbers. setMovieFileArray relies on that null to keep
// such a file out of the picker.
const char* labelOf(std::int64_t quality) {
    static const char* const labels[] = {"极速", "流畅", "标清", "高清", "超清"};
    return quality >= 0 && quality <= 4 ? labels[quality] : nullptr;
}

// The last path component of an address or path.
std::string lastComponent(const std::string& address) {
    std::string path = address;
    // Just the path part is searched once the address parses, so dots in a host or query do not
    // look like a file extension to getVideoUrl. Text that does not parse is taken as a path.
    if (auto parts = pf::parseUrl(address)) path = parts->path;
    while (!path.empty() && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// One count for the whole program, not one per screen: it outlives each screen, and callers change
// it through the returned reference.
int& VLCMovieViewCtrl::addressSwitchCount() {
    static int count = 0;
    return count;
}

void VLCMovieViewCtrl::setMovieFileArray(const pf::ValueList& files) {
    pf::ValueList sorted = files;
    // Highest quality first. The sort also puts files of one quality next to each other, which
    // removeMp4 needs since it compares neighbours, and being stable it keeps files of equal
    // quality in the order given.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const pf::Value& a, const pf::Value& b) { return qualityOf(a) > qualityOf(b); });
    sorted = removeAudio(removeMp4(sorted));
    fileArray.clear();
    for (const auto& file : sorted) {
        // Leaves one entry per quality. A later file of the same quality is not listed again; its
        // addresses go behind those of the entry already kept, so the first file's addresses come
        // first in urlArr.
        auto same = std::find_if(fileArray.begin(), fileArray.end(),
                                 [&](const pf::Value& kept) { return qualityOf(kept) == qualityOf(file); });
        if (same == fileArray.end()) {
            fileArray.push_back(file);
            continue;
        }
        const pf::Value* more = file.get("Urls");
        if (!more || !more->listValue()) continue;
        // The joined list is built apart and then moved in, because the old list is read through a
        // pointer into the very entry that set replaces.
        pf::ValueList urls;
        if (const pf::Value* kept = same->get("Urls"); kept && kept->listValue()) urls = *kept->listValue();
        urls.insert(urls.end(), more->listValue()->begin(), more->listValue()->end());
        same->set("Urls", pf::Value(std::move(urls)));
    }
    const std::int64_t preferred = AppConfig::shareInstance().videoQuality().value_or(pf::Value(1)).toInt();
    std::vector<std::string> labels;
    qualityFiles_.clear();
    std::optional<std::int64_t> chosen;
    std::optional<std::int64_t> lowest;
    for (std::size_t i = 0; i < fileArray.size(); ++i) {
        const pf::Value& file = fileArray[i];
        fileName = nameOf(file);
        const char* label = labelOf(qualityOf(file));
        // At most four labels. With qualities 4, 3, 2, 1 and 0 all present, 0 is left out of the
        // picker, and since chosen and lowest are worked out after this check, it cannot be the
        // starting quality either.
        if (!label || labels.size() >= 4) continue;
        labels.emplace_back(label);
        qualityFiles_.push_back(i);
        if (qualityOf(file) == preferred) chosen = preferred;
        lowest = lowest ? std::min(*lowest, qualityOf(file)) : qualityOf(file);
    }
    qualityArr_ = labels;
    // The preferred quality wins if it is listed, otherwise the lowest listed one: files of 4, 3
    // and 2 with a preference of 1 start at 2. With nothing listed the number is 4.
    setMovieQuality(chosen ? *chosen : lowest.value_or(4));
}

// In a run of one quality that holds an ".mp3" file, the ".mp4" files give way to it.
pf::ValueList VLCMovieViewCtrl::removeMp4(const pf::ValueList& files) {
    pf::ValueList kept;
    for (std::size_t i = 0; i < files.size();) {
        std::size_t end = i;
        bool hasMp3 = false;
        // One pass finds where the run ends and whether it holds an ".mp3"; the second loop then
        // filters it and carries i to the next run.
        while (end < files.size() && qualityOf(files[end]) == qualityOf(files[i])) {
            hasMp3 = hasMp3 || endsWith(nameOf(files[end]), ".mp3");
            ++end;
        }
        for (; i < end; ++i)
            if (!hasMp3 || !endsWith(nameOf(files[i]), ".mp4")) kept.push_back(files[i]);
    }
    return kept;
}

// Quality 0 plays the video file when it has one besides its audio file.
pf::ValueList VLCMovieViewCtrl::removeAudio(const pf::ValueList& files) {
    const bool hasVideo = std::any_of(files.begin(), files.end(), [](const pf::Value& file) {
        return qualityOf(file) == 0 && !endsWith(nameOf(file), ".mp3");
    });
    if (!hasVideo) return files;
    pf::ValueList kept;
    for (const auto& file : files)
        if (qualityOf(file) != 0 || !endsWith(nameOf(file), ".mp3")) kept.push_back(file);
    return kept;
}

void VLCMovieViewCtrl::setMovieQuality(std::int64_t quality) {
    curMovieQuality_ = quality;
    for (const auto& file : fileArray) {
        // fileName moves along with the loop and stops at the matching file, since getVideoUrl may
        // append it to an address of urlArr. curUrlIndex_ is left alone, so a caller that switches
        // quality during play resets it before resetPlay.
        fileName = nameOf(file);
        if (qualityOf(file) != quality) continue;
        urlArr.clear();
        if (const pf::Value* urls = file.get("Urls"); urls && urls->listValue())
            for (const auto& address : *urls->listValue()) urlArr.push_back(address.toText());
        return;
    }
}

// Files without a label are not listed, so a row names the file behind its label; without
// files a row is the quality of that number.
std::int64_t VLCMovieViewCtrl::qualityAtRow(std::int64_t row) const {
    // qualityFiles_ holds positions in fileArray, so the two must be rebuilt together, as
    // setMovieFileArray does.
    if (row < 0 || row >= static_cast<std::int64_t>(qualityFiles_.size())) return row;
    return qualityOf(fileArray[qualityFiles_[static_cast<std::size_t>(row)]]);
}

std::int64_t VLCMovieViewCtrl::rowOfCurrentQuality() const {
    for (std::size_t row = 0; row < qualityFiles_.size(); ++row)
        if (qualityOf(fileArray[qualityFiles_[row]]) == curMovieQuality_) return static_cast<std::int64_t>(row);
    // The first row stands in when the current quality has no row.
    return 0;
}

// Every listed option has a file, so the picker marks none of them unavailable.
std::vector<std::int64_t> VLCMovieViewCtrl::getQualityDisableArray() const {
    std::vector<std::int64_t> missing;
    // Looks at 0 to 3 and not at 4: files of quality 4 and 2 give 0, 1 and 3.
    for (std::int64_t quality = 0; quality <= 3; ++quality)
        if (std::none_of(fileArray.begin(), fileArray.end(),
                         [quality](const pf::Value& file) { return qualityOf(file) == quality; }))
            missing.push_back(quality);
    return missing;
}

std::optional<std::string> VLCMovieViewCtrl::getVideoUrl() const {
    if (curUrlIndex_ >= urlArr.size()) return std::nullopt;
    std::string address = urlArr[curUrlIndex_];
    // An address whose last component has a dot already names a file. Otherwise it is a folder and
    // gets the file name: "/v/12" with "a.mp4" becomes "/v/12/a.mp4".
    if (lastComponent(address).find('.') != std::string::npos) return address;
    if (!address.empty() && address.back() != '/') address += "/";
    return address + fileName.value_or("");
}

std::string VLCMovieViewCtrl::formatAvailableLocalPath(const std::string& path) {
    std::string formatted = path.find(' ') != std::string::npos ? pf::percentEncode(path, "-._~/") : path;
    // No slash is put in between, so a path without a scheme has to start with one.
    if (formatted.find(':') == std::string::npos) formatted = "file://localhost" + formatted;
    return formatted;
}

// On mobile data a remote video waits for the learner's leave; "继续播放" gives it and comes back here.
void VLCMovieViewCtrl::resetPlay() {
    if (curUrlIndex_ < urlArr.size()) {
        // Set before playback starts and before setAudioBackColor, which decides by this address
        // whether to show the audio background.
        url = getVideoUrl();
        stopPlayback();
        awaitsMobileDataLeave() ? showNetworkConnetAlertView() : startPlayback();
    } else {
        popViewCtrl();
    }
    setAudioBackColor();
}

void VLCMovieViewCtrl::setAudioBackColor() {
    if (!movieBgImgView_ || !movieView) return;
    if (url && endsWith(*url, ".mp3")) {
        movieBgImgView_->setImage(player::image("video_default_bg.png"));
        movieBgImgView_->contentMode = pf::ui::ContentMode::ScaleToFill;
        movieBgImgView_->setFrame(movieView->bounds());
        movieView->addSubview(movieBgImgView_);
    } else {
        movieBgImgView_->removeFromSuperview();
    }
}
