/*
 * Runs an editable form of profile fields as a table: rows are built from fields(), answers are
 * kept in submitDic by field name, and submitting copies them into traineeModelEntity. Typed text
 * enters the store when a field ends editing, while dates come back through the picker delegates,
 * and areas, options and departments through notifications. Those answers carry the field's kind,
 * which storeUnderKind turns into a name before it reloads the table. submit first closes the
 * editing, then checks for empty fields, fills the record and sends it.
 */
#include "app/profile/view/form/PersonalDataFormViewController.h"

#include "app/profile/view/area/AreaPickers.h"
#include "app/profile/view/department/DepartmentPickers.h"
#include "app/profile/view/option/CommonFieldViewController.h"
#include "app/screen/input/InputValidatorAccount.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "app/screen/widget/ViewToast.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using State = pf::fw::MessageState;

namespace {

constexpr std::uint32_t kTextColour = 0x333333;
constexpr std::uint32_t kHintColour = 0x999999;

// With serverList null the fixed texts are offered; otherwise the member getter is called on the
// option source.
struct OptionPicker {
    const char* title;
    std::vector<std::string> fixed;
    OptionList (UserInfoFieldEntity::*serverList)() const = nullptr;
};

// The option list each choice kind opens, with the title the form gives it.
std::optional<OptionPicker> optionPickerFor(std::int64_t kind) {
    switch (kind) {
    case 10: return OptionPicker{"民族", PersonalDataFormViewController::nationList()};
    // Political status is read through maritalList; the marital choice itself is kind 14, with
    // fixed answers.
    case 11: return OptionPicker{"政治面貌", {}, &UserInfoFieldEntity::maritalList};
    case 13: return OptionPicker{"性别", {"男", "女"}};
    case 14: return OptionPicker{"婚姻状况", {"未婚", "已婚", "离异"}};
    case 15: return OptionPicker{"文化程度", {}, &UserInfoFieldEntity::educationList};
    case 23: return OptionPicker{"个人身份", {}, &UserInfoFieldEntity::personIdentityList};
    case 24: return OptionPicker{"职级", {}, &UserInfoFieldEntity::professionalLevelList};
    case 26: return OptionPicker{"是否流动党员", {"是", "否"}};
    default: return std::nullopt;
    }
}

bool isAreaKind(std::int64_t kind) { return kind == 4 || kind == 9; }

std::optional<std::string> textOf(const pf::Value& info, const char* key) {
    const pf::Value* value = info.get(key);
    return value && value->text() ? std::optional<std::string>(*value->text()) : std::nullopt;
}

// A missing key reads as 0, which setCommonData takes as no id.
std::int64_t numberOf(const pf::Value& info, const char* key) {
    const pf::Value* value = info.get(key);
    return value ? value->toInt() : 0;
}

std::shared_ptr<pf::ui::Label> rowLabel(pf::ui::Rect frame, const std::string& text, std::uint32_t colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text);
    label->setFont(pf::ui::Font::systemFont(15));
    label->textColor = pf::ui::Color::hex(colour);
    label->setBackgroundColor(pf::ui::Color::clear());
    return label;
}

}  // namespace

// The 56 names are built on the first call and returned by reference; optionPickerFor copies them,
// so no picker can change this list.
const std::vector<std::string>& PersonalDataFormViewController::nationList() {
    static const std::vector<std::string> names = {
        "汉族", "蒙古族", "回族", "藏族", "维族", "苗族", "彝族", "壮族", "布依族", "朝鲜族", "满族", "侗族", "瑶族", "白族",
        "土家族", "哈尼族", "哈萨克族", "傣族", "黎族", "傈僳族", "佤族", "畲族", "高山族", "拉祜族", "水族", "东乡族",
        "纳西族", "景颇族", "柯尔克孜族", "土族", "达斡尔族", "仫佬族", "羌族", "布朗族", "撒拉族", "毛南族", "仡佬族",
        "锡伯族", "阿昌族", "普米族", "塔吉克族", "怒族", "乌孜别克族", "俄罗斯族", "鄂温克族", "德昂族", "保安族",
        "裕固族", "京族", "塔塔尔族", "独龙族", "鄂伦春族", "赫哲族", "门巴族", "珞巴族", "基诺族"};
    return names;
}

