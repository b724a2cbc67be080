// Masking of secret-named keys in answer dumps: every form the log meets, and answers large or
// repetitive enough to have broken a backtracking matcher; reading answers as JSON.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/service/request/RequestText.h"

namespace {

TEST(AnswerSecrets, EveryFormOfASecretKeyIsMasked) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {
             Case{R"({"SharedSecret":"abc","x":1})", R"({"SharedSecret":"******","x":1})"},
             Case{R"({"client_secret" : 42, "x":1})", R"({"client_secret" : "******", "x":1})"},
             Case{R"({"a secret key": "q\"uo,te", "b": 2})", R"({"a secret key": "******", "b": 2})"},
             Case{R"({\"AppSecret\":\"abc\",\"x\":1})", R"({\"AppSecret\":"******",\"x\":1})"},
             Case{"{SharedSecret = abc; x = 1;}", "{SharedSecret = ******; x = 1;}"},
             Case{"{secretWord = ;}", "{secretWord = ******;}"},
             Case{R"({"Secretary":"x"} mySecrets=1)", R"({"Secretary":"******"} mySecrets=******)"},
             Case{R"({"SharedSecret":"unterminated)", R"({"SharedSecret":"******")"},
             Case{R"({"secret" "no colon"} secret)", R"({"secret" "no colon"} secret)"},
             Case{R"({"token":"t","x":"Secret"})", R"({"token":"t","x":"Secret"})"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(maskAnswerSecrets(c.text), c.expected);
    }
}

TEST(AnswerSecrets, LongAndRepetitiveAnswersPassThrough) {
    std::string picture = R"({"Photo":")" + std::string(28000, 'Q') + R"(","SharedSecret":"s"})";
    EXPECT_EQ(maskAnswerSecrets(picture), R"({"Photo":")" + std::string(28000, 'Q') + R"(","SharedSecret":"******"})");
    std::string letters(20000, 'a');
    EXPECT_EQ(maskAnswerSecrets(letters), letters);
    std::string secrets;
    for (int i = 0; i < 5000; ++i) secrets += "secret";
    EXPECT_EQ(maskAnswerSecrets(secrets + " = v"), secrets + " = ******");
    std::string quoted = "\"" + secrets;
    EXPECT_EQ(maskAnswerSecrets(quoted), quoted);
}

// Whether the head of an answer's description may be logged unmasked: any "ecret", and any \u00
// escape (which could spell one of its letters), send the answer through the masker.
TEST(AnswerSecrets, AnAnswerThatMaySpellASecretIsToldApart) {
    struct Case {
        std::string text;
        bool mayName;
    };
    const std::string plain = R"({"Data":[{"Title":"a\/b \n"}]})";
    for (const Case& c : {
             Case{plain, false},
             Case{"", false},
             Case{R"({"SharedSecret":1})", true},
             Case{R"({"s\u0065cret":1})", true},
             Case{R"({"x":"\\u00"})", true},
             Case{R"({"x":"\u4e2d"})", false},
             Case{R"({"x":"u00\"})", false},
             Case{"\\u0", false},
             Case{std::string(5000, '\\') + "u00", true},
             Case{plain + std::string(40, ' ') + "\\u0041", true},
         }) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(answerMayNameSecrets(c.text), c.mayName);
    }
}

}  // namespace

// Answers as servers send them: the four-quote repair and the lenient cases still read, whether
// or not the strict first reading takes them.
TEST(AnswerReading, RepairsFourQuotesAndReadsLeniently) {
    struct Case {
        std::string answer;
        std::optional<std::string> compact;
    };
    const Case cases[] = {
        {R"({"Message":"""","Data":[1]})", R"({"Message":"","Data":[1]})"},
        {"{\"Message\":\"\"\"\" // note\n}", R"({"Message":""})"},
        {"{\"a\":\xE2\x80\xA8" "\"x\xFFy\"} trailing", "{\"a\":\"x\xEF\xBF\xBDy\"}"},
        {R"({"Code":0,"Data":{"Title":"a""b"}})", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto json = readAnswerJson(c.answer);
        ASSERT_EQ(json.has_value(), c.compact.has_value()) << c.answer;
        if (json) {
            EXPECT_EQ(pf::writeJson(*json), *c.compact) << c.answer;
        }
    }
}
