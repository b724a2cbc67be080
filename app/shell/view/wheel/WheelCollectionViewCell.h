#pragma once
// One carousel page: the article's cover, cropped to fill, under a dark strip with its title.
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/GetrecommendarticlelistItem.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

class WheelCollectionViewCell : public pf::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WheelCollectionViewCell";
    static constexpr const char* kPlaceholder = "common_defaultImg";

    explicit WheelCollectionViewCell(pf::ui::Rect frame);
    std::string className() const override { return "WheelCollectionViewCell"; }

    std::shared_ptr<GetrecommendarticlelistItem> item;
    std::shared_ptr<pf::fw::CachingImageView> imgView;
    std::optional<std::string> imageName;
    std::shared_ptr<pf::ui::View> bgView, line;
    std::shared_ptr<pf::ui::Label> mLabel;
    // The frame the page was made with: its height places the strip.
    pf::ui::Rect collectionFrame;

    void setItem(std::shared_ptr<GetrecommendarticlelistItem> record) { item = std::move(record); }
    void reset();
};