// The record exists from the start, because setArea, setCommonData and setDepartmentData write
// through it without a null test.
PersonalDataFormViewController::PersonalDataFormViewController()
    : traineeModelEntity(std::make_shared<TraineeModelEntity>()) {}

// Answers by kind alone and knows just the area kinds and those optionPickerFor lists; date and
// department rows are picked out by textType instead.
bool PersonalDataFormViewController::opensPicker(std::int64_t kind) {
    return isAreaKind(kind) || optionPickerFor(kind).has_value();
}

void PersonalDataFormViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) {
        setLeftPanPopCtrlEnabled(false);
        buildForm();
    }
    if (signal == pf::fw::ScreenSignal::DidAppear) setLeftPanPopCtrlEnabled(false);
    if (signal == pf::fw::ScreenSignal::LoadData) startObserving();
}

void PersonalDataFormViewController::startObserving() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    // Each handler captures a plain this, so every observer gets this weak token as its sign that
    // the form is still alive.
    std::weak_ptr<const void> alive = weak_from_this();
    centre.addObserver(this, AreaLevelViewController::kNotification, nullptr,
                       [this](const pf::Notification& note) { setArea(note.userInfo); }, alive);
    centre.addObserver(this, CommonFieldViewController::kNotification, nullptr,
                       [this](const pf::Notification& note) { setCommonData(note.userInfo); }, alive);
    centre.addObserver(this, DepartmentLevelViewController::kNotification, nullptr,
                       [this](const pf::Notification& note) { setDepartmentData(note.userInfo); }, alive);
    centre.addObserver(this, pf::ui::Keyboard::willShowNotification, nullptr,
                       [this](const pf::Notification& note) { keyboardWillShow(note); }, alive);
    centre.addObserver(this, pf::ui::Keyboard::willHideNotification, nullptr,
                       [this](const pf::Notification&) { keyboardWillHide(); }, alive);
}

void PersonalDataFormViewController::placeTable() {
    view()->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    const auto bounds = view()->bounds();
    const double top = navigationView()->frame().size.height;
    tableView = pf::ui::make<QLTableView>(pf::ui::Rect(0, top, bounds.size.width, bounds.size.height - top));
    tableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::SingleLine;
    // Needs a shared_ptr that already owns the form, so placeTable must not run from a
    // constructor.
    auto self = std::dynamic_pointer_cast<PersonalDataFormViewController>(shared_from_this());
    tableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    view()->addSubview(tableView);
    tableView->reloadData();
}

std::optional<std::string> PersonalDataFormViewController::getFieldNameByType(std::int64_t kind) const {
    // Answers find their field by kind, so kinds have to be unique within a form; the first match
    // wins.
    for (const auto& field : fields())
        if (field->kind() == kind) return field->FieldName;
    return std::nullopt;
}

std::shared_ptr<ProjectFieldEntity> PersonalDataFormViewController::getFieldEntityByName(const std::string& name) const {
    for (const auto& field : fields())
        if (field->FieldName == name) return field;
    return nullptr;
}

// A field never answered and one answered with an empty text both give an empty text, so submit
// treats them alike.
std::string PersonalDataFormViewController::storedText(const ProjectFieldEntity& field) const {
    if (!field.FieldName) return {};
    auto found = submitDic.find(*field.FieldName);
    return found == submitDic.end() ? std::string() : found->second;
}

// A reload retires every row's cell, the one of a field being edited too: that field is left first,
// so its text is checked and kept.
void PersonalDataFormViewController::storeUnderKind(std::int64_t kind, const std::string& text) {
    endTextEditing();
    if (auto name = getFieldNameByType(kind)) submitDic[*name] = text;
    if (tableView) tableView->reloadData();
}

