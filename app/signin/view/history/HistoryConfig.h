#pragma once
// Row heights of the "党史上的今天" list, measured as the row lays itself out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/signin/model/HistoryTodayRecords.h"
#include "platform/ui/Label.h"

class HistoryConfig {
public:
    static constexpr double kPictureStep = 215;

    std::vector<std::shared_ptr<HistoryTodayEntity>> resultArray;
    void setResultArray(std::vector<std::shared_ptr<HistoryTodayEntity>> entries) { resultArray = std::move(entries); }

    // Title + text + 63 + 215 per picture; an index past the end counts as an empty entry.
    double getHeightFromeIndex(long index) const;

    // A text as the row's label shows it, sized to fit: the row's width, system font 15, line
    // spacing 9, paragraph spacing 15 (0 for an empty text).
    static double textHeight(const std::string& text);
    // The label given the text's spacings and sized to fit within its own width (the toolkit's
    // fitting alone lays the text out on one line of any width).
    static void fitText(pf::ui::Label& label, const std::optional<std::string>& text);
    static std::vector<std::string> pictures(const HistoryTodayEntity* entry);
};
