/*
 * A fresh band replaces the earlier one on each initCenter call, and the stored header mode
 * decides what goes on it: slogans become the band's titles, weather is added as further labels
 * and an icon. showBand hangs the result in the main screen's scroll view, so vctrl has to be set
 * first. centerHeight reports the band's height whether or not it was hung there.
 */
#include "app/shell/view/center/CenterViewConfig.h"

#include "app/account/view/VisitConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/ShortScreen.h"
#include "platform/foundation/UserDefaults.h"

using pf::ui::Rect;

void CenterViewConfig::initCenter(Rect frame, const std::shared_ptr<WeatherEntity>& weather) {
    if (centerView) centerView->removeFromSuperview();
    centerView = pf::ui::make<MainCenterView>(frame);
    // The band's constructor has already placed its labels from the width and the screen class
    // alone, so changing the height afterwards does not move them.
    if (isShortScreen()) {
        Rect band = centerView->frame();
        band.size.height = 43;
        centerView->setFrame(band);
    }
    const auto mode = pf::UserDefaults::standard().integer(GetProjectInfoModel::kHeaderModeKey);
    // Dropping the band makes centerHeight answer 0, and a visitor gets this result in the other
    // modes as well.
    if (mode == 0 || VisitConfig::sharedInstance().isVisit()) {
        centerView.reset();
        return;
    }
    if (mode == 1) {
        centerView->setTitles({"全面从严治党", "全面依法治国", "全面深化改革", "全面建成小康社会"});
        centerView->reset();
        showBand();
    } else if (mode == 2) {
        if (weather) buildWeather(*weather);
        else ZTLOG("天气数据传入为空");
    }
}

void CenterViewConfig::showBand() {
    auto screen = vctrl.lock();
    if (screen && screen->mainScrollView) screen->mainScrollView->addSubview(centerView);
}

void CenterViewConfig::buildWeather(const WeatherEntity& weather) {
    const bool small = isShortScreen();
    const double right = pf::ui::mainScreenBounds().size.width / 2 + 30, top = small ? 5 : 15, gap = small ? 3 : 5;
    auto label = [&](Rect frame, const std::string& text) {
        auto made = pf::ui::make<pf::ui::Label>(frame);
        made->textColor = MainCenterView::red();
        // The phone's default label font (17) stood taller than these 15-point lines; 15 is the
        // largest whose line fits them, as the slogans' lines do.
        made->setFont(pf::ui::Font::systemFont(small ? 13 : 15));
        made->setText(text);
        centerView->addSubview(made);
        return made;
    };
    // The lower lines start from the bottom edge of the upper ones, so city and temperature must
    // be made before date and info. On a short screen the second line begins at 5 + 15 + 3 = 23
    // and ends at 38, inside the 43-point band.
    cityLabel = label(Rect(right, top, 120, 15), weather.City.value_or(""));
    dateLabel = label(Rect(right, cityLabel->frame().maxY() + gap, 120, 15), weather.Date.value_or(""));
    tmpLabel = label(Rect(61, top, 120, 15), weather.Tmp.value_or("") + "°C");
    infoLabel = label(Rect(61, tmpLabel->frame().maxY() + gap, 120, 15), weather.Info.value_or(""));

    const double side = small ? 35 : 40;
    icoImageView = pf::ui::make<pf::fw::CachingImageView>(Rect(15, 10, side, side));
    // Only the x of the frame above survives; the y moves to the band's middle, 21.5 in a band of
    // 43, so a 35-point picture spans 4 to 39.
    icoImageView->setCenter({icoImageView->center().x, centerView->bounds().size.height / 2});
    icoImageView->GET(weather.IcoUrl, true, pf::ui::Image::named(kWeatherPlaceholder));
    centerView->addSubview(icoImageView);
    showBand();
}
