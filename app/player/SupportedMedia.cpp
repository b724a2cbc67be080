#include "app/player/SupportedMedia.h"

#include "platform/foundation/Regex.h"

namespace {

// The video list names 3gp twice and also holds mp3, oga and spx, which are audio as well.
const char* const kVideoPattern =
    "\\.(3gp|3gp|3gp2|3gpp|amv|asf|avi|axv|divx|dv|flv|f4v|gvi|gxf|m1v|m2p|m2t|m2ts|m2v|m4v|mks|mkv|moov|mov|mp2v|mp4|"
    "mpeg|mpeg1|mpeg2|mpeg4|mpg|mpv|mt2s|mts|mxf|nsv|nuv|oga|ogg|ogm|ogv|ogx|spx|ps|qt|rec|rm|rmvb|tod|ts|tts|vob|vro|"
    "webm|wm|wmv|wtv|xesc|mp3)$";
const char* const kAudioPattern =
    "\\.(aac|aiff|aif|amr|aob|ape|axa|flac|it|m2a|m4a|mka|mlp|mod|mp1|mp2|mp3|mpa|mpc|oga|oma|opus|rmi|s3m|spx|tta|voc|"
    "vqf|wav|wma|wv|xa|xm)$";
const char* const kSubtitlePattern = "\\.(cdg|idx|srt|sub|utf|ass|ssa|aqt|jss|psb|rt|smi|txt|smil)$";

}  // namespace

// Each pattern is compiled once, on its first use.
bool isSupportedMediaFormat(std::string_view name) {
    static const pf::Regex video(kVideoPattern, pf::Regex::Option::CaseInsensitive);
    return video.search(name);
}

bool isSupportedAudioMediaFormat(std::string_view name) {
    static const pf::Regex audio(kAudioPattern, pf::Regex::Option::CaseInsensitive);
    return audio.search(name);
}

bool isSupportedSubtitleFormat(std::string_view name) {
    static const pf::Regex subtitle(kSubtitlePattern, pf::Regex::Option::CaseInsensitive);
    return subtitle.search(name);
}

bool isSupportedFormat(std::string_view name) {
    return isSupportedSubtitleFormat(name) || isSupportedAudioMediaFormat(name) || isSupportedMediaFormat(name);
}
