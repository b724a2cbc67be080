#pragma once
// The scrolling body of a party-affairs article page: the title, the type tags, the rich text with
// its links, the pictures one under the other, the meeting time, and the read count with the
// creation time. It is built once for one record and never refilled: the page drops it and builds
// a new one for every answer. A picture opens every picture of the article in the image-group
// reader at that picture; a link of the text opens outside only when it is a web address.
#include <memory>
#include <string>
#include <vector>

#include "app/article/model/party/RurIviduRecords.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "platform/ui/Photo.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"

class RurIviduArticleDetailView : public pf::ui::ScrollView,
                                  public pf::ui::RichTextLabelDelegate,
                                  public ImageGroupReaderDelegate {
public:
    static constexpr double kPaddingX = 15;
    static constexpr double kPaddingY = 20;
    static constexpr double kTagWidth = 56;
    static constexpr double kTagHeight = 14;
    static constexpr double kTagStep = 61;
    static constexpr double kTagRowStep = 19;

    explicit RurIviduArticleDetailView(pf::ui::Rect frame = {});
    std::string className() const override { return "RurIviduArticleDetailView"; }
    // White, with the paddings set.
    static std::shared_ptr<RurIviduArticleDetailView> initWithFrame(pf::ui::Rect frame);

    double viewPadx = kPaddingX;
    double viewPady = kPaddingY;
    // The record laid out.
    std::shared_ptr<RurIviduDetailUnit> info;
    // One reader photo per picture address, from the addresses as the server gave them.
    std::vector<std::shared_ptr<pf::ui::Photo>> photos;
    std::shared_ptr<ImageGroupReader> browser;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    // The height of the content laid out.
    double myHeight = 0;

    // Lays the record out; its rich text is written back with "&nbsp;" and line feeds replaced.
    void initUIWithInfo(const std::shared_ptr<RurIviduDetailUnit>& detail);
    // Opens the reader at the picture of the button's tag, on the screen that shows this view.
    void detailViewTap(const pf::ui::Control& button);

    void richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel& label, const std::string& address) override;
    std::size_t numberOfPhotosInPhotoBrowser(ImageGroupReader&) override { return photos.size(); }
    std::shared_ptr<pf::ui::Photo> photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) override;
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) override;

private:
    double addTitle(const RurIviduDetailUnit& detail, double width);
    double addTags(const RurIviduDetailUnit& detail, double y0, double width);
    void addLine(double y, double width);
    double addContent(RurIviduDetailUnit& detail, double y1, double width);
    double addPictures(const std::vector<std::string>& urls, double y, double width);
    double addMeetingTime(const RurIviduDetailUnit& detail, double y2, double width);
    void addFooter(const RurIviduDetailUnit& detail, double y3, double width);
};
