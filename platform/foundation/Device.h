#pragma once
// The device profile everything reads: idiom, model and system, screen, orientation, status bar,
// locale and time zone, brightness, volume and a few capability flags. One process-wide profile,
// set by tests or loaded from a JSON configuration; the default is a phone of 320 x 568 points at
// scale 2 running system "10.2", portrait, locale "zh_CN", in the host's time zone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf {

enum class InterfaceIdiom { Unspecified = -1, Phone = 0, Tablet = 1 };

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// Points, origin at the top left.
struct DeviceRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

class Device {
public:
    static constexpr double kStatusBarHeight = 20;
    // Posted on the default notification centre when the orientation changes; userInfo holds
    // "orientation" (the new value) and "previous".
    static constexpr const char* kOrientationDidChange = "DeviceOrientationDidChangeNotification";

    static Device& current();

    InterfaceIdiom idiom() const { return idiom_; }
    // Unspecified counts as a phone.
    bool isTablet() const { return idiom_ == InterfaceIdiom::Tablet; }
    void setIdiom(InterfaceIdiom idiom) { idiom_ = idiom; }

    const std::string& model() const { return model_; }
    const std::string& localizedModel() const { return localizedModel_; }
    const std::string& systemName() const { return systemName_; }
    const std::string& systemVersion() const { return systemVersion_; }
    // The hardware machine text ("hw.machine").
    const std::string& machine() const { return machine_; }
    const std::string& identifier() const { return identifier_; }
    void setModel(std::string model, std::string localizedModel);
    void setSystem(std::string name, std::string version);
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    void setMachine(std::string machine) { machine_ = std::move(machine); }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    // The system version's major number ("9.3" -> 9), for version branches.
    int systemMajorVersion() const;

    DeviceRect screenBounds() const { return {0, 0, screenWidth_, screenHeight_}; }
    double screenScale() const { return screenScale_; }
    void setScreen(double width, double height, double scale);
    // The screen less the status bar while it is shown.
    DeviceRect applicationFrame() const;

    bool statusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }

    DeviceOrientation orientation() const { return orientation_; }
    // Posts kOrientationDidChange when the value changes.
    void setOrientation(DeviceOrientation orientation);

    // Forwarded to Locale, which dates, numbers and requests read.
    std::string localeIdentifier() const;
    void setLocaleIdentifier(std::string identifier);
    std::vector<std::string> preferredLanguages() const;
    void setPreferredLanguages(std::vector<std::string> languages);
    std::string timeZone() const;
    void setTimeZone(std::string identifier);

    // 0-1.
    double screenBrightness() const { return brightness_; }
    void setScreenBrightness(double value);
    double volume() const { return volume_; }
    // Observers hear every change, in registration order.
    void setVolume(double value);
    using VolumeObserver = std::function<void(double volume)>;
    std::uint64_t addVolumeObserver(VolumeObserver observer);
    void removeVolumeObserver(std::uint64_t token);

    bool idleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
    bool cameraAvailable() const { return cameraAvailable_; }
    void setCameraAvailable(bool available) { cameraAvailable_ = available; }
    bool supportsDisplayLink() const { return supportsDisplayLink_; }
    void setSupportsDisplayLink(bool supported) { supportsDisplayLink_ = supported; }

    // Applies the keys present in a JSON object (others keep their value):
    //   idiom ("phone", "tablet", "unspecified"), model, localizedModel, systemName, systemVersion,
    //   machine, identifier, screenWidth, screenHeight, screenScale, statusBarHidden,
    //   orientation ("portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight",
    //   "faceUp", "faceDown", "unknown"), locale, preferredLanguages, timeZone, brightness,
    //   volume, idleTimerDisabled, cameraAvailable, supportsDisplayLink.
    // False (and nothing applied) when the value is not an object or a key has the wrong kind
    // or an unknown name.
    bool configure(const Value& settings);
    bool loadConfiguration(const std::filesystem::path& file);

    // Back to the default profile; observers are dropped.
    void resetForTests();

private:
    Device() = default;

    InterfaceIdiom idiom_ = InterfaceIdiom::Phone;
    std::string model_ = "iPhone";
    std::string localizedModel_ = "iPhone";
    std::string systemName_ = "iOS";
    std::string systemVersion_ = "10.2";
    std::string machine_ = "iPhone8,4";
    std::string identifier_ = "6F1C2A4E-3B5D-4C7E-9A0B-1D2E3F405162";
    double screenWidth_ = 320;
    double screenHeight_ = 568;
    double screenScale_ = 2;
    bool statusBarHidden_ = false;
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
    double brightness_ = 0.5;
    double volume_ = 0.5;
    bool idleTimerDisabled_ = false;
    bool cameraAvailable_ = true;
    bool supportsDisplayLink_ = true;
    std::map<std::uint64_t, VolumeObserver> volumeObservers_;
    std::uint64_t nextObserver_ = 1;
};

}  // namespace pf
