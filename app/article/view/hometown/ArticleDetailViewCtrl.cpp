/*
 * Shows one hometown article with its praise button, rich text, photos, facts and comment bar. The
 * layout methods place the views once with provisional sizes; fillPage then measures the real
 * content and moves everything below it, for a stored article as well as a fresh one. The load,
 * praise and comment models send their answers to onPrjApiRoutine, which hands them to the
 * matching method. emptyViewClick is the common way to reload: the empty view, the update
 * notification and the comment answer's callback use it.
 */
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"

#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/comment/ArticlePageParts.h"
#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/service/util/StringExtension.h"
#include "app/settings/share/SystemSocial.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/WebView.h"

using pf::ui::Color;
using pf::ui::Rect;
using State = pf::fw::MessageState;
using ViewFrameUtil::setCenterY;

namespace {

const Color kDark = Color::hex(0x333333);
const Color kGrey = Color::hex(0x999999);
const Color kLine = Color::rgba(0, 0, 0, 0.14);
// The first %@ takes a fact's name in dark grey, the second its value in a lighter one. The price
// has its own format only for the currency sign.
constexpr const char* kFactFormat = "<font size=14 color='#333333'>%@ </font><font size=14 color='#777777'>%@</font>";
constexpr const char* kPriceFormat = "<font size=14 color='#333333'>%@ </font><font size=14 color='#777777'>￥%@</font>";
// Indexed by Fact, so the order has to match that of values in fillFacts.
constexpr const char* kFactNames[] = {"适合时间:", "人均消费:", "地址:", "电话:"};

std::shared_ptr<pf::ui::View> line(const Rect& frame, Color color = kLine) {
    auto view = pf::ui::make<pf::ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

pf::ui::Size imageSize(const char* name) {
    // A picture that cannot be found gives a zero size, so the layout goes on with an empty
    // control instead of reading through null.
    auto image = pf::ui::Image::named(name);
    return image ? image->size() : pf::ui::Size{};
}

std::shared_ptr<pf::ui::RichTextLabel> factRow(double y, double width) {
    auto row = pf::ui::make<pf::ui::RichTextLabel>(Rect{0, y, width, 24});
    row->setBackgroundColor(Color::clear());
    row->setFont(pf::ui::Font::systemFont(14));
    row->setTextColor(kDark);
    return row;
}

// An empty text counts as missing, so its fact row is hidden rather than shown with a bare name.
bool present(const std::optional<std::string>& value) { return value && !value->empty(); }

// A server text shown inside the facts' markup: no character of it may open a tag.
std::string asText(const std::string& value) {
    // Full-width brackets look much the same to the reader but mean nothing to the markup: "<b>"
    // becomes "＜b＞".
    return pf::replaceAll(pf::replaceAll(value, "<", "＜"), ">", "＞");
}

}  // namespace

using article_parts::codeOf;
using article_parts::messageOf;

ArticleDetailViewCtrl::ArticleDetailViewCtrl(std::optional<std::int64_t> id) : articleId(id) {}

ArticleDetailViewCtrl::~ArticleDetailViewCtrl() {
    if (myRelyConfiger) myRelyConfiger->removeKeyObserver();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<ArticleDetailViewCtrl> ArticleDetailViewCtrl::initWithArticleId(std::optional<std::int64_t> id) {
    // The screen must be owned by a shared_ptr, because addCommentBar and fillPage call
    // shared_from_this.
    return pf::fw::makeBoard<ArticleDetailViewCtrl>(id);
}

std::shared_ptr<pf::fw::Responder> ArticleDetailViewCtrl::asObserver() { return responderRef().lock(); }

// ---- views

void ArticleDetailViewCtrl::createViews() {
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setTitle(std::string("详情"), std::nullopt);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar.setRightBtnTitle(std::nullopt, std::string("socialShare_share"), std::string("socialShare_share"), 2);
    view()->setBackgroundColor(Color::whiteColor());
    // Builds the scroll view and the labels that loadData fills, so it belongs to this step and
    // not to loading.
    layoutPage();
    view()->userInteractionEnabled = true;

    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    const Rect below{0, top, size.width, size.height - top};
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    article_parts::installEmptyView(*this, below, "暂无信息", [this, weak] {
        // The block holds a bare this, so the weak pointer is locked before the screen is touched.
        if (weak.lock()) emptyViewClick();
    });
    article_parts::installLoadingView(*this, below);

    addCommentBar();
}

void ArticleDetailViewCtrl::layoutPage() {
    const auto screen = pf::ui::mainScreenBounds().size;
    const double top = navigationBarHeight();
    // This height is provisional; fillPage replaces it with that of the whole content.
    detailView = pf::ui::make<pf::ui::View>(Rect{0, 0, screen.width, screen.height - top});
    detailView->setBackgroundColor(Color::whiteColor());
    layoutHeader();
    // Starts below the header's line, so layoutHeader has to run first. The height of 0 lasts
    // until fillPage has measured the text.
    contentLab = pf::ui::make<pf::ui::RichTextLabel>(Rect{15, separatorImgView1->frame().maxY() + 15, screen.width - 30, 0});
    contentLab->setBackgroundColor(Color::clear());
    detailView->addSubview(contentLab);
    layoutFacts();
    // Ends above the bottom by kBarRoom, so the end of the article can scroll clear of the comment
    // bar.
    detailScrollView = pf::ui::make<pf::ui::ScrollView>(Rect{0, top, screen.width, screen.height - top - kBarRoom});
    detailScrollView->setBackgroundColor(Color::whiteColor());
    detailScrollView->addSubview(detailView);
    view()->addSubview(detailScrollView);
}

void ArticleDetailViewCtrl::layoutHeader() {
    const double width = pf::ui::mainScreenBounds().size.width;
    articleTitle = article_parts::plainLabel(Rect{15, 20, width - 30, 30}, 17, kDark);
    articleTitle->numberOfLines = 1;
    typeLab = article_parts::plainLabel(Rect{15, articleTitle->frame().maxY() + 15, 20, 10}, 10, kGrey);
    typeLab->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    verticalSepaImg = line(Rect{typeLab->frame().maxX() + 10, typeLab->frame().origin.y, 0.5, 10}, kGrey);
    areaLab = article_parts::plainLabel(Rect{verticalSepaImg->frame().maxX() + 10, typeLab->frame().origin.y, 50, 10}, 10, kGrey);
    // The middle line on which the praise button and its icon are centred. The title ends at 20 +
    // 30 = 50, the labels start at 65 and are 10 high, so it lies at 70.
    const double middle = areaLab->frame().midY();
    auto normal = pf::ui::Image::named("hometown_praiseBg_normal");
    auto highlighted = pf::ui::Image::named("hometown_praiseBg_click");
    // On a screen 375 wide the button spans 320 to 360, the icon starts at 340 and the
    // right-aligned count spans 288 to 338, two points short of the icon.
    praiseBtn = pf::ui::make<pf::ui::Button>(Rect{width - 55, 0, 40, imageSize("hometown_praiseBg_normal").height});
    // Caps of half the picture's size leave only its middle to stretch, so the ends keep their
    // shape at the button's width.
    if (normal)
        praiseBtn->setBackgroundImage(normal->stretchable(static_cast<int>(normal->size().width / 2),
                                                          static_cast<int>(normal->size().height / 2)));
    if (highlighted)
        praiseBtn->setBackgroundImage(highlighted->stretchable(static_cast<int>(highlighted->size().width / 2),
                                                               static_cast<int>(highlighted->size().height / 2)),
                                      pf::ui::ControlStateHighlighted);
    praiseBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { praiseBtnPress(); },
                         pf::ui::ControlEventTouchUpInside);
    setCenterY(praiseBtn.get(), middle);
    praiseImg = pf::ui::make<pf::ui::ImageView>(Rect{{praiseBtn->frame().maxX() - 20, 0}, imageSize("hometown_praise_normal")});
    praiseImg->setImage(pf::ui::Image::named("hometown_praise_normal"));
    setCenterY(praiseImg.get(), middle);
    praiseLab = article_parts::plainLabel(Rect{praiseImg->frame().origin.x - 52, 0, 50, 10}, 10, kGrey, pf::ui::TextAlignment::Right);
    setCenterY(praiseLab.get(), praiseImg->frame().midY());
    separatorImgView1 = line(Rect{15, praiseBtn->frame().maxY() + 3, width - 30, 0.5});
    // Later subviews lie above earlier ones, so the icon and count have to follow the button or
    // its background would cover them.
    for (const auto& part : std::vector<std::shared_ptr<pf::ui::View>>{articleTitle, typeLab, verticalSepaImg, areaLab, praiseBtn,
                                                                       praiseImg, praiseLab, separatorImgView1})
        detailView->addSubview(part);
}

void ArticleDetailViewCtrl::layoutFacts() {
    const double width = pf::ui::mainScreenBounds().size.width - 30;
    // The rows inside use this block's own coordinates, so fillPage can move them all by moving
    // belowView. The height of 160 is replaced there too.
    belowView = pf::ui::make<pf::ui::View>(Rect{15, 0, width, 160});
    belowView->setBackgroundColor(Color::clear());
    separatorImgView6 = line(Rect{0, 15, width, 0.5});
    // Rows follow each other at 8 points of gap, 24 of text and 0.5 of line, or 32.5 in all: the
    // first starts at 23.5, the second at 56.
    travelMonthsLab = factRow(separatorImgView6->frame().maxY() + 8, width);
    separatorImgView2 = line(Rect{0, travelMonthsLab->frame().maxY(), width, 0.5});
    avgPriceLab = factRow(separatorImgView2->frame().maxY() + 8, width);
    separatorImgView3 = line(Rect{0, avgPriceLab->frame().maxY(), width, 0.5});
    addressLab = factRow(separatorImgView3->frame().maxY() + 8, width);
    separatorImgView4 = line(Rect{0, addressLab->frame().maxY(), width, 0.5});
    contactsLab = factRow(separatorImgView4->frame().maxY() + 8, width);
    const auto contactSize = imageSize("hometown_contact_normal");
    contactBtn = pf::ui::make<pf::ui::Button>(Rect{width - contactSize.width, 0, contactSize.width, contactSize.height});
    contactBtn->setBackgroundImage(pf::ui::Image::named("hometown_contact_normal"));
    contactBtn->setBackgroundImage(pf::ui::Image::named("hometown_contact_click"), pf::ui::ControlStateHighlighted);
    contactBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { contactBtnPress(); },
                          pf::ui::ControlEventTouchUpInside);
    setCenterY(contactBtn.get(), separatorImgView4->frame().maxY() + 16);
    separatorImgView5 = line(Rect{0, contactsLab->frame().maxY(), width, 0.5});
    readCountImg = pf::ui::make<pf::ui::ImageView>(Rect{{0, separatorImgView5->frame().maxY() + 15}, imageSize("hometown_readCount")});
    readCountImg->setImage(pf::ui::Image::named("hometown_readCount"));
    readCountLab = article_parts::plainLabel(Rect{readCountImg->frame().maxX() + 5, 0, 50, 30}, 10, kGrey);
    setCenterY(readCountLab.get(), readCountImg->frame().midY());
    dateLab = article_parts::plainLabel(Rect{width - 100, 0, 100, 30}, 10, kGrey, pf::ui::TextAlignment::Right);
    setCenterY(dateLab.get(), readCountLab->frame().midY());
    // Each view with the first fact row it sits in (4: the read-count row under all facts).
    const std::vector<std::pair<std::shared_ptr<pf::ui::View>, int>> rows = {
        {separatorImgView6, -1}, {travelMonthsLab, kMonths}, {separatorImgView2, kMonths}, {avgPriceLab, kPrice},
        {separatorImgView3, kPrice}, {addressLab, kAddress}, {separatorImgView4, kAddress}, {contactsLab, kTelephone},
        {contactBtn, kTelephone}, {separatorImgView5, kTelephone}, {readCountImg, kFactCount}, {readCountLab, kFactCount},
        {dateLab, kFactCount}};
    for (const auto& [part, row] : rows) {
        // Records the place each view has when all facts are present. fillFacts works from these
        // frames, and finds a view's row in factOfView at the same index, so both lists must grow
        // together.
        factFrames.emplace_back(part, part->frame());
        factOfView.push_back(row);
        belowView->addSubview(part);
    }
    detailView->addSubview(belowView);
}