// Rows: a new cell for every request, so no cell carries another row's field.
std::shared_ptr<pf::ui::TableViewCell> PersonalDataFormViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView*, const pf::ui::IndexPath& path) {
    auto cell = pf::ui::make<pf::ui::TableViewCell>();
    // The local list keeps the entities alive while field refers into one of them.
    const auto list = fields();
    if (path.row < 0 || path.row >= static_cast<int>(list.size())) return cell;
    const ProjectFieldEntity& field = *list[path.row];
    cell->setBackgroundColor(pf::ui::Color::clear());
    auto selected = pf::ui::make<pf::ui::View>();
    selected->setBackgroundColor(pf::ui::Color::hex(0xE8E8E8));
    cell->setSelectedBackgroundView(selected);
    if (showsRequiredMark()) {
        auto mark = pf::ui::make<pf::ui::ImageView>(pf::ui::Rect(5, 20, 5, 5));
        mark->setImage(pf::ui::Image::named("edit_require"));
        mark->setHidden(!field.required());
        cell->contentView()->addSubview(mark);
    }
    cell->contentView()->addSubview(rowLabel(pf::ui::Rect(12, 0, 110, kRowHeight), field.FieldName.value_or(""), kTextColour));
    const std::string stored = storedText(field);
    // Type 1 is typed in place, 2 opens the date wheel, 3 an area or option list and 4 the
    // departments; a row of another type shows only its name.
    const std::int64_t type = field.textType();
    if (type == 2 || type == 3 || type == 4) {
        // The placeholder stands in only while nothing is stored, in the lighter colour so that it
        // does not look like an answer.
        const bool hint = stored.empty() && showsPlaceholder();
        auto value = rowLabel(pf::ui::Rect(125, 0, 165, kRowHeight), hint ? field.PlaceHolder.value_or("") : stored,
                              hint ? kHintColour : kTextColour);
        value->tag = static_cast<int>(field.kind());
        cell->contentView()->addSubview(value);
        // Types 3 and 4 push a screen and get the arrow; the date of type 2 is picked on a sheet
        // over the form.
        if (type != 2) cell->accessoryType = pf::ui::TableViewCellAccessoryType::DisclosureIndicator;
    } else if (type == 1) {
        addTextField(*cell, field, stored);
    }
    return cell;
}

void PersonalDataFormViewController::addTextField(pf::ui::TableViewCell& cell, const ProjectFieldEntity& field,
                                                  const std::string& stored) {
    cell.selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    auto text = pf::ui::make<pf::ui::TextField>(pf::ui::Rect(125, 5, view()->bounds().size.width - 125, 34));
    // The kind travels as the tag; textFieldShouldEndEditing has nothing else to find the field
    // by.
    text->tag = static_cast<int>(field.kind());
    text->font = pf::ui::Font::systemFont(15);
    text->textColor = pf::ui::Color::hex(kTextColour);
    text->placeholder = field.PlaceHolder.value_or("");
    pf::ui::TextAttributes hint;
    hint.color = pf::ui::Color::hex(kHintColour);
    text->attributedPlaceholder = pf::ui::AttributedString(text->placeholder, hint);
    if (!stored.empty()) text->setText(stored);
    text->setDelegate(std::dynamic_pointer_cast<PersonalDataFormViewController>(shared_from_this()));
    cell.contentView()->addSubview(text);
    // textView is weak and ends up at the last text field built; endTextEditing uses it beside
    // activeTextField.
    textView = text;
}

void PersonalDataFormViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto list = fields();
    if (path.row < 0 || path.row >= static_cast<int>(list.size())) return;
    const ProjectFieldEntity& field = *list[path.row];
    // Turning to another row leaves the field being edited.
    endTextEditing();
    if (field.textType() == 4) {
        auto picker = pf::fw::makeBoard<DepartmentClassViewController>();
        picker->setProjectFiledType(field.kind());
        if (auto* navigation = navigationController()) navigation->pushViewController(picker, true);
    } else if (field.textType() == 3) {
        openPicker(field);
    } else if (field.textType() == 2) {
        openDatePicker(field, path.row);
    }
}

void PersonalDataFormViewController::openPicker(const ProjectFieldEntity& field) {
    if (!isAreaKind(field.kind())) return openOptionList(field);
    auto picker = pf::fw::makeBoard<ProvInfoViewController>();
    picker->setProjectFiledType(field.kind());
    if (auto* navigation = navigationController()) navigation->pushViewController(picker, true);
}

void PersonalDataFormViewController::openOptionList(const ProjectFieldEntity& field) {
    auto option = optionPickerFor(field.kind());
    if (!option) return;
    auto picker = pf::fw::makeBoard<CommonFieldViewController>();
    picker->setNavTitle(std::string(option->title));
    picker->setProjectFieldType(field.kind());
    auto source = optionSource();
    // Each server list has its own setter on the picker, and without an option source it gets an
    // empty list. The last branch is left with kind 24, the one server kind not named above it.
    if (!option->serverList) picker->setDataArray(option->fixed);
    else if (field.kind() == 11) picker->setMaritalList(source ? (*source.*option->serverList)() : OptionList{});
    else if (field.kind() == 15) picker->setEducationList(source ? (*source.*option->serverList)() : OptionList{});
    else if (field.kind() == 23) picker->setPersonIdentityList(source ? (*source.*option->serverList)() : OptionList{});
    else picker->setProfessionalLevelList(source ? (*source.*option->serverList)() : OptionList{});
    if (auto* navigation = navigationController()) navigation->pushViewController(picker, true);
}

// The row moves near the top half a second later, so the wheel does not cover it.
void PersonalDataFormViewController::openDatePicker(const ProjectFieldEntity& field, int row) {
    tableView->scrollEnabled = true;
    // Remembered before the row moves, since dateAnswered scrolls back to it for either button.
    dateScrollY = tableView->contentOffset().y;
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    // The form may be gone when the delay ends, so the weak reference is locked before this is
    // touched.
    pf::dispatchAfter(kDateScrollDelay, [weak, this, row] {
        // Row 3 scrolls to 3 * kRowHeight - 6, which leaves 6 points of the row above in sight.
        if (weak.lock() && tableView) tableView->setContentOffset(pf::ui::Point{0, row * kRowHeight - 6});
    });
    auto self = std::dynamic_pointer_cast<PersonalDataFormViewController>(shared_from_this());
    const int kind = static_cast<int>(field.kind());
    // Below 8.0 a new picker is made for every use; from 8.0 on the one shared sheet is set up
    // again. 7.1 takes the first way, 8.0 itself the second.
    if (DatePickerSheet::systemVersionLowerThan(std::string("8.0"))) {
        auto picker = pf::ui::make<LSDatePicker>(pf::Value::object({{"Date", "2014-1-1"}}), self);
        picker->tag = kind;
        if (auto* window = pf::ui::Application::shared().keyWindow()) picker->showInView(*window);
        return;
    }
    auto& sheet = *DatePickerSheet::getInstance();
    // The sheet is shared, so its tag must be set for this field before it is shown, or the answer
    // would go to the last one.
    sheet.setTag(kind);
    // The current moment is the latest date, so a future day cannot be picked; there is no
    // earliest one.
    sheet.initializationWithMaxDate(pf::currentDate(), std::nullopt, pf::ui::DatePickerMode::Date, self);
    sheet.showDatePickerSheet();
}

void PersonalDataFormViewController::datePicker_clickedButtonAtIndex(LSDatePicker& picker, int index) {
    dateAnswered(picker.tag, index, picker.curDate);
}

