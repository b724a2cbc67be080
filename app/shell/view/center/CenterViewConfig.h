#pragma once
// Builds the main screen's centre band for the stored header mode: the four slogans (mode 1), the
// day's weather (mode 2), or no band (mode 0 and for visitors). The main screen reads the band's
// height to place its module grid.
#include <memory>

#include "app/shell/model/GetProjectInfoEntity.h"
#include "app/shell/view/center/MainCenterView.h"
#include "platform/framework/CachingImageView.h"

class MainViewController;

class CenterViewConfig {
public:
    static constexpr const char* kWeatherPlaceholder = "weather_default";

    // The main screen it serves; the main screen owns the builder, not the other way round.
    std::weak_ptr<MainViewController> vctrl;
    std::shared_ptr<MainCenterView> centerView;
    std::shared_ptr<pf::ui::Label> cityLabel, dateLabel, infoLabel, tmpLabel;
    std::shared_ptr<pf::fw::CachingImageView> icoImageView;

    void setVctrl(std::weak_ptr<MainViewController> screen) { vctrl = std::move(screen); }
    // Replaces the band. A weather band without a weather record is kept but not shown, so the
    // main screen still leaves its height free.
    void initCenter(pf::ui::Rect frame, const std::shared_ptr<WeatherEntity>& weather);
    double centerHeight() const { return centerView ? centerView->frame().size.height : 0; }

private:
    void showBand();
    void buildWeather(const WeatherEntity& weather);
};