std::shared_ptr<pf::ui::RichTextLabel> ArticleDetailViewCtrl::factLabel(Fact fact) const {
    switch (fact) {
        case kMonths: return travelMonthsLab;
        case kPrice: return avgPriceLab;
        case kAddress: return addressLab;
        // Covers kTelephone, the one fact without a case of its own.
        default: return contactsLab;
    }
}

std::shared_ptr<pf::ui::View> ArticleDetailViewCtrl::factLine(Fact fact) const {
    switch (fact) {
        // Gives the line below a fact, which is hidden along with it. The line above all the
        // facts, separatorImgView6, belongs to none and stays.
        case kMonths: return separatorImgView2;
        case kPrice: return separatorImgView3;
        case kAddress: return separatorImgView4;
        default: return separatorImgView5;
    }
}

// ---- data

void ArticleDetailViewCtrl::loadData() {
    if (!getDetailModel) {
        getDetailModel = ZTDataModel::modelWithObserver<GetDetailModel>(asObserver());
        getDetailModel->setId(articleId);
    }
    detailInfo = getDetailModel->detailInfo();
    // The model's stored article is shown only if it is the one this screen was opened for. It
    // fills the page before the request goes out, so the reader need not wait for the network.
    if (detailInfo && detailInfo->Id.value_or(0) == articleId.value_or(0)) {
        emptyView()->setHidden(true);
        fillPage();
    }
    if (PubFunction::isConnectNetWork()) {
        getDetailModel->getData();
        // The loading view is needed only when nothing was stored to read in the meantime.
        if (getDetailModel->resultArray.empty()) loadingView()->setHidden(false);
    } else {
        presentFailureTips("获取美丽家乡文章详情失败");
    }
    commentModel = ZTDataModel::modelWithObserver<CreatecommentModel>(asObserver());
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(this, kNeedUpdate, nullptr, [this, weak](const pf::Notification&) {
        // Reloads the article on the update notice, which also brings a fresh comment count to the
        // bar.
        if (weak.lock()) emptyViewClick();
    }, weak);
}