void PersonalDataFormViewController::datePickerSheet_chosenDate_clickedButtonAtIndex(DatePickerSheet& sheet, pf::Date date,
                                                                                     int index) {
    // The same pattern as LSDatePicker's kDateFormat, so both sheets store a date alike, such as
    // "2014-01-01".
    dateAnswered(sheet.tag, index, pf::formatDate(date, "yyyy-MM-dd"));
}

void PersonalDataFormViewController::dateAnswered(int kind, int index, const std::string& text) {
    if (tableView) tableView->setContentOffset(pf::ui::Point{0, dateScrollY});
    // Cancelling, index 0, only scrolls back; the stored date stays.
    if (index == 1) storeUnderKind(kind, text);
}

void PersonalDataFormViewController::popBackToForm() {
    auto* navigation = navigationController();
    // A form already on top is left alone; otherwise every picker level above it goes in one step.
    if (navigation && navigation->topViewController().get() != this)
        navigation->popToViewController(this, true);
}

// Only the area field's choice fills Province, City and District: the census register's is kept
// as its own text and must not overwrite the area.
void PersonalDataFormViewController::setArea(const pf::Value& info) {
    popBackToForm();
    const std::int64_t kind = numberOf(info, "type");
    const auto province = textOf(info, "prov");
    const auto city = textOf(info, "city");
    const auto district = textOf(info, "dist");
    if (kind == 4) {
        traineeModelEntity->Province = province;
        traineeModelEntity->City = city;
        traineeModelEntity->District = district;
    }
    // Parts are joined by single spaces, and an absent city or district is left out: "浙江省" and
    // "杭州市" without a district give "浙江省 杭州市".
    std::string text = province.value_or("");
    if (city) text += " " + *city;
    if (district) text += " " + *district;
    storeUnderKind(kind, text);
}

void PersonalDataFormViewController::setCommonData(const pf::Value& info) {
    const std::int64_t kind = numberOf(info, "type");
    const std::int64_t id = numberOf(info, "Id");
    auto* member = kind == 16 ? nullptr : traineeModelEntity->idMemberFor(kind);
    // An id of 0, which a missing "Id" also gives, leaves the record's number unchanged, as does
    // kind 16; the text is stored either way.
    if (member && id != 0) *member = id;
    storeUnderKind(kind, textOf(info, "name").value_or(""));
}

void PersonalDataFormViewController::setDepartmentData(const pf::Value& info) {
    popBackToForm();
    // Here the key's presence decides, so an Id of 0 is written too.
    if (info.get("Id")) traineeModelEntity->DepartmentId = numberOf(info, "Id");
    storeUnderKind(numberOf(info, "type"), textOf(info, "name").value_or(""));
}

void PersonalDataFormViewController::textFieldDidBeginEditing(pf::ui::TextField* field) {
    // A strong reference, so the field survives its cell's removal until editing ends.
    if (field) activeTextField = std::static_pointer_cast<pf::ui::TextField>(field->shared());
}

void PersonalDataFormViewController::textFieldDidEndEditing(pf::ui::TextField* field) {
    // Only the field recorded as active clears the entry, so a late end from an old field cannot
    // drop a newer one.
    if (field == activeTextField.get()) activeTextField.reset();
}

// The mobile number must be "1" and ten digits; every other text passes. A refused text stays in
// the field, and the store keeps what it held.
bool PersonalDataFormViewController::textFieldShouldEndEditing(pf::ui::TextField* text) {
    if (!text) return true;
    std::shared_ptr<ProjectFieldEntity> field;
    for (const auto& candidate : fields())
        if (candidate->kind() == text->tag) {
            field = candidate;
            break;
        }
    if (!field || !field->FieldName) return true;
    std::shared_ptr<InputValidate> validator;
    if (field->kind() == 1) {
        auto account = std::make_shared<InputValidatorAccount>();
        account->setRegisterType(InputValidatorAccount::Mobile);
        validator = account;
    } else {
        validator = InputValidatorFactory::validatorForType(0);
    }
    if (validator->validateInput(text->text())) submitDic[*field->FieldName] = text->text();
    else ViewToast::makeTopSystemToast(view().get(), pf::format("输入%@不合法", *field->FieldName));
    // Editing ends even after a refusal, so the user can leave the field; only the store is held
    // back.
    return true;
}

