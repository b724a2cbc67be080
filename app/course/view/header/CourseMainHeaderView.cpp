/*
 * Assembles the course header in code as a registered layout and fills it from a course record.
 * loadFromLayout asks the registry for that layout and gets back the header that buildHeader made
 * and wired; awakeFromNib sets the parts that do not depend on a course, and fillData sets the
 * title, mark, picture and study progress. Taps on the two buttons are handed to the delegate.
 */
#include "app/course/view/header/CourseMainHeaderView.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> mapped(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

// The picture across the header under a darkening mask, the title and mark at the bottom left,
// the bar along the bottom edge, the return button at the top left and the tips button beside
// the title.
void buildHeader(pf::ui::LayoutLoad& load) {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double height = CourseMainHeaderView::kHeight;
    auto header = load.make<CourseMainHeaderView>(Rect{0, 0, width, height});
    header->setClipsToBounds(true);
    auto picture = load.make<pf::fw::CachingImageView>(Rect{0, 0, width, height});
    picture->autoresizingMask = pf::ui::FlexibleWidth;
    header->addSubview(picture);
    // The order of adding is the drawing order: the mask must follow the picture to darken it, and
    // the title, mark and buttons come later so that they stay bright.
    auto mask = load.make<pf::ui::ImageView>(Rect{0, 0, width, height});
    mask->autoresizingMask = pf::ui::FlexibleWidth;
    header->addSubview(mask);
    // The title ends at width - 65, five points short of the tips button, so a long name does not
    // run under it. On a 375-point screen the title covers x 15 to 310 and the button 315 to 365.
    auto title = load.make<pf::ui::Label>(Rect{15, height - 58, width - 80, 24});
    title->setFont(pf::ui::Font::boldSystemFont(18));
    title->textColor = pf::ui::Color::whiteColor();
    header->addSubview(title);
    auto mark = load.make<pf::ui::ImageView>(Rect{15, height - 30, 40, 18});
    header->addSubview(mark);
    auto back = load.make<pf::ui::View>(Rect{0, height - 4, width, 4});
    back->autoresizingMask = pf::ui::FlexibleWidth;
    header->addSubview(back);
    // Starts with no width, on the same 4-point strip as the grey track and added after it, so
    // progress covers the track from the left once fillData widens it.
    auto bar = load.make<pf::ui::ImageView>(Rect{0, height - 4, 0, 4});
    header->addSubview(bar);
    auto returnButton = load.make<pf::ui::Button>(Rect{0, 20, 44, 44});
    returnButton->setImage(mapped("nav_back"));
    returnButton->setImage(mapped("nav_back_hover"), pf::ui::ControlStateHighlighted);
    header->addSubview(returnButton);
    // A finger's height above the bar, though the tips button shows nothing.
    auto tips = load.make<pf::ui::Button>(Rect{width - 60, height - 48, 50, 44});
    tips->autoresizingMask = pf::ui::FlexibleLeftMargin;
    header->addSubview(tips);
    // These assignments do the work of layout outlets. The methods below find the parts only
    // through these fields, and test each for null before using it.
    header->imageViewCourse = picture;
    header->imageViewMask = mask;
    header->courseName = title;
    header->imageViewXuanXiuOrBiXiu = mark;
    header->viewRealProgressBack = back;
    header->viewRealProgress = bar;
    load.connect(*returnButton, pf::ui::ControlEventTouchUpInside, *header, &CourseMainHeaderView::returnBtnPress);
    load.connect(*tips, pf::ui::ControlEventTouchUpInside, *header, &CourseMainHeaderView::tipsBtnPress);
    load.addTopLevel(header);
}

PF_REGISTER_LAYOUT(CourseMainHeaderView::kLayout, buildHeader);

}  // namespace

// Takes the last top-level object, which is the header, as buildHeader adds just that one. The
// result is null if the registry returns nothing or the object is of another type, so callers need
// to check it.
std::shared_ptr<CourseMainHeaderView> CourseMainHeaderView::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CourseMainHeaderView>(objects.back());
}

void CourseMainHeaderView::awakeFromNib() {
    View::awakeFromNib();
    if (auto* mark = imageViewXuanXiuOrBiXiu.get()) mark->setHidden(false);
    if (auto* title = courseName.get()) title->setHidden(false);
    if (auto* mask = imageViewMask.get()) {
        auto image = pf::ui::Image::named("course_listBg_mask.png");
        mask->setImage(image ? image->stretchable(static_cast<int>(bounds().size.width), 0) : nullptr);
    }
    if (auto* back = viewRealProgressBack.get()) back->setBackgroundColor(pf::ui::Color::hex(0x7C7C7C, 0.5));
}

// A null record leaves the header as it was. Absent fields have defaults: an empty title, and the
// optional mark when IsRequired is missing.
void CourseMainHeaderView::fillData(const std::shared_ptr<CourseListEntity>& record) {
    if (!record) return;
    if (auto* title = courseName.get()) title->setText(record->CourseTitle.value_or(""));
    if (auto* mark = imageViewXuanXiuOrBiXiu.get())
        mark->setImage(mapped(record->IsRequired.value_or(0) != 0 ? "course_required" : "course_option"));
    if (auto* picture = imageViewCourse.get()) {
        const bool hasLogo = record->LogoUrl && !record->LogoUrl->empty();
        // GET is called with or without a logo; when the address is missing or empty, "1" is
        // passed in its place, along with the default picture.
        picture->GET(hasLogo ? record->LogoUrl : std::optional<std::string>("1"), true, mapped("course_listBg_default"));
        picture->contentMode = pf::ui::ContentMode::ScaleAspectFill;
        // Aspect fill can make the image larger than its view, so the overflow is clipped.
        picture->setClipsToBounds(true);
        picture->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    }
    const double courseHour = record->CourseHour.value_or(0);
    auto* bar = viewRealProgress.get();
    // Without a positive course length there is no ratio to show, and this return also avoids
    // dividing by zero.
    if (!bar || courseHour <= 0) return;
    Rect frame = bar->frame();
    // The bar takes the studied share of the header's width: 1.5 of 6 hours on a 320-point header
    // gives 80. The share is not capped, so 9 of 6 hours gives 480, of which the header's clipping
    // shows only the first 320.
    frame.size.width = record->UserHour.value_or(0) / courseHour * bounds().size.width;
    bar->setFrame(frame);
    auto image = mapped("course-main-tableProgress");
    bar->setImage(image ? image->stretchable(1, 0) : nullptr);
}

// The delegate is held weakly, so a tap after its owner has gone does nothing; the same holds for
// the tips button.
void CourseMainHeaderView::returnBtnPress(pf::ui::Control& button) {
    if (auto owner = delegate.lock()) owner->courseMainHeaderView_returnBtnPress(*this, button);
}

void CourseMainHeaderView::tipsBtnPress(pf::ui::Control& button) {
    if (auto owner = delegate.lock()) owner->courseMainHeaderView_studyTipsBtnPress(*this, button);
}
