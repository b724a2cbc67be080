#pragma once
// The base of every project model: a PrjApiRoutine to the configured server, PrjDataLevel1 answers
// unless the subclass's load names others, the parameters every project request carries, and a
// cache per account. Subclasses call the base's load first, then set their result classes;
// their request operations fill the routine and call postWithUrl with "v1/<project>/<area>/<action>".
#include <string>

#include "app/service/model/ZTDataModel.h"

class PrjDataModel : public ZTDataModel {
public:
    PrjDataModel();

    void load() override;
    std::shared_ptr<ZTApiRoutine> newBaseApiRoutine() override;
    // "<ZTDataModel key>.userToken=<account>", the account stored under "lastLoginAccount" now.
    std::string getCacheKey() const override;

    void postWithUrl(const std::string& path) { postWithUrl(path, rowsPerPage); }
    // "pageIndex" and "pageSize" when rows > 0, "accessToken" when the account client holds a
    // non-empty one, and "version"; then the send.
    void postWithUrl(const std::string& path, int rows) override;

    // The routine's report (the system's `PrjApiRoutine:`): handled as ZTApiRoutine's.
    virtual void onPrjApiRoutine(PrjApiRoutine& routine) { onZTApiRoutine(routine); }
};
