/*
 * Hands the answer class to the single-page model before its load runs, and derives both store
 * keys from the type name and the video id, with 0 standing in for an unset id.
 */
#include "app/player/model/VideoCacheModel.h"

#include "app/player/model/VideoRequest.h"

VideoCacheModel::VideoCacheModel(std::string typeName, pf::fw::TextRef answerClass)
    : typeName_(std::move(typeName)), answerClass_(std::move(answerClass)) {}

void VideoCacheModel::load() {
    entityClassLevel1 = answerClass_;
    SinglePageModel::load();
}

std::string VideoCacheModel::getCacheKey() const { return video::sharedKey(typeName_, videoId.value_or(0)); }

std::string VideoCacheModel::getUserAnswerSaveKey() const { return video::accountKey(typeName_, videoId.value_or(0)); }