void ArticleDetailViewCtrl::freeData() {
    // praiseModel is made at the first press of the praise button, so it may well be null here.
    for (pf::fw::Model* model : std::vector<pf::fw::Model*>{getDetailModel.get(), praiseModel.get(), commentModel.get()})
        if (model) model->removeObserver(this);
    getDetailModel.reset();
    praiseModel.reset();
    commentModel.reset();
}

void ArticleDetailViewCtrl::emptyViewClick() {
    // After freeData there is no model, and a late notice or callback stops here.
    if (!getDetailModel) return;
    // The old model is let go before a new one asks, so an answer still under way for it is no
    // longer matched. detailInfo is kept, and the page stays filled until the new answer comes.
    getDetailModel->removeObserver(this);
    getDetailModel = ZTDataModel::modelWithObserver<GetDetailModel>(asObserver());
    getDetailModel->setId(articleId);
    getDetailModel->getData();
}

void ArticleDetailViewCtrl::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (getDetailModel && getDetailModel->isSelfApi(routine)) return getDetailApi(routine);
    if (praiseModel && praiseModel->isSelfApi(routine)) return praiseApi(routine);
    if (commentModel && commentModel->isSelfApi(routine)) return commentOper(routine);
}

void ArticleDetailViewCtrl::getDetailApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // During a reload the article already on the page stays in view without the loading view
        // over it.
        if (!detailInfo) loadingView()->setHidden(false);
        return;
    }
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        detailInfo = getDetailModel->detailInfo();
        // An answer may succeed and yet hold no article; fillPage reads detailInfo without a test,
        // so this case must end here.
        if (!detailInfo) return emptyView()->setHidden(false);
        emptyView()->setHidden(true);
        fillPage();
        myRelyConfiger->setCommentCount(detailInfo->CommentCount.value_or(0));
    } else if (routine.state() == State::Failed) {
        if (!PubFunction::isConnectNetWork()) presentFailureTips("网络不给力，请稍后重试");
        // Tapping the empty view runs emptyViewClick, which gives the reader a way to try again.
        emptyView()->setHidden(false);
    }
}

