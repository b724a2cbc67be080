#pragma once
// The recommended articles of a catalogue ("v1/<project>/cms/getrecommendarticlelist"), a list
// without paging. The stored list is kept per catalogue for every account of the device: the
// recommendations do not depend on who reads them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/GetrecommendarticlelistItem.h"
#include "app/service/model/PrjDataModel.h"

class GetrecommendarticlelistModel : public PrjDataModel {
public:
    // The catalogue asked for; unset asks with 0 (the main screen's carousel).
    std::optional<std::string> catalogId;
    void setCatalogId(std::optional<std::string> id) { catalogId = std::move(id); }

    void load() override;
    void getDataFromUrl() override;
    // MD5 of "GetrecommendarticlelistModel&<catalogue as a number>&".
    std::string getCacheKey() const override;

    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> items() const;

private:
    int catalogNumber() const;
};