bool PersonalDataFormViewController::textFieldShouldReturn(pf::ui::TextField* field) {
    if (field) field->resignFirstResponder();
    return true;
}

void PersonalDataFormViewController::endTextEditing() {
    // The local copy keeps the field alive while its resignation lets textFieldDidEndEditing clear
    // activeTextField.
    if (auto active = activeTextField; active && active->isEditing()) active->resignFirstResponder();
    if (auto last = textView.lock()) last->resignFirstResponder();
}

void PersonalDataFormViewController::keyboardWillShow(const pf::Notification& note) {
    // A second notice while the keyboard is up is ignored, or its height would be added twice.
    if (isKeyboardShow || !tableView) return;
    const double height = pf::ui::Keyboard::rectFrom(note.userInfo.get(pf::ui::Keyboard::frameEndKey)).size.height;
    auto size = tableView->contentSize();
    size.height += height;
    tableView->setContentSize(size);
    // Kept so that hiding takes off just what showing added: 600 points of content with a
    // 216-point keyboard grow to 816 and return to 600.
    keyboardHeight_ = height;
    isKeyboardShow = true;
}

void PersonalDataFormViewController::keyboardWillHide() {
    if (!isKeyboardShow || !tableView) return;
    auto size = tableView->contentSize();
    size.height -= keyboardHeight_;
    tableView->setContentSize(size);
    isKeyboardShow = false;
}

void PersonalDataFormViewController::defaultMsgCenter(int command) {
    // Command 2 submits; other commands do nothing here.
    if (command == 2) submit();
}

void PersonalDataFormViewController::submit() {
    // A field still being edited has its text only on screen; ending the editing puts accepted
    // text into submitDic before the empty check.
    endTextEditing();
    for (const auto& field : fields()) {
        // Stops at the first blocking field in form order, so one toast shows at a time; fields
        // without a name cannot be asked for and are passed over.
        if (!field->FieldName || !blocksWhenEmpty(*field) || !storedText(*field).empty()) continue;
        ViewToast::makeTopSystemToast(view().get(), pf::format("请输入%@", *field->FieldName));
        return;
    }
    // False only when submitDic is empty, so a form without any answer is not sent.
    if (!getUserInfoData()) {
        ViewToast::makeTopSystemToast(view().get(), std::string("提交失败"));
        return;
    }
    sendRecord();
}

bool PersonalDataFormViewController::getUserInfoData() {
    for (const auto& [name, text] : submitDic) {
        auto field = getFieldEntityByName(name);
        if (!field) continue;
        // Kind 26 goes into the record as a number: "是" gives 1, any other text 0.
        if (field->kind() == 26) traineeModelEntity->IsMovingPartier = text == "是" ? 1 : 0;
        else if (auto* member = traineeModelEntity->textMemberFor(field->kind())) *member = text;
    }
    return !submitDic.empty();
}

void PersonalDataFormViewController::showSaveAnswer(const ApiRoutine& routine, bool accepted, const std::string& refusal) {
    if (routine.state() == State::Sending) {
        presentLoadingTips("正在提交……");
        return;
    }
    dismissTips();
    // Succeeded says only that the request came back; accepted carries the verdict, so a refused
    // save falls to the branch below and shows the refusal while the form stays open.
    if (routine.state() == State::Succeeded && accepted) {
        presentSuccessTips("提交成功");
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
    } else if (routine.state() == State::Succeeded || routine.state() == State::Failed) {
        presentFailureTips(refusal);
    }
}