// ---- filling

std::string ArticleDetailViewCtrl::strWithNum(const std::optional<std::int64_t>& number) {
    return pf::format("%lld", static_cast<long long>(number.value_or(0)));
}

std::string ArticleDetailViewCtrl::getPhoneNum(const std::optional<std::string>& text) {
    std::string digits;
    // Keeps ASCII digits only: "Tel: 123-456" becomes "123456". A missing text gives an empty
    // string.
    for (char c : text.value_or(""))
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

void ArticleDetailViewCtrl::fillPage() {
    const double width = pf::ui::mainScreenBounds().size.width;
    articleTitle->setText(detailInfo->Title.value_or(""));
    typeLab->setText(detailInfo->TypeTitle.value_or(""));
    Rect frame = typeLab->frame();
    // The label is narrowed or widened to its text so that the line and the area name can follow
    // it. A type 40 points wide spans 15 to 55, which puts the line at 65 and the area name at
    // 75.5.
    frame.size.width = pf::ui::TextMetrics::sizeOf(typeLab->text(), pf::ui::Font::systemFont(10), {320, 0},
                                                  pf::ui::LineBreakMode::TailTruncation).width;
    typeLab->setFrame(frame);
    ViewFrameUtil::setLeft(verticalSepaImg.get(), typeLab->frame().maxX() + 10);
    ViewFrameUtil::setLeft(areaLab.get(), verticalSepaImg->frame().maxX() + 10);
    areaLab->setText(detailInfo->AreaTitle.value_or(""));
    praiseLab->setText(strWithNum(detailInfo->PraiseCount));

    std::string body = detailInfo->RichTextContent.value_or("");
    // Raw line breaks become markup breaks and double quotes become single ones, so a line ending
    // followed by "b" in double quotes turns into <br/>'b'.
    body = pf::replaceAll(pf::replaceAll(pf::replaceAll(body, "&nbsp;", ""), "\n", "<br/>"), "\"", "'");
    // The cleaned text is stored in the article itself, so the share panel, which is given
    // detailInfo, receives it in this form.
    detailInfo->RichTextContent = body;
    ZTLOG("RTC:%@", body);
    contentLab->setText(body);
    contentLab->userInteractionEnabled = true;
    contentLab->delegate = std::shared_ptr<pf::ui::RichTextLabelDelegate>(shared_from_this(), this);
    frame = contentLab->frame();
    // Must follow setText, as the height is measured from the new text at the label's width. The
    // photos and facts are placed from this label's lower edge.
    frame.size.height = contentLab->optimumSize().height;
    contentLab->setFrame(frame);

    const int rows = [this] {
        // Sets the hidden flags that the loop below counts, so it has to run first. The count
        // starts at 1 for the read-count row: with three facts present the block is four steps
        // high.
        fillFacts();
        int shown = 1;
        for (int fact = 0; fact < kFactCount; ++fact) shown += factLabel(static_cast<Fact>(fact))->hidden() ? 0 : 1;
        return shown;
    }();
    readCountLab->setText(strWithNum(detailInfo->ReadCount));
    dateLab->setText(detailInfo->CreateTime.value_or(""));
    // Needs the final height of contentLab and must come before the facts are placed. With photos
    // the facts start at the stack's lower edge, which already includes a gap; without them they
    // start 15 points below the text.
    buildPhotoStack();
    const double y = imageContent ? imageContent->frame().maxY() : contentLab->frame().maxY() + 15;
    belowView->setFrame(Rect{15, y, width - 30, kRowStep * rows});
    // A missing value counts as not praised; a present one is turned into a yes or no by
    // pf::Value.
    const bool praised = detailInfo->HasPraise && pf::Value(*detailInfo->HasPraise).toBool();
    praiseImg->setImage(pf::ui::Image::named(praised ? "hometown_praise_click" : "hometown_praise_normal"));
    const double height = belowView->frame().maxY() + 10;
    // The scroll range ends 10 points below the facts. detailView gets the same height so that it
    // reaches around all its subviews.
    detailScrollView->setContentSize({width, height});
    frame = detailView->frame();
    frame.size.height = height;
    detailView->setFrame(frame);
    photos.clear();
    if (detailInfo->ImgUrls)
        for (const auto& address : *detailInfo->ImgUrls)
            if (address.value() && address.value()->text()) photos.push_back(pf::ui::Photo::photoWithURL(*address.value()->text()));
}

void ArticleDetailViewCtrl::fillFacts() {
    const std::optional<std::string> values[] = {detailInfo->TravelMonths, detailInfo->AvgPrice, detailInfo->AddressDetail,
                                                 detailInfo->Contacts};
    bool missing[kFactCount];
    for (int fact = 0; fact < kFactCount; ++fact) {
        // One flag per fact drives everything below: the text, the row, its line, the dial button
        // and how far later rows move up.
        missing[fact] = !present(values[fact]);
        auto row = factLabel(static_cast<Fact>(fact));
        row->setText(missing[fact] ? std::string()
                                   : pf::format(fact == kPrice ? kPriceFormat : kFactFormat, kFactNames[fact],
                                                asText(*values[fact])));
        row->setHidden(missing[fact]);
        factLine(static_cast<Fact>(fact))->setHidden(missing[fact]);
    }
    // Without a telephone text there is nothing to dial, so the button goes with its row.
    contactBtn->setHidden(missing[kTelephone]);
    // Every fill lays the block out afresh: a view moves up one step for each missing row above it.
    for (std::size_t i = 0; i < factFrames.size(); ++i) {
        // Counts the missing facts strictly above the view's own row. If only the price is
        // missing, the address and telephone rows move up one step and the months row stays. The
        // read-count row counts all the facts, and the -1 of the top line is raised to 0, an empty
        // range.
        const int above = static_cast<int>(std::count(missing, missing + std::max(0, factOfView[i]), true));
        Rect frame = factFrames[i].second;
        // Subtracts from the recorded frame, not the present one; otherwise a second fill would
        // move the rows up again.
        frame.origin.y -= kRowStep * above;
        factFrames[i].first->setFrame(frame);
    }
}

void ArticleDetailViewCtrl::buildPhotoStack() {
    const double width = pf::ui::mainScreenBounds().size.width;
    // A reload fills the page again, so the old stack is removed before a new one is built.
    // Leaving imageContent null tells fillPage that there are no photos.
    if (imageContent) imageContent->removeFromSuperview();
    imageContent.reset();
    if (!detailInfo || !detailInfo->ImgUrls || detailInfo->ImgUrls->empty()) return;
    auto stack = pf::ui::make<pf::ui::View>(Rect{});
    auto placeholder = pf::ui::Image::named("rurividu_default_big");
    double top = 0;
    int index = 0;
    for (const auto& entry : *detailInfo->ImgUrls) {
        const auto* value = entry.value();
        const std::optional<std::string> address = value && value->text() ? std::optional<std::string>(*value->text()) : std::nullopt;
        auto photo = pf::ui::make<pf::fw::CachingImageView>(Rect{});
        photo->contentMode = pf::ui::ContentMode::ScaleAspectFit;
        photo->GET(StringExtension::convertUrl(address, 5, 290, 0), true, placeholder);
        // Read right after GET, so the frame takes the size of whatever image the view holds by
        // then, or zero if it holds none. The method does not come back to it when a picture
        // arrives later.
        const auto held = photo->image() ? photo->image()->size() : pf::ui::Size{};
        // Centres the photo: an image 290 wide on a screen of 375 starts at 42.5.
        Rect frame{(width - held.width) / 2, top, held.width, held.height};
        photo->setFrame(frame);
        stack->addSubview(photo);
        // A button of the same frame lies over the photo to take the tap, and its block keeps a
        // copy of the index.
        auto button = pf::ui::make<pf::ui::Button>(frame);
        button->tag = index;
        button->addTarget(this, [this, index](pf::ui::Control&, pf::ui::ControlEvent) { detailViewTap(index); },
                          pf::ui::ControlEventTouchUpInside);
        stack->addSubview(button);
        // The next photo starts at a whole number: a height of 193.6 adds 193 + 5 = 198. The final
        // value is the stack's height, so a gap remains under the last photo.
        top += static_cast<int>(held.height) + 5;
        ++index;
    }
    stack->setFrame(Rect{0, contentLab->frame().maxY() + 15, width, top});
    // The stack is a sibling of detailView, not a child. Its position still matches the text's,
    // since detailView starts at 0, 0, and being added later it lies on top and gets the taps.
    detailScrollView->addSubview(stack);
    imageContent = stack;
}

// ---- the reader

void ArticleDetailViewCtrl::detailViewTap(int index) {
    // The reader fetches its photos back from this screen through the delegate, so photos has to
    // be filled by then, as fillPage does.
    auto reader = ImageGroupReader::initWithDelegate(std::shared_ptr<ImageGroupReaderDelegate>(shared_from_this(), this));
    reader->displayActionButton = true;
    // The lower limit of 0 is applied before the cast, which would turn a negative index into a
    // huge one.
    reader->setCurrentPhotoIndex(static_cast<std::size_t>(std::max(0, index)));
    if (auto* navigation = navigationController()) navigation->pushViewController(reader, true);
}

std::shared_ptr<pf::ui::Photo> ArticleDetailViewCtrl::photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) {
    // An index past the end gives null instead of reading beyond the list.
    return index < photos.size() ? photos[index] : nullptr;
}

