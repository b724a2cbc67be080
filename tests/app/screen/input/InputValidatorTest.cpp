// The validators of typed text: each kind's rule, its length rule, its flags and its prompt.
#include <gtest/gtest.h>

#include "app/screen/input/InputValidatorAccount.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "app/screen/input/InputValidatorPassword.h"
#include "app/screen/input/InputValidatorQANote.h"
#include "app/screen/input/RegexString.h"
#include "platform/foundation/Utf8.h"

namespace {

using Opt = std::optional<std::string>;

// Makes an account validator through the factory and sets its kind, which selects both pattern and
// prompt: 0 phone number, 1 mail address, 2 user name, 3 identity number. The cast is needed
// because the factory returns the base type; it gives null if type 2 ever yields another class,
// which the first test below would report.
std::shared_ptr<InputValidatorAccount> account(int kind) {
    auto validator = std::dynamic_pointer_cast<InputValidatorAccount>(InputValidatorFactory::validatorForType(2));
    validator->setRegisterType(kind);
    return validator;
}

TEST(InputValidatorFactoryTest, TypeNumbersGiveTheirValidators) {
    EXPECT_TRUE(std::dynamic_pointer_cast<InputValidatorQANote>(InputValidatorFactory::validatorForType(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<InputValidatorPassword>(InputValidatorFactory::validatorForType(1)));
    auto made = std::dynamic_pointer_cast<InputValidatorAccount>(InputValidatorFactory::validatorForType(2));
    ASSERT_TRUE(made);
    // The factory doesn't choose a kind, so a new account validator checks phone numbers until
    // setRegisterType is called.
    EXPECT_EQ(made->registerType(), 0);
    // Numbers without a validator of their own, negative ones included, give the plain base
    // validator and not null, so callers may use the result directly.
    for (int type : {3, 7, -1}) {
        std::shared_ptr<InputValidate> made = InputValidatorFactory::validatorForType(type);
        const InputValidate& base = *made;
        // The typeid of a reference to a polymorphic object names its real class. A dynamic cast
        // to the base would succeed for the subclasses as well and prove nothing.
        EXPECT_EQ(typeid(base), typeid(InputValidate)) << type;
    }
}

// An absent prompt differs from an empty one: the base validator and an account of unknown kind
// have no message to show. The password row is the one where both flags are set.
TEST(InputValidatorFactoryTest, PromptsAndFlagsOfEachKind) {
    struct Case {
        std::shared_ptr<InputValidate> validator;
        Opt prompt;
        bool secure, ascii;
    } cases[] = {
        {InputValidatorFactory::validatorForType(5), std::nullopt, false, false},
        {InputValidatorFactory::validatorForType(0), "输入内容不能包含代码字符，且不能为空", false, false},
        {InputValidatorFactory::validatorForType(1), "密码输入不能有空格等非法字符", true, true},
        {account(0), "手机号码格式不对", false, false},
        {account(1), "邮箱格式不对", false, false},
        {account(2), "用户名格式不对，请输入以字母开头的6~20个字符作为用户名，可使用小写字母、数字、下划线和小数点", false, false},
        {account(3), "身份证输入格式不对", false, false},
        {account(4), std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.validator->validPrompt(), c.prompt);
        EXPECT_EQ(c.validator->secure(), c.secure);
        EXPECT_EQ(c.validator->isOnlyAscii(), c.ascii);
    }
}

// Just the ordinary space counts as blank, so a tab or a wide CJK space passes as content. In the
// base class both methods give the same answer; the subclasses below split them into a rule for
// characters and a rule for length.
TEST(InputValidatorBase, PresentAndNotAllSpaces) {
    auto base = InputValidatorFactory::validatorForType(3);
    struct Case {
        Opt text;
        bool ok;
    } cases[] = {{std::nullopt, false}, {"", false}, {"  ", false}, {" a", true}, {"\t", true}, {"　", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(base->validateInput(c.text), c.ok) << c.text.value_or("(null)");
        EXPECT_EQ(base->validateAbleInput(c.text), c.ok) << c.text.value_or("(null)");
    }
}

// The order in the list shows that the blocks run during the call, since it is read straight
// afterwards. "abc def" would pass the base rule, so its "fail" comes from the password rule and
// proves that the block method asks the overridden check.
TEST(InputValidatorBase, BlocksFollowTheSubclassRuleBeforeReturning) {
    auto password = InputValidatorFactory::validatorForType(1);
    std::vector<std::string> heard;
    auto success = [&] { heard.push_back("success"); };
    auto fail = [&] { heard.push_back("fail"); };
    password->validateInput_WithSuccessBlock_andFailBlock("abc def", success, fail);
    password->validateInput_WithSuccessBlock_andFailBlock("abcdef", success, fail);
    EXPECT_EQ(heard, (std::vector<std::string>{"fail", "success"}));

    // A missing block is skipped and the other one isn't called in its place. The first call
    // succeeds without a success block and the second fails without a fail block, so the list
    // keeps its two entries.
    password->validateInput_WithSuccessBlock_andFailBlock("abcdef", nullptr, fail);  // nothing to call
    password->validateInput_WithSuccessBlock_andFailBlock("a b", success, nullptr);
    EXPECT_EQ(heard.size(), 2u);
}

// validateInput accepts whatever it is given here, even 300 characters or an absent text. The
// limit of 256 sits in validateAbleInput alone, so a caller that needs it has to ask that method.
TEST(InputValidatorQANoteTest, AnythingPassesUpTo256Characters) {
    InputValidatorQANote note;
    for (const Opt& text : {Opt(), Opt(""), Opt("   "), Opt(std::string(300, 'a'))}) EXPECT_TRUE(note.validateInput(text));
    EXPECT_TRUE(note.validateAbleInput(std::nullopt));
    EXPECT_TRUE(note.validateAbleInput(std::string(256, 'a')));
    EXPECT_FALSE(note.validateAbleInput(std::string(257, 'a')));
    // Lengths count UTF-16 units: 128 emoji are 256 units.
    std::string emoji;
    // This emoji lies outside the basic plane and takes two UTF-16 units, so 128 of them reach 256
    // exactly and one more letter makes 257. Counting UTF-8 bytes would give 512 and refuse the
    // text; counting characters would accept twice as many.
    for (int i = 0; i < 128; ++i) emoji += "😀";
    EXPECT_TRUE(note.validateAbleInput(emoji));
    EXPECT_FALSE(note.validateAbleInput(emoji + "a"));
}

// The first table checks characters only: "abcde" passes although its 5 letters are too short for
// the length rule further down. CJK characters and a tab pass as well, because the rule lists what
// is forbidden, not what is allowed.
TEST(InputValidatorPasswordTest, ForbiddenCharactersAndLength) {
    InputValidatorPassword password;
    struct Case {
        Opt text;
        bool ok;
    } cases[] = {
        {"abcde", true}, {"abc de", false}, {"abc%de", false}, {"abc。", false}, {"密码密码", true},
        {"abc\tde", true}, {"", false}, {"   ", false}, {std::nullopt, false}, {"ab-cd_e", true},
    };
    for (const Case& c : cases) EXPECT_EQ(password.validateInput(c.text), c.ok) << c.text.value_or("(null)");

    // The set is split into UTF-16 units because its full-width signs take several bytes in UTF-8,
    // and a byte alone wouldn't be a character. The fixed count of 25 makes an addition or a loss
    // show up here.
    std::u16string forbidden = pf::toUtf16(InputValidatorPassword::kForbiddenCharacters);
    ASSERT_EQ(forbidden.size(), 25u);
    for (char16_t unit : forbidden) {
        // The letters around the sign are acceptable on their own, so a refusal is due to the sign
        // between them.
        std::string text = "ab" + pf::fromUtf16(std::u16string(1, unit)) + "cd";
        EXPECT_FALSE(password.validateInput(text)) << text;
    }

    struct Length {
        std::size_t count;
        bool ok;
    } lengths[] = {{0, false}, {5, false}, {6, true}, {12, true}, {13, false}};
    // Both ends belong to the range: 6 and 12 pass, 5 and 13 don't.
    for (const Length& l : lengths) EXPECT_EQ(password.validateAbleInput(std::string(l.count, 'a')), l.ok) << l.count;
    EXPECT_FALSE(password.validateAbleInput(std::nullopt));
}

// The whole text must match, so a space before or after a phone number is refused. A user name is
// one small letter plus 5 to 19 further characters, which gives 6 to 20. An identity number is a
// two-digit region, 15 digits and a final digit or x, 18 in all; the older 15-digit form fails,
// and so does region 16, since 1 may be followed by 1 to 5.
TEST(InputValidatorAccountTest, PatternsByKind) {
    struct Case {
        int kind;
        Opt text;
        bool ok;
    } cases[] = {
        {0, "13812345678", true},
        {0, "1381234567", false},
        {0, "23812345678", false},
        {0, " 13812345678", false},
        {0, "13812345678 ", false},
        {0, "1３８１２３４５６７８", true},  // ICU's \d takes full-width digits
        {1, "a.b@c.com", true},
        {1, "li_lei@mail.example.cn", true},
        {1, "a@bcom", false},
        {1, "张三@例子.中国", true},
        {1, "@c.com", false},
        {2, "abcdef", true},
        {2, "a_b.c1", true},
        {2, "Abcdef", false},
        {2, "abcde", false},
        {2, "a" + std::string(19, 'b'), true},
        {2, "a" + std::string(20, 'b'), false},
        {3, "11010119850101123x", true},
        {3, "11010119850101123X", true},
        {3, "910101198501011234", true},
        {3, "16010119850101123x", false},
        {3, "110101850101123", false},
        {0, std::nullopt, false},
        {1, "   ", false},
        {4, "anything", false},
    };
    for (const Case& c : cases) EXPECT_EQ(account(c.kind)->validateInput(c.text), c.ok) << c.kind << " " << c.text.value_or("(null)");
}

// The length rule ignores the pattern: twenty times "1" is no valid phone number, yet it passes
// here. An absent text passes too, unlike with passwords, so this method alone doesn't show that
// something was typed.
TEST(InputValidatorAccountTest, LengthRuleIsTheSameForEveryKind) {
    for (int kind : {0, 1, 2, 3, 9}) {
        EXPECT_TRUE(account(kind)->validateAbleInput(std::string(20, '1'))) << kind;
        EXPECT_FALSE(account(kind)->validateAbleInput(std::string(21, '1'))) << kind;
        EXPECT_TRUE(account(kind)->validateAbleInput(std::nullopt)) << kind;
    }
}

// Fixes the patterns letter by letter, so that an edit to one is noticed even if the sample texts
// still pass. In the identity pattern the outer brackets hold the regions together; without them
// the start and end anchors would bind only the first and last alternatives.
TEST(InputValidatorAccountTest, PatternTexts) {
    EXPECT_EQ(RegexString::getRegexStringByType(0), R"(^(1)\d{10}$)");
    EXPECT_EQ(RegexString::getRegexStringByType(1), R"(^(\w)+(\.\w+)*@(\w)+((\.\w+)+)$)");
    EXPECT_EQ(RegexString::getRegexStringByType(2), "^[a-z][a-z0-9_.]{5,19}$");
    EXPECT_EQ(RegexString::getRegexStringByType(3),
              R"(^((1[1-5])|(2[1-3])|(3[1-7])|(4[1-6])|(5[0-4])|(6[1-5])|71|(8[12])|91)\d{15}(\d|X|x)$)");
    EXPECT_EQ(RegexString::getRegexStringByType(4), "");
}

}  // namespace
