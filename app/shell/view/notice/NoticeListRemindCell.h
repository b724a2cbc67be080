#pragma once
// One notice or system message in the notices screen: the unread mark, the title in as many lines
// as it needs, the relative time under it and a hairline. The row's height follows the title.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class NoticeListRemindCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TrainRmindCell";

    NoticeListRemindCell();
    std::string className() const override { return "NoticeListRemindCell"; }

    std::shared_ptr<pf::ui::ImageView> tishiImage;
    std::shared_ptr<pf::ui::Label> labContent;
    std::shared_ptr<pf::ui::Label> labTime;
    std::shared_ptr<pf::ui::ImageView> mySeparatorView;

    // The title measured within `titleWidth`, the relative time of `createTime` against `now`,
    // and the row's height from them.
    void fill(const std::optional<std::string>& title, const std::optional<std::string>& createTime, double titleWidth,
              pf::Date now);
    // The relative time of a "yyyy-MM-dd HH:mm:ss" text in the device's time zone.
    static std::string relativeTime(const std::optional<std::string>& createTime, pf::Date now);
};