std::optional<std::string> ArticleDetailViewCtrl::photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) {
    // The reader's index starts at 0 and the title at 1, so index 0 of five photos reads "1/5".
    return pf::format("%d/%d", static_cast<int>(index + 1), static_cast<int>(photos.size()));
}

void ArticleDetailViewCtrl::richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel&, const std::string& address) {
    article_parts::openWebLink(address);
}

// ---- praise

void ArticleDetailViewCtrl::praiseBtnPress() {
    // A visitor is asked to sign in and no praise is sent.
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    // Made at the first press and kept for later ones, since the article id stays the same.
    if (!praiseModel) {
        praiseModel = ZTDataModel::modelWithObserver<PraiseModel>(asObserver());
        praiseModel->setId(articleId);
    }
    if (PubFunction::isConnectNetWork()) praiseModel->getDataFromUrl();
    else presentFailureTips("网络无法连接");
}

void ArticleDetailViewCtrl::praiseApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Failed) {
        if (!PubFunction::isConnectNetWork()) presentFailureTips("网络不给力，请稍后重试");
        return;
    }
    if (routine.state() != State::Succeeded) return;
    const std::int64_t code = codeOf(routine);
    // Praise given earlier has its own code. It is tested before the general refusal so that the
    // reader sees a kind message, and the count stays as it is.
    if (code == PraiseModel::kPraisedBefore) return presentSuccessTips("您已点赞");
    if (code != 0) return presentFailureTips(messageOf(routine, "点赞失败"));
    praiseImg->setImage(pf::ui::Image::named("hometown_praise_click"));
    int count = 0;
    try {
        // The new count is worked out from the label, without reloading the article: "12" becomes
        // "13". An empty text or one too large for int throws, counts as 0 and ends up as "1".
        count = std::stoi(praiseLab->text());
    } catch (const std::exception&) {
        count = 0;
    }
    praiseLab->setText(pf::format("%d", count + 1));
    // Sends the article's id along, so that a listener can tell which article was praised.
    pf::NotificationCenter::defaultCenter().post(kPraiseNotification, nullptr, pf::Value(articleId.value_or(0)));
}

