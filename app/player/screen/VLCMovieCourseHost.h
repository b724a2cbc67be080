#pragma once
// What the player asks of the course page that embeds it. The course page sits above the player,
// so the player names it only through this interface: whether the catalogue has an entry after
// the current one (at the end of a video), and closing the page's resource panel (the poor-network
// alert's "退出").
#include <optional>

#include "platform/ui/IndexPath.h"

class VLCMovieCourseHost {
public:
    virtual ~VLCMovieCourseHost() = default;
    virtual std::optional<pf::ui::IndexPath> hasNextIndex() = 0;
    virtual void closeBtnPress() = 0;
};
