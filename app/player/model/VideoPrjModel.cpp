/*
 * Builds the address, parameters and cache key of a request for one video in one course. The ids
 * are kept before the post because getCacheKey reads them from the model; an unset id enters the
 * key as "(null)".
 */
#include "app/player/model/VideoPrjModel.h"

#include "app/player/model/VideoRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

std::string VideoPrjModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@&%@&%@", modelClassName(), video::numberText(videoId),
                                   video::numberText(courseId), lastLoginAccountText()));
}

void VideoPrjModel::loadEntityClass(const pf::fw::ClassInfo& entityClass) {
    // The outer class is fixed; the subclass chooses just the inner one.
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&entityClass);
}

void VideoPrjModel::request(std::int64_t video, std::int64_t course, const std::string& action) {
    videoId = video;
    courseId = course;
    if (mpApi) mpApi->addParam_key("videoId", pf::Value(video));
    postWithUrl(projectPath(std::to_string(course) + "/video/" + action));
}