// ---- comments

void ArticleDetailViewCtrl::myRelyConfiger_sendBtnClick(ReplyBarController& controller) {
    if (!commentModel) return;
    UMengAnalysisManager::sharedInstance().analysisEvent(5006);
    commentModel->objectId = articleId;
    commentModel->objectType = CommentObjectType::kHometownArticle;
    commentModel->content = controller.getSendContent();
    // Text sent from this page is meant for the article itself, so no comment id may be left in
    // the model, which is used for one send after another.
    commentModel->toCommentId.reset();
    commentModel->requestApi();
}

void ArticleDetailViewCtrl::commentOper(PrjApiRoutine& routine) {
    // Hands over emptyViewClick as the reload, through which the bar gets its new comment count.
    article_parts::commentAnswered(*this, *myRelyConfiger, routine, [this] { emptyViewClick(); });
}

void ArticleDetailViewCtrl::RurIviduReplyBtnClick(MyRelyConfiger&) {
    auto list = pf::fw::makeBoard<RurIviduReplyViewController>();
    // The id and kind are set before the push, because the list sends its first request while it
    // is creating its views.
    list->setObjectId(articleId);
    list->setObjectType(CommentObjectType::kHometownArticle);
    if (auto* navigation = navigationController()) navigation->pushViewController(list, true);
}

// ---- bar, share, telephone

void ArticleDetailViewCtrl::defaultMsgCenter(int command) {
    // 2 is the number createViews gives to the right bar button. Other commands, such as the back
    // button's 1, go to the base class.
    if (command == 2) {
        // Nothing to share before the article has come.
        if (!detailInfo) return;
        auto share = SystemSocial::initWithViewController(shared_from_this());
        share->info = detailInfo;
        share->showSocialShare();
        return;
    }
    BaseViewController::defaultMsgCenter(command);
}

void ArticleDetailViewCtrl::contactBtnPress() {
    auto web = pf::ui::make<pf::ui::WebView>(Rect{});
    // The web view has no size and shows nothing; it is there to load a tel: address, so contacts
    // of "123-456" give "tel:123456".
    web->loadRequest(pf::ui::WebRequest{pf::format("tel:%@", getPhoneNum(detailInfo ? detailInfo->Contacts : std::nullopt))});
    view()->addSubview(web);
    // Keeps a reference to the web view that was asked to dial.
    dialView = web;
}
