#pragma once
// The test world's fresh question model, with the events it posts recorded in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/question/model/QLQuestionModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/support/world/TestWorld.h"

namespace tc::test {

class ModelFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }

    static QLQuestionModel& model() { return QLQuestionModel::shareInstance(); }

    // Loads the sample and builds its display map, then gives the option cells the tags the page
    // would: 1000 + k in display order, a stem first when there is one.
    static void show(std::int64_t id, int mode, std::shared_ptr<CAnwers> answer = nullptr) {
        show(sampleQuestion(id), mode, std::move(answer));
    }
    static void show(const std::shared_ptr<CQuestion>& question, int mode, std::shared_ptr<CAnwers> answer = nullptr) {
        model().loadQuestionData_UserArray(question, answer);
        model().setQuestionDisplayMode(mode);
        tagOptions();
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }
    static void tagOptions() {
        pf::Value& display = model().questionDisplayData;
        int tag = 1001;  // the stem holds 1000
        auto tagList = [&](pf::Value& map) {
            pf::ValueList tags;
            for (std::size_t i = 0; i < map.get("option")->size(); ++i) tags.emplace_back(tag++);
            map.set("cellViewTag", std::move(tags));
            ++tag;  // the answer block
        };
        if (display.get("questionType")->toInt() != 50) return tagList(display);
        for (pf::Value& sub : *display.get("option")->listValue()) {
            ++tag;  // the sub-question stem
            tagList(sub);
        }
    }

    static pf::ValueList pair(const char* sub, const char* option) { return {sub, option}; }

    // The names of the model's events since the last clear, in order.
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& note : pf::NotificationCenter::defaultCenter().recorded())
            if (note.name == QLQuestionModel::kEventNotification) names.push_back(note.userInfo.get("eventName")->textOr());
        return names;
    }
    // The first parameter of the last event of that name.
    static pf::Value parameter(const std::string& name, int which = 1) {
        pf::Value found;
        for (const auto& note : pf::NotificationCenter::defaultCenter().recorded())
            if (note.name == QLQuestionModel::kEventNotification && note.userInfo.get("eventName")->textOr() == name)
                if (auto* p = note.userInfo.get("eventParameter" + std::to_string(which))) found = *p;
        return found;
    }
};

}  // namespace tc::test
