#pragma once
// Whether a file name or address names a video, audio or subtitle file that the media engine
// plays. Only the last extension counts, in any letter case, and a dot must stand before it;
// folders, host and file name are not looked at.
#include <string_view>

bool isSupportedMediaFormat(std::string_view name);
bool isSupportedAudioMediaFormat(std::string_view name);
bool isSupportedSubtitleFormat(std::string_view name);
// Subtitle, audio or video, tried in that order.
bool isSupportedFormat(std::string_view name);
