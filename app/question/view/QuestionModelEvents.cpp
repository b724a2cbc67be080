/*
 * Matches the notice name against five known ones and turns each into calls on the page. The two
 * reload notices start the cells rendering afresh, while the three marking notices work from a
 * list of tags or verdicts. For "currentAnswerUpdate" data also flows back, from the marked cells
 * into the model.
 */
#include "app/question/view/QuestionModelEvents.h"

#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/QLQuestionScrollView.h"

bool showQuestionModelEvent(QLQuestionScrollView& page, QLQuestionModel& model, std::string_view name,
                            const pf::Value* first) {
    const pf::ValueList none;
    const pf::ValueList& list = first && first->isList() ? *first->listValue() : none;
    if (name == "allViewUpdate") {
        // True leaves the type 9 cells out; false or no parameter gives 0, which leaves none out.
        page.webViewReloadHtml(first && first->toBool() ? 9 : 0);
    } else if (name == "allExplainUpdate") {
        // The texts go into the cells before the reload, which calls loadHtmlContent on each.
        if (first && first->toBool()) page.explainViewReadData(model.getExplainData());
        page.webViewReloadHtml(0);
        page.setCommitBtnHidden(true);
        page.setAllOptionViewClick(false);
    } else if (name == "selectAnswerUpdate" || name == "currentAnswerUpdate" || name == "trueOrFlaseImageUpdate") {
        // An empty or missing list changes nothing but still counts as handled.
        if (list.empty()) return true;
        if (name == "selectAnswerUpdate") {
            page.updateSelectAnswerImageView_isDisplay(list, true);
        } else if (name == "currentAnswerUpdate") {
            for (const auto& cell : page.updateCurrentAnswerYetSelectImageView_isSelect(list, true))
                model.setCurrentAnswerSelectArray_isJudgeAnswerResult(
                    pf::ValueList(cell->optionIndexArray.begin(), cell->optionIndexArray.end()), false);
        } else {
            page.updateAllExplainViewTrueOrFlaseImage(list);
        }
    } else {
        return false;
    }
    return true;
}
