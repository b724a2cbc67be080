#pragma once
// Which one-time guide overlays are still due, in the user defaults: "isFirstLogin" ("1" while
// guides may show) and "GuideDic" (guide key -> "1" for each guide not yet shown).
#include <string>
#include <vector>

class FirstGuide {
public:
    static constexpr const char* kFirstLoginKey = "isFirstLogin";
    static constexpr const char* kGuideDicKey = "GuideDic";

    // Every guide of the client, so each one shows once on a fresh install.
    static const std::vector<std::string>& guideKeys();

    // At launch: seeds the store on the first launch, and closes it on the first launch that
    // finds every guide shown.
    static void settingFirstLogin();
    // YES once per key while guides are on; the key is then gone from the store.
    static bool showGuide(const std::string& key);
};
