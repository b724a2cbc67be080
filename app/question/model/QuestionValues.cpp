/*
 * Reads loosely typed question maps without failing and grades the sub-questions of a display map
 * in place. The readers look up a key, check the kind of the value and fall back to a neutral
 * result. The sub-map functions hide the difference between a set, whose parts sit in its "option"
 * list, and a plain question, which is its own single part. Grading builds on both: it takes
 * pointers to the parts, writes the results through them and gathers the same results for the
 * caller.
 */
#include "app/question/model/QuestionValues.h"

namespace QuestionValues {

std::int64_t integer(const pf::Value& map, std::string_view key) {
    const pf::Value* value = map.get(key);
    return value && (value->isNumber() || value->isText()) ? value->toInt() : 0;
}

std::string text(const pf::Value& value) {
    if (value.isText()) return *value.text();
    return value.isNumber() ? value.toText() : std::string();
}

std::string text(const pf::Value& map, std::string_view key) {
    const pf::Value* value = map.get(key);
    return value ? text(*value) : std::string();
}

// The reference points into the map or at one shared empty list, so it holds only while the map
// lives and that entry is unchanged.
const pf::ValueList& list(const pf::Value& map, std::string_view key) {
    static const pf::ValueList none;
    const pf::Value* value = map.get(key);
    return value && value->isList() ? *value->listValue() : none;
}

std::vector<std::string> texts(const pf::Value& map, std::string_view key) {
    std::vector<std::string> items;
    for (const pf::Value& item : list(map, key)) items.push_back(text(item));
    return items;
}

// Returns a copy, so writes to it do not reach the map; subMaps gives the pointers for that. The
// index counts from 0 and is ignored for a plain question. A set with 3 options gives an empty map
// for index 3 or -1.
pf::Value subMapAt(const pf::Value& map, std::int64_t index) {
    if (integer(map, "questionType") != 50) return map;
    const pf::ValueList& options = list(map, "option");
    if (index < 0 || index >= static_cast<std::int64_t>(options.size()) || !options[index].isObject())
        return pf::Value(pf::ValueObject{});
    return options[index];
}

std::vector<pf::Value*> subMaps(pf::Value& map) {
    if (integer(map, "questionType") != 50) return {&map};
    std::vector<pf::Value*> maps;
    // The pointers lead into the map's own list, so adding or removing options while they are held
    // would leave them dangling.
    if (pf::Value* options = map.get("option"); options && options->isList())
        for (pf::Value& item : *options->listValue())
            if (item.isObject()) maps.push_back(&item);
    return maps;
}

std::vector<const pf::Value*> subMaps(const pf::Value& map) {
    // The cast only reuses the overload above, which does not modify the map, and the pointers go
    // out as const again.
    std::vector<pf::Value*> maps = subMaps(const_cast<pf::Value&>(map));
    return {maps.begin(), maps.end()};
}

GradedAnswers gradeSubQuestions(pf::Value& display, std::int64_t count,
                                const std::function<pf::Value(std::int64_t)>& grade) {
    GradedAnswers out;
    std::vector<pf::Value*> maps = subMaps(display);
    for (std::int64_t n = 1; n <= count; ++n) {
        // The graded map must hold "trueOrFlase", since that entry is dereferenced directly below.
        const pf::Value graded = grade(n);
        // Grading runs to count even when there are fewer display maps: with count 3 and 2 maps,
        // the third result is returned but shown nowhere.
        if (n <= static_cast<std::int64_t>(maps.size())) {
            pf::Value& shown = *maps[n - 1];
            shown.set("trueOrFlase", *graded.get("trueOrFlase"));
            // Without a new block, one already in the display map stays.
            if (const pf::Value* block = graded.get("disPlayAnswer")) shown.set("disPlayAnswer", *block);
            shown.set("currentAnswer", text(graded, "currentAnswer"));
        }
        out.verdicts.push_back(*graded.get("trueOrFlase"));
        // Verdicts and uploads get one entry per sub-question, while the ticks of all of them run
        // together in one flat list.
        out.uploads.emplace_back(text(graded, "computeDataUpload"));
        for (const pf::Value& tag : list(graded, "computeDataSelect")) out.ticks.push_back(tag);
    }
    return out;
}

}  // namespace QuestionValues
