/*
 * Drives text fields and a text view through focus, typing, deletion and return, and checks what
 * each step reports. The fixture feeds delegate calls, control events and posted notifications
 * into one shared log, so comparing a single list also proves their order across the three
 * channels. Tests that look only at later steps clear the log once focus is taken. The keyboard
 * and the notification center are shared by the whole process, so the fixture resets both before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

using namespace pf::ui;
using pf::NotificationCenter;

namespace {

// Logs every delegate call; refuses changes that would pass `limit` UTF-16 units.
class Rules : public TextFieldDelegate {
public:
    std::vector<std::string>* log;
    std::size_t limit = 100;
    bool allowEnd = true;
    explicit Rules(std::vector<std::string>* l) : log(l) {}

    // The comma operator logs first and then yields the answer, so a refusal leaves an entry just
    // as a consent does.
    bool textFieldShouldBeginEditing(TextField*) override { return note("shouldBegin"), true; }
    void textFieldDidBeginEditing(TextField*) override { note("didBegin"); }
    bool textFieldShouldEndEditing(TextField*) override { return note("shouldEnd"), allowEnd; }
    void textFieldDidEndEditing(TextField*) override { note("didEnd"); }
    bool textField(TextField* f, TextRange r, const std::string& s) override {
        note("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
        // Computes the length the text would have after the change. With limit 4 and "1234",
        // inserting "5" gives 4 - 0 + 1 = 5 and is refused. The lengths are unsigned, so the range
        // must lie within the current text or the subtraction wraps.
        return pf::utf16Length(f->text()) - r.length + pf::utf16Length(s) <= limit;
    }
    bool textFieldShouldReturn(TextField*) override { return note("shouldReturn"), true; }

private:
    void note(const std::string& s) { log->push_back(s); }
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keyboard::shared().resetForTests();
        // Fixes portrait, which the expected keyboard frame relies on; the landscape test switches
        // it before taking focus.
        Keyboard::shared().landscapeOverride = false;
        NotificationCenter::defaultCenter().resetForTests();
        for (const char* name : {Keyboard::willShowNotification, Keyboard::didShowNotification,
                                 Keyboard::willHideNotification, Keyboard::didHideNotification,
                                 Keyboard::willChangeFrameNotification, TextField::textDidChangeNotification}) {
            // The callback captures the fixture, so it must not run after the fixture is gone;
            // TearDown resets the center while the members still exist.
            NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const pf::Notification& n) {
                log.push_back(shortName(n.name));
                // Only the will-show notification updates the frame, so lastEnd keeps its value
                // when the keyboard hides.
                if (n.name == Keyboard::willShowNotification) lastEnd = Keyboard::endFrame(n);
            });
        }
        // A field takes the keyboard on a window (off one it waits until it is on one).
        window->addSubview(field);
        field->setDelegate(rules);
        field->addTarget(this, [this](Control&, ControlEvent e) {
            // The last branch takes whatever is not one of the three named events, so another
            // event in the mask would also be logged as editingDidEndOnExit.
            log.push_back(e == ControlEventEditingChanged ? "editingChanged"
                          : e == ControlEventEditingDidBegin ? "editingDidBegin"
                          : e == ControlEventEditingDidEnd ? "editingDidEnd" : "editingDidEndOnExit");
        }, ControlEventAllEditingEvents);
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().resetForTests();
        Keyboard::shared().resetForTests();
    }
    static std::string shortName(const std::string& name) {
        if (name == TextField::textDidChangeNotification) return "textDidChange";
        // Cuts the 10-character prefix and the 12-character suffix:
        // "UIKeyboardWillShowNotification" has 30 characters, and 30 - 22 = 8 leaves "WillShow".
        // Names without that prefix and suffix need their own branch, as textDidChange has.
        return name.substr(std::string("UIKeyboard").size(), name.size() - std::string("UIKeyboardNotification").size());
    }

    // Declared before rules and field, so it is destroyed after them and the pointer held by Rules
    // stays valid.
    std::vector<std::string> log;
    Rect lastEnd;
    std::shared_ptr<Rules> rules = std::make_shared<Rules>(&log);
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 320, 568));
    std::shared_ptr<TextField> field = make<TextField>(Rect(20, 100, 280, 34));
};

TEST_F(TextFieldTest, EachKeystrokeAsksThenChangesThenReportsThenPosts) {
    ASSERT_TRUE(field->becomeFirstResponder());
    log.clear();
    typeText(*field, "ab");
    // Length 0 marks a pure insertion, and the location moves to 1 because the first character is
    // already in the text when the second is asked about.
    std::vector<std::string> expected{"change 0,0 'a'", "editingChanged", "textDidChange",
                                      "change 1,0 'b'", "editingChanged", "textDidChange"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(TextFieldTest, ARefusedChangeKeepsTheTextAndFiresNothing) {
    rules->limit = 4;
    field->becomeFirstResponder();
    typeText(*field, "1234");
    log.clear();
    typeText(*field, "5");
    EXPECT_EQ(field->text(), "1234");
    // The question is logged before the answer is given, so a refused keystroke leaves exactly
    // this one entry.
    EXPECT_EQ(log, (std::vector<std::string>{"change 4,0 '5'"}));
}

// Keystrokes counts characters as a user sees them, units counts UTF-16 units: "a😀b" is 3
// keystrokes but 1 + 2 + 1 = 4 units.
struct UnitCase {
    const char* typed;
    std::size_t keystrokes;
    std::size_t units;
};

class TypedUnits : public TextFieldTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(TypedUnits, RangesCountUtf16Units) {
    field->becomeFirstResponder();
    typeText(*field, GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().typed);
    EXPECT_EQ(pf::utf16Length(field->text()), GetParam().units);
    // A result of 0 from rfind with position 0 is a prefix test. It skips "editingChanged" and the
    // keyboard's "WillChangeFrame", which are still in the log because this test does not clear
    // it.
    std::size_t changes = std::count_if(log.begin(), log.end(), [](auto& e) { return e.rfind("change", 0) == 0; });
    EXPECT_EQ(changes, GetParam().keystrokes);
    // Backspace removes one whole character: its range covers all its units.
    std::string last = keystrokes(GetParam().typed).back();
    field->deleteBackward();
    std::size_t n = pf::utf16Length(last);
    // An accepted change logs three entries, so the delegate's question is third from the end. For
    // "a😀b" it reads "change 3,1 ''"; for the two flags, where the last one takes 4 of 8 units,
    // "change 4,4 ''".
    EXPECT_EQ(log[log.size() - 3], "change " + std::to_string(GetParam().units - n) + "," + std::to_string(n) + " ''");
}

// The thumb and its skin tone are a surrogate pair each, 2 + 2 units. A flag is two regional
// indicators of 2 units, so two flags make 8. The keycap is a digit, a variation selector and an
// enclosing mark, 1 + 1 + 1.
INSTANTIATE_TEST_SUITE_P(Texts, TypedUnits,
                         ::testing::Values(UnitCase{"请输入", 3, 3},
                                           UnitCase{"😀", 1, 2},
                                           UnitCase{"a😀b", 3, 4},
                                           UnitCase{"👍🏽", 1, 4},    // with a skin tone
                                           UnitCase{"🇨🇳🇯🇵", 2, 8},  // two flags
                                           UnitCase{"1️⃣", 1, 3}));  // keycap

TEST_F(TextFieldTest, KeyboardShowsOnceFocusMovesAndHidesWithTheLastInput) {
    auto other = make<TextField>(Rect(20, 150, 280, 34));
    window->addSubview(other);
    // Both delegates write to the same log, so the entries of the two fields appear in one
    // sequence, without saying which field they came from.
    auto otherRules = std::make_shared<Rules>(&log);
    other->setDelegate(otherRules);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(log, (std::vector<std::string>{"shouldBegin", "didBegin", "editingDidBegin", "WillChangeFrame",
                                             "WillShow", "DidShow"}));
    EXPECT_EQ(lastEnd, Rect(0, 568 - Keyboard::defaultPortraitHeight, 320, Keyboard::defaultPortraitHeight));
    log.clear();
    ASSERT_TRUE(other->becomeFirstResponder());
    // The new field is asked before the old one is asked to end, and no hide comes in between.
    // Only field has a control target, so other logs no editingDidBegin here and no editingDidEnd
    // below.
    EXPECT_EQ(log, (std::vector<std::string>{"shouldBegin", "shouldEnd", "didEnd", "editingDidEnd", "didBegin",
                                             "WillChangeFrame", "WillShow", "DidShow"}));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
    log.clear();
    ASSERT_TRUE(other->resignFirstResponder());
    // With no successor the keyboard hides before didEnd is reported.
    EXPECT_EQ(log, (std::vector<std::string>{"shouldEnd", "WillChangeFrame", "WillHide", "DidHide", "didEnd"}));
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, AFieldThatRefusesToEndKeepsTheFocus) {
    auto other = make<TextField>();
    field->becomeFirstResponder();
    rules->allowEnd = false;
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    rules->allowEnd = true;
    auto root = make<View>();
    // endEditing is given only root, so the field has to sit under it to be reached.
    root->addSubview(field);
    EXPECT_TRUE(endEditing(*root));
    EXPECT_EQ(Keyboard::shared().focusedInput(), nullptr);
}

TEST_F(TextFieldTest, LandscapeKeyboardFrameIsTallerThanWide) {
    // Must be set before focus is taken, since lastEnd is captured when the keyboard is about to
    // show.
    Keyboard::shared().landscapeOverride = true;
    field->becomeFirstResponder();
    EXPECT_GT(lastEnd.height(), lastEnd.width());
    EXPECT_DOUBLE_EQ(lastEnd.width(), Keyboard::defaultLandscapeHeight);
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndSecureEntryKeepsTheText) {
    field->becomeFirstResponder();
    typeText(*field, "pw");
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->text(), "pw");
    EXPECT_EQ(field->displayedText(), "\u2022\u2022");
    log.clear();
    field->pressReturn();
    // No didEnd appears, so return alone leaves the field editing, and the WhileEditing clear
    // button can be checked next.
    EXPECT_EQ(log, (std::vector<std::string>{"shouldReturn", "editingDidEndOnExit"}));
    field->clearButtonMode = TextFieldViewMode::WhileEditing;
    EXPECT_TRUE(field->isClearButtonShown());
    field->clear();
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, TextViewTypesThroughItsDelegateAndReturnIsALineBreak) {
    struct Limit : TextViewDelegate {
        int changes = 0;
        // For "a\nbcd" the sums are 1, 2 and 3 for the accepted characters, then 4 for "c" and
        // again 4 for "d", as the location stays at 3. That gives three changes. Bytes equal
        // UTF-16 units here only because the text is ASCII.
        bool textView(TextView*, TextRange r, const std::string& s) override { return r.location + s.size() <= 3; }
        void textViewDidChange(TextView*) override { ++changes; }
    };
    auto view = make<TextView>(Rect(0, 0, 300, 100));
    auto limit = std::make_shared<Limit>();
    view->setDelegate(limit);
    ASSERT_TRUE(view->becomeFirstResponder());
    typeText(*view, "a\nbcd");
    EXPECT_EQ(view->text(), "a\nb");
    EXPECT_EQ(limit->changes, 3);
    view->editable = false;
    // Focus is given up first, so that the refusal below comes from a fresh request on a view that
    // is not editable.
    view->resignFirstResponder();
    EXPECT_FALSE(view->becomeFirstResponder());
}

TEST_F(TextFieldTest, ATapStartsEditingAnEditableTextViewOnly) {
    auto window = make<Window>(Rect(0, 0, 320, 568));
    auto view = make<TextView>(Rect(0, 100, 300, 100));
    window->addSubview(view);
    view->editable = false;
    tap(*view);
    EXPECT_FALSE(view->isEditing());
    view->editable = true;
    tap(*view);
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(Keyboard::shared().focusedInput(), view.get());
    // The view is a local and dies before TearDown resets the keyboard, so it gives up focus while
    // it still exists.
    view->resignFirstResponder();
}

}  // namespace
