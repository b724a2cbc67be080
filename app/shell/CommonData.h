#pragma once
// Application-wide state about the current learner and the device, and the style-dependent image
// names. One instance per process, created on first use; main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ContinueStudyInfo;
class YOAUserObject;

class CommonData {
public:
    static CommonData& sharedInstance();
    // Drops the instance so that the next sharedInstance() reads the store afresh (tests only).
    static void resetForTests();

    // The image name to load for the project's style: "B", a missing or an empty style keeps the
    // name; otherwise the first of "<L><base><ext>", "<L><base>@2x", "<L><base>@2x<ext>" that the
    // bundle holds, else the name given.
    static std::string chgResourceName(std::string_view imageName);
    // True when the main bundle holds a file of exactly that name.
    static bool resourceIsExists(std::string_view fileName);

    // The project's style text of the URL configuration ("R-RED", "G-GREEN", "B-Blue" or the
    // stored value itself); nothing before the configuration is loaded.
    static std::optional<std::string> projectStyle();
    // Sets the URL configuration's stored style (nothing empties it).
    static void setProjectStyle(std::optional<std::string> style);

    bool hasUserLogin() const;
    std::shared_ptr<YOAUserObject> getUserInfo() const;

    bool isDownloadInAllNetwork() const;
    void setIsDownloadInAllNetwork(bool allNetworks);

    // Per-account keys: MD5 (upper-case hex) of texts built on "lastLoginAccount", so any typed
    // account name gives a plain key.
    std::string getSaveUserContinueStudyInfoKey() const;
    std::shared_ptr<ContinueStudyInfo> getUserContinueStudyInfo();
    void setUserContinueStudyInfo(std::shared_ptr<ContinueStudyInfo> info);
    std::string getLastStudyTargetIdKey() const;
    std::optional<std::string> getLastStudyTargetId() const;
    // Nothing removes the stored id.
    void setLastStudyTargetId(const std::optional<std::string>& targetId);

    bool isFirstRunApp() const;
    void setNoFirstRunApp();

    // Addresses starting with "http:" or "https:" (any case) are kept; others lose every "~" and
    // follow httpUrlBase.
    std::string getFullQAUserLogo(std::string_view address) const;

    bool isUserAddLoginLogSuccess() const;
    void saveUserAddLoginLogSuccess();

    std::string getImgUrlSchemeName(std::string_view key) const;
    std::string getImgUrlSmallSchemeName() const { return getImgUrlSchemeName("smallScheme"); }
    std::string getImgUrlMiddleSchemeName() const { return getImgUrlSchemeName("middleScheme"); }
    std::string getImgUrlLargeSchemeName() const { return getImgUrlSchemeName("largeScheme"); }

    bool m_HaveNewVersion = false;
    bool isShowContinueStudyInfo = true;
    std::shared_ptr<ContinueStudyInfo> continueStudyInfo;
    std::map<std::string, bool> addUserLoginLogDic;

    CommonData(const CommonData&) = delete;
    CommonData& operator=(const CommonData&) = delete;

private:
    CommonData();
    friend struct std::default_delete<CommonData>;
    ~CommonData() = default;
};
