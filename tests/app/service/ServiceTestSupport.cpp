/*
 * Turns values into property list text and puts a temporary folder in place of the app's bundle. A
 * TestBundle writes Info.plist, makes its folder the main one and resets AppConfig, so the next
 * use of AppConfig loads from that folder. A test has to write AppConfig.plist before that first
 * use. The destructor resets both again.
 */
#include "tests/app/service/ServiceTestSupport.h"

#include <fstream>

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Bundle.h"

namespace service_test {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    // Works character by character, so the & of an entity just written is not escaped again: a<b
    // becomes a&lt;b.
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string element(const pf::Value& value) {
    if (value.isBool()) return value.toBool() ? "<true/>" : "<false/>";
    if (value.isInt()) return "<integer>" + value.toText() + "</integer>";
    if (value.isDouble()) return "<real>" + value.toText() + "</real>";
    if (const auto* object = value.objectValue()) {
        std::string out = "<dict>";
        for (const auto& [key, item] : *object) out += "<key>" + escaped(key) + "</key>" + element(item);
        return out + "</dict>";
    }
    if (const auto* list = value.listValue()) {
        std::string out = "<array>";
        for (const auto& item : *list) out += element(item);
        return out + "</array>";
    }
    // Whatever is none of the kinds above ends up as a string element, plain text included.
    return "<string>" + escaped(value.textOr()) + "</string>";
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

std::string plistText(const pf::Value& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + element(value) + "</plist>\n";
}

TestBundle::TestBundle(const std::string& identifier, const pf::Value& info) {
    pf::Value plist = info;
    // Set on a copy and after the caller's entries, so the identifier argument wins over one in
    // info.
    plist.set("CFBundleIdentifier", identifier);
    writeFile(dir_.path() / "Info.plist", plistText(plist));
    pf::Bundle::setMainFolder(dir_.path());
    AppConfig::resetForTests();
}

TestBundle::~TestBundle() {
    AppConfig::resetForTests();
    pf::Bundle::resetForTests();
}

void TestBundle::writeAppConfig(const pf::Value& config) const { writeAppConfigText(plistText(config)); }

void TestBundle::writeAppConfigText(const std::string& text) const { writeFile(dir_.path() / "AppConfig.plist", text); }


RecordingResponder::RecordingResponder(const std::string& handlerName) {
    // The handler captures this, so the responder must stay at its address for as long as the
    // handler can be called.
    registerHandler(handlerName, [this](pf::fw::Message& m) { heard.push_back({m.state(), m.errorCode(), m.errorText()}); });
}

std::vector<pf::fw::MessageState> RecordingResponder::states() const {
    std::vector<pf::fw::MessageState> out;
    for (const auto& h : heard) out.push_back(h.state);
    return out;
}

}  // namespace service_test
