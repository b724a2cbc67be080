/*
 * Holds the simulated device's traits in one shared object and tells observers when its
 * orientation or volume changes. Locale, languages and time zone are not kept here but passed on
 * to `Locale`. Settings can also arrive as a JSON file: `loadConfiguration` parses it and
 * `configure` checks each key against a table before applying any of them through the ordinary
 * setters.
 */
#include "platform/foundation/Device.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"

namespace pf {

Device& Device::current() {
    static Device device;
    return device;
}

void Device::setModel(std::string model, std::string localizedModel) {
    model_ = std::move(model);
    localizedModel_ = std::move(localizedModel);
}

void Device::setSystem(std::string name, std::string version) {
    systemName_ = std::move(name);
    systemVersion_ = std::move(version);
}

int Device::systemMajorVersion() const {
    int major = 0;
    // Reads the leading digits only: "7.1.2" gives 7, and an empty version or one that starts with
    // a letter gives 0.
    for (char c : systemVersion_) {
        if (c < '0' || c > '9') break;
        major = major * 10 + (c - '0');
    }
    return major;
}

void Device::setScreen(double width, double height, double scale) {
    screenWidth_ = width;
    screenHeight_ = height;
    screenScale_ = scale;
}

DeviceRect Device::applicationFrame() const {
    // A visible status bar moves the frame down by its height and shortens it by the same amount,
    // so the bottom edge stays at the screen's.
    double bar = statusBarHidden_ ? 0 : kStatusBarHeight;
    return {0, bar, screenWidth_, screenHeight_ - bar};
}

void Device::setOrientation(DeviceOrientation orientation) {
    // Setting the same orientation again posts nothing.
    if (orientation == orientation_) return;
    DeviceOrientation previous = orientation_;
    // Stored before posting, so an observer that asks the device already sees the new value; the
    // old one travels in the notification.
    orientation_ = orientation;
    NotificationCenter::defaultCenter().post(
        kOrientationDidChange, this,
        Value::object({{"orientation", static_cast<int>(orientation)}, {"previous", static_cast<int>(previous)}}));
}

std::string Device::localeIdentifier() const { return Locale::identifier(); }
void Device::setLocaleIdentifier(std::string identifier) { Locale::setIdentifier(std::move(identifier)); }
std::vector<std::string> Device::preferredLanguages() const { return Locale::preferredLanguages(); }
void Device::setPreferredLanguages(std::vector<std::string> languages) {
    Locale::setPreferredLanguages(std::move(languages));
}
std::string Device::timeZone() const { return Locale::timeZone(); }
void Device::setTimeZone(std::string identifier) { Locale::setTimeZone(std::move(identifier)); }

void Device::setScreenBrightness(double value) { brightness_ = std::clamp(value, 0.0, 1.0); }

void Device::setVolume(double value) {
    // Clamped before the comparison: at full volume, a request for 1.5 becomes 1.0 and notifies no
    // one.
    value = std::clamp(value, 0.0, 1.0);
    if (value == volume_) return;
    volume_ = value;
    // Looping over the copy keeps the iteration valid when the observers change. One that is
    // removed during the round by an earlier observer is still called this time.
    auto observers = volumeObservers_;  // an observer may remove itself
    for (const auto& [token, observer] : observers) observer(volume_);
}

std::uint64_t Device::addVolumeObserver(VolumeObserver observer) {
    // Tokens count upward and are not reused after a removal, so an old token cannot remove a
    // newer observer.
    std::uint64_t token = nextObserver_++;
    volumeObservers_.emplace(token, std::move(observer));
    return token;
}

void Device::removeVolumeObserver(std::uint64_t token) { volumeObservers_.erase(token); }

namespace {

std::optional<InterfaceIdiom> idiomNamed(const std::string& name) {
    if (name == "phone") return InterfaceIdiom::Phone;
    if (name == "tablet") return InterfaceIdiom::Tablet;
    if (name == "unspecified") return InterfaceIdiom::Unspecified;
    return std::nullopt;
}

std::optional<DeviceOrientation> orientationNamed(const std::string& name) {
    static const std::pair<const char*, DeviceOrientation> names[] = {
        {"unknown", DeviceOrientation::Unknown},
        {"portrait", DeviceOrientation::Portrait},
        {"portraitUpsideDown", DeviceOrientation::PortraitUpsideDown},
        {"landscapeLeft", DeviceOrientation::LandscapeLeft},
        {"landscapeRight", DeviceOrientation::LandscapeRight},
        {"faceUp", DeviceOrientation::FaceUp},
        {"faceDown", DeviceOrientation::FaceDown},
    };
    for (const auto& [n, o] : names)
        if (name == n) return o;
    return std::nullopt;
}

// One item that is not text rejects the whole list; an empty list is accepted.
std::optional<std::vector<std::string>> textList(const Value& v) {
    const ValueList* list = v.listValue();
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    for (const Value& item : *list) {
        if (!item.isText()) return std::nullopt;
        out.push_back(*item.text());
    }
    return out;
}

// One configuration key: whether a value fits it, and how it is applied.
struct Setting {
    const char* key;
    // Must be true before `apply` is called, because the `apply` functions dereference the text or
    // lookup result without checking it again.
    bool (*fits)(const Value&);
    void (*apply)(Device&, const Value&);
};

bool isText(const Value& v) { return v.isText(); }
bool isNumber(const Value& v) { return v.isInt() || v.isDouble(); }
bool isFlag(const Value& v) { return v.isBool(); }

// Names match exactly, including case. Where a setter takes several values at once, the entry
// passes the device's current ones for the rest, so "screenWidth" leaves height and scale alone.
// Setting them one by one thus gives the same result in whatever order the keys come. The lambdas
// capture nothing, which lets them convert to plain function pointers.
const Setting kSettings[] = {
    {"idiom", [](const Value& v) { return v.isText() && idiomNamed(*v.text()); },
     [](Device& d, const Value& v) { d.setIdiom(*idiomNamed(*v.text())); }},
    {"model", isText, [](Device& d, const Value& v) { d.setModel(*v.text(), d.localizedModel()); }},
    {"localizedModel", isText, [](Device& d, const Value& v) { d.setModel(d.model(), *v.text()); }},
    {"systemName", isText, [](Device& d, const Value& v) { d.setSystem(*v.text(), d.systemVersion()); }},
    {"systemVersion", isText, [](Device& d, const Value& v) { d.setSystemVersion(*v.text()); }},
    {"machine", isText, [](Device& d, const Value& v) { d.setMachine(*v.text()); }},
    {"identifier", isText, [](Device& d, const Value& v) { d.setIdentifier(*v.text()); }},
    {"screenWidth", isNumber,
     [](Device& d, const Value& v) { d.setScreen(v.toDouble(), d.screenBounds().height, d.screenScale()); }},
    {"screenHeight", isNumber,
     [](Device& d, const Value& v) { d.setScreen(d.screenBounds().width, v.toDouble(), d.screenScale()); }},
    {"screenScale", isNumber,
     [](Device& d, const Value& v) { d.setScreen(d.screenBounds().width, d.screenBounds().height, v.toDouble()); }},
    {"statusBarHidden", isFlag, [](Device& d, const Value& v) { d.setStatusBarHidden(v.toBool()); }},
    {"orientation", [](const Value& v) { return v.isText() && orientationNamed(*v.text()); },
     [](Device& d, const Value& v) { d.setOrientation(*orientationNamed(*v.text())); }},
    {"locale", isText, [](Device& d, const Value& v) { d.setLocaleIdentifier(*v.text()); }},
    {"preferredLanguages", [](const Value& v) { return textList(v).has_value(); },
     [](Device& d, const Value& v) { d.setPreferredLanguages(*textList(v)); }},
    {"timeZone", [](const Value& v) { return v.isText() && Locale::isKnownTimeZone(*v.text()); },
     [](Device& d, const Value& v) { d.setTimeZone(*v.text()); }},
    {"brightness", isNumber, [](Device& d, const Value& v) { d.setScreenBrightness(v.toDouble()); }},
    {"volume", isNumber, [](Device& d, const Value& v) { d.setVolume(v.toDouble()); }},
    {"idleTimerDisabled", isFlag, [](Device& d, const Value& v) { d.setIdleTimerDisabled(v.toBool()); }},
    {"cameraAvailable", isFlag, [](Device& d, const Value& v) { d.setCameraAvailable(v.toBool()); }},
    {"supportsDisplayLink", isFlag, [](Device& d, const Value& v) { d.setSupportsDisplayLink(v.toBool()); }},
};

const Setting* settingNamed(const std::string& key) {
    for (const Setting& s : kSettings)
        if (key == s.key) return &s;
    return nullptr;
}

}  // namespace

bool Device::configure(const Value& settings) {
    const ValueObject* object = settings.objectValue();
    if (!object) return false;
    // First pass, check only: an unknown key or an unfitting value refuses the whole configuration
    // while the device is still untouched.
    for (const auto& [key, value] : *object) {
        const Setting* s = settingNamed(key);
        if (!s || !s->fits(value)) return false;
    }
    // Each key was found in the pass above, so the lookup cannot return null here. The setters
    // notify as usual, so a new "volume" or "orientation" reaches the observers.
    for (const auto& [key, value] : *object) settingNamed(key)->apply(*this, value);
    return true;
}

bool Device::loadConfiguration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream content;
    content << in.rdbuf();
    std::optional<Value> json = parseJson(content.str());
    // Text that does not parse as JSON gives false, like a file that cannot be opened.
    return json && configure(*json);
}

void Device::resetForTests() {
    // Overwrites the shared object in place, so references from `current()` stay valid while its
    // settings return to their defaults.
    Device fresh;
    *this = std::move(fresh);
    // Locale settings live outside the device object and need their own reset.
    Locale::resetForTests();
}

}  // namespace pf
