#pragma once
// One hometown article ("详情"), made for the article it shows: headline, type and area, the praise
// button with its count, the rich-text body, the photos one below the other (each opens the photo
// reader), the facts (best months, average spend, address, telephone with a call button), read
// count and date, and the comment bar whose count button opens the comment list. The bar's share
// button shares the loaded article.
//
// A praise or comment counts only when the server accepts it. Server texts placed into the
// facts' markup are kept as text, and only web links of the body are opened.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/DetailInfo.h"
#include "app/article/model/GetDetailModel.h"
#include "app/article/model/hometown/PraiseModels.h"
#include "app/article/view/comment/CommentBarDetailController.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Photo.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"

class PrjApiRoutine;

class ArticleDetailViewCtrl : public CommentBarDetailController,
                              public ImageGroupReaderDelegate,
                              public pf::ui::RichTextLabelDelegate {
public:
    static constexpr double kRowStep = 32;
    static constexpr const char* kNeedUpdate = "ArticleDetailViewCtrl_NeedUpdate";
    static constexpr const char* kPraiseNotification = "ChangePraiseCount";
    // The fact rows, top to bottom.
    enum Fact { kMonths = 0, kPrice, kAddress, kTelephone, kFactCount };

    std::string className() const override { return "ArticleDetailViewCtrl"; }

    explicit ArticleDetailViewCtrl(std::optional<std::int64_t> id = std::nullopt);
    ~ArticleDetailViewCtrl() override;
    static std::shared_ptr<ArticleDetailViewCtrl> initWithArticleId(std::optional<std::int64_t> id);

    std::optional<std::int64_t> articleId;
    void setArticleId(std::optional<std::int64_t> id) { articleId = id; }

    std::shared_ptr<GetDetailModel> getDetailModel;
    std::shared_ptr<DetailInfo> detailInfo;
    std::shared_ptr<PraiseModel> praiseModel;
    std::vector<std::shared_ptr<pf::ui::Photo>> photos;

    std::shared_ptr<pf::ui::ScrollView> detailScrollView;
    std::shared_ptr<pf::ui::View> detailView;
    std::shared_ptr<pf::ui::Label> articleTitle, typeLab, areaLab, praiseLab, readCountLab, dateLab;
    std::shared_ptr<pf::ui::View> verticalSepaImg;
    std::shared_ptr<pf::ui::Button> praiseBtn;
    std::shared_ptr<pf::ui::ImageView> praiseImg;
    std::shared_ptr<pf::ui::RichTextLabel> contentLab;
    std::shared_ptr<pf::ui::View> imageContent;
    std::shared_ptr<pf::ui::View> belowView;
    std::shared_ptr<pf::ui::RichTextLabel> travelMonthsLab, avgPriceLab, addressLab, contactsLab;
    std::shared_ptr<pf::ui::Button> contactBtn;
    std::shared_ptr<pf::ui::ImageView> readCountImg;
    std::shared_ptr<pf::ui::View> separatorImgView1, separatorImgView6, separatorImgView2, separatorImgView3,
        separatorImgView4, separatorImgView5;
    // The frameless web view the last call was dialled through.
    std::shared_ptr<pf::ui::View> dialView;

    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;

    void emptyViewClick();
    void praiseBtnPress();
    void contactBtnPress();
    void detailViewTap(int index);

    // The comment bar: comments on the article itself, never answers.
    void myRelyConfiger_sendBtnClick(ReplyBarController& controller) override;
    void RurIviduReplyBtnClick(MyRelyConfiger&) override;

    // The photo reader's data: the photos of the article, titled "<n>/<count>".
    std::size_t numberOfPhotosInPhotoBrowser(ImageGroupReader&) override { return photos.size(); }
    std::shared_ptr<pf::ui::Photo> photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) override;
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) override;

    void richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel& label, const std::string& address) override;

    static std::string strWithNum(const std::optional<std::int64_t>& number);
    // The digits of a telephone text, everything else dropped.
    static std::string getPhoneNum(const std::optional<std::string>& text);
    // The fact's label and the line under it.
    std::shared_ptr<pf::ui::RichTextLabel> factLabel(Fact fact) const;

private:
    void createViews() override;
    void layoutPage();
    void layoutHeader();
    void layoutFacts();
    void loadData() override;
    void getDetailApi(PrjApiRoutine& routine);
    void praiseApi(PrjApiRoutine& routine);
    void commentOper(PrjApiRoutine& routine);
    void fillPage();
    void fillFacts();
    void buildPhotoStack();
    std::shared_ptr<pf::ui::View> factLine(Fact fact) const;
    void freeData() override;
    std::shared_ptr<pf::fw::Responder> asObserver();

    // The frames of the facts block with every row shown; each fill moves them up for the rows
    // missing above them.
    std::vector<std::pair<std::shared_ptr<pf::ui::View>, pf::ui::Rect>> factFrames;
    std::vector<int> factOfView;
};
