#pragma once
// The form design that the completion and edit forms share: server-defined rows by input kind
// (typed text, date, picker by field kind, department), a value store from field name to the text
// shown, the pickers and their notifications, the date flow on both date pickers, text checks as a
// field is left, the keyboard's room, and the mapping of the stored values onto the record sent.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/model/field/ProjectFieldEntity.h"
#include "app/profile/model/field/TraineeModelEntity.h"
#include "app/profile/view/date/DatePickerSheet.h"
#include "app/profile/view/date/LSDatePicker.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/refresh/QLTableView_Delegate.h"
#include "platform/ui/TextField.h"

class ApiRoutine;

class PersonalDataFormViewController : public BaseViewController,
                                       public QLTableView_Delegate,
                                       public pf::ui::TextFieldDelegate,
                                       public LSDatePickerDelegate,
                                       public DatePickerSheetDelegate {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kDateScrollDelay = 0.5;
    static const std::vector<std::string>& nationList();

    PersonalDataFormViewController();

    std::shared_ptr<QLTableView> tableView;
    // Field name → the text shown and entered.
    std::map<std::string, std::string> submitDic;
    double dateScrollY = 0;
    std::weak_ptr<pf::ui::TextField> textView;
    // Held while it is edited: a row scrolled away retires its cell, and the field must still be
    // there to be left (checked and stored) when the focus moves on.
    std::shared_ptr<pf::ui::TextField> activeTextField;
    bool isKeyboardShow = false;
    std::shared_ptr<TraineeModelEntity> traineeModelEntity;

    // The fields in row order and the entity that carries the option lists.
    virtual FieldList fields() const = 0;
    virtual std::shared_ptr<UserInfoFieldEntity> optionSource() const = 0;

    std::optional<std::string> getFieldNameByType(std::int64_t kind) const;
    std::shared_ptr<ProjectFieldEntity> getFieldEntityByName(const std::string& name) const;
    // Fills traineeModelEntity from the store; false when nothing could be filled.
    virtual bool getUserInfoData();

    void setArea(const pf::Value& info);
    void setCommonData(const pf::Value& info);
    void setDepartmentData(const pf::Value& info);
    void keyboardWillShow(const pf::Notification& note);
    void keyboardWillHide();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    // Rows.
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(fields().size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kRowHeight;
    }
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    // Text fields.
    void textFieldDidBeginEditing(pf::ui::TextField* field) override;
    void textFieldDidEndEditing(pf::ui::TextField* field) override;
    bool textFieldShouldEndEditing(pf::ui::TextField* field) override;
    bool textFieldShouldReturn(pf::ui::TextField* field) override;

    // Date pickers.
    void datePicker_clickedButtonAtIndex(LSDatePicker& picker, int index) override;
    void datePickerSheet_chosenDate_clickedButtonAtIndex(DatePickerSheet& sheet, pf::Date date, int index) override;

protected:
    // The form's own parts.
    virtual void buildForm() = 0;
    virtual bool showsPlaceholder() const { return true; }
    virtual bool showsRequiredMark() const { return false; }
    // Whether an empty stored text of this field stops "提交".
    virtual bool blocksWhenEmpty(const ProjectFieldEntity& field) const = 0;
    virtual void sendRecord() = 0;

    // The table below the bar on the grey view, with this screen as its data source and delegate.
    void placeTable();
    // The save answer: the loading tip while sending; a success with `accepted` pops the form.
    void showSaveAnswer(const ApiRoutine& routine, bool accepted, const std::string& refusal);
    void storeUnderKind(std::int64_t kind, const std::string& text);
    void submit();
    // The text field being edited ends editing, which checks and stores its text.
    void endTextEditing();
    static bool opensPicker(std::int64_t kind);

private:
    void startObserving();
    void openPicker(const ProjectFieldEntity& field);
    void openOptionList(const ProjectFieldEntity& field);
    void openDatePicker(const ProjectFieldEntity& field, int row);
    void dateAnswered(int kind, int index, const std::string& text);
    void addTextField(pf::ui::TableViewCell& cell, const ProjectFieldEntity& field, const std::string& stored);
    void popBackToForm();
    std::string storedText(const ProjectFieldEntity& field) const;

    double keyboardHeight_ = 0;
};
