/*
 * Builds the points reminder on a window of its own, slides it into place, and slides it out and
 * hides it when the button is tapped. The create-views signal builds the window, the box and its
 * labels; the will-appear signal then fills in the points and starts the slide, so it relies on
 * the build having run. The window and box made in the first step are what the later steps move
 * and hide.
 */
#include "app/course/view/header/CourseAlertController.h"

#include "app/screen/extension/WholeLine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Font;
using pf::ui::Rect;

namespace {

// Only the size of the frame matters here, because setting the centre afterwards replaces its
// origin. The label is already in the box when it is returned, so the caller just adds text, font
// and colour.
std::shared_ptr<pf::ui::Label> centredLabel(pf::ui::View& box, const Rect& frame, pf::ui::Point centre) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setCenter(centre);
    label->textAlignment = pf::ui::TextAlignment::Center;
    box.addSubview(label);
    return label;
}

}  // namespace

void CourseAlertController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    if (signal == pf::fw::ScreenSignal::CreateViews) buildViews();
    else if (signal == pf::fw::ScreenSignal::WillAppear) slideIn();
}

void CourseAlertController::buildViews() {
    const Rect screen = pf::ui::mainScreenBounds();
    view()->setFrame({0, 0, kWidth, kHeight});
    view()->setBackgroundColor(Color::clear());
    // The screen base gives every screen a bar; the reminder is a box over the page and has none.
    if (navigationView()) navigationView()->setHidden(true);

    window = pf::ui::make<pf::ui::Window>(screen);
    window->setBackgroundColor(Color::clear());
    window->windowLevel = pf::ui::WindowLevel::Alert;
    window->makeKeyAndVisible();
    view()->addSubview(window);

    mainAlertView = pf::ui::make<pf::ui::View>(Rect{0, 0, kWidth, kHeight});
    mainAlertView->setBackgroundColor(Color::whiteColor());
    mainAlertView->layer().cornerRadius = 10;
    mainAlertView->layer().masksToBounds = true;
    mainAlertView->layer().borderWidth = 0.5;
    mainAlertView->layer().borderColor = Color::hex(0x999999);
    // The box sits in the full-screen window, so this centre is in screen coordinates: 40 points
    // above the middle, or y 293.5 on a screen 667 high. slideIn reads it back as the place to
    // stop.
    mainAlertView->setCenter({screen.size.width / 2, screen.size.height / 2 - 40});
    window->addSubview(mainAlertView);

    pic = pf::ui::make<pf::ui::ImageView>(Rect{0, 0, 85, 85});
    // 135 is half of kWidth, the axis the picture and all three labels share. The picture spans y
    // 22.5 to 107.5, so the score at 55 and its caption at 80 lie on it and must be added after it
    // to show.
    pic->setCenter({135, 65});
    pic->setImage(pf::ui::Image::named("course_pointremind@2x.png"));
    mainAlertView->addSubview(pic);
    // The box's label heights suit the phone's font; here each is a whole line of its font,
    // centred where the box puts it, so the points and their caption are not cut.
    const Font points = Font::systemFont(30), caption = Font::systemFont(15);
    scoreLabel = centredLabel(*mainAlertView, wholeLineFrame({0, 0, 70, 25}, points), {135, 55});
    scoreLabel->setFont(points);
    scoreLabel->textColor = Color::red();
    picLabel = centredLabel(*mainAlertView, wholeLineFrame({0, 0, 40, 10}, caption), {135, 80});
    picLabel->setText(std::string("积分"));
    picLabel->setFont(caption);
    picLabel->textColor = Color::red();
    successLabel = centredLabel(*mainAlertView, {0, 0, 250, 16}, {135, 125});
    successLabel->setText(std::string(kCongratulation));

    // 153 + 45 = 198, which is kHeight, so the button fills the foot of the box and the box's mask
    // rounds its lower corners.
    button = pf::ui::make<pf::ui::Button>(Rect{0, 153, kWidth, 45}, pf::ui::ButtonType::System);
    button->setClipsToBounds(true);
    button->layer().borderWidth = 0.5;
    button->layer().borderColor = Color::black().withAlpha(0.14);
    button->setTitle(std::string("确定"));
    button->titleLabel().setFont(Font::systemFont(17));
    button->setTitleColor(Color::red());
    button->setTitleColor(Color::hex(0x999999), pf::ui::ControlStateHighlighted);
    // The handler holds the controller weakly and acts only if it still exists. A strong pointer
    // would make a cycle, since the controller owns the button and the button keeps the handler.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    button->addTarget(this, [weak, this](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (weak.lock()) clickButton(sender);
    }, pf::ui::ControlEventTouchUpInside);
    mainAlertView->addSubview(button);
}

// The points are read here, so point must be set before the screen appears; a missing value leaves
// the label blank. The resting centre has to be saved before the box is moved down to the screen's
// bottom edge, or the animation would have nowhere to return to.
void CourseAlertController::slideIn() {
    if (!mainAlertView) return;
    const double centreY = mainAlertView->center().y;
    scoreLabel->setText(point.value_or(""));
    mainAlertView->setCenter({mainAlertView->center().x, pf::ui::mainScreenBounds().size.height});
    mainAlertView->setAlpha(0);
    auto box = mainAlertView;
    pf::ui::animate(kSlideSeconds, [box, centreY] {
        box->setAlpha(1);
        box->setCenter({box->center().x, centreY});
    }, {}, box.get());
}

// The slide stops with the box's centre on the bottom edge, so its upper 99 points are still
// visible until the completion hides the window. Hiding any earlier would cut the animation short.
// The box and window are held until then, the controller's view only weakly.
void CourseAlertController::clickButton(pf::ui::Control&) {
    auto box = mainAlertView;
    auto layer = window;
    std::weak_ptr<pf::ui::View> own = view();
    pf::ui::animate(kSlideSeconds, [box] {
        box->setCenter({box->center().x, pf::ui::mainScreenBounds().size.height});
    }, [own, layer](bool) {
        if (auto root = own.lock()) root->setHidden(true);
        layer->setWindowHidden(true);
    }, box.get());
}
