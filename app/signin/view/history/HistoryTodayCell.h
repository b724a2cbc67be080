#pragma once
// One "党史上的今天" row: title, text, the pictures 300 x 200 one under another and a line
// 4 points above the row's bottom. A tap on a picture opens all of the row's pictures in the
// image-group reader at that one, with the row as the reader's data source.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "platform/framework/ActiveObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class HistoryTodayCell : public pf::ui::TableViewCell, public ImageGroupReaderDelegate {
public:
    static constexpr int kPictureTag = 99;
    static constexpr const char* kReuseIdentifier = "HistoryCellTableViewCell";
    static constexpr const char* kPlaceholder = "rurividu_default_big";

    HistoryTodayCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "HistoryTodayCell"; }

    std::optional<std::string> Title;
    std::optional<std::string> Content;
    std::vector<std::string> ImgUrls;
    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::Label> contentLabel;
    std::shared_ptr<pf::ui::View> line;

    // Lays the row out for the texts and pictures set; pictures of an earlier entry go.
    void reset();
    // A picture's tap area: opens the reader at its index (the sender's tag).
    void detailViewTap(pf::ui::Control& sender);

    std::size_t numberOfPhotosInPhotoBrowser(ImageGroupReader&) override { return ImgUrls.size(); }
    std::shared_ptr<pf::ui::Photo> photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) override;
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) override;

private:
    std::vector<std::shared_ptr<pf::ui::View>> pictureViews_;
};
