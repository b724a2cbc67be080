// The readable text a web view draws from its page.
#include <gtest/gtest.h>

#include "platform/render/WebText.h"

using pf::render::htmlText;

// Paragraphs, divs and br break lines, while inline tags leave no trace. Runs of plain white space
// shrink to one space, but nbsp is kept. A "<" before a space, a digit or the end stays text, as
// do unknown entities, and character number 0 becomes U+FFFD.
TEST(WebText, KeepsTheReadableTextOfAPage) {
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>第一段</p><p>第二段</p>", "第一段\n第二段"},
        {"<div>a<br>b<br/>c</div>", "a\nb\nc"},
        {"<b>粗体</b>  和\n\t<i>斜体</i>", "粗体 和 斜体"},
        {"<html><head><title>标题</title><style>p{color:red}</style></head><body>正文</body></html>", "正文"},
        {"<script>document.write('x')</script>内容<!-- a > b -->完", "内容完"},
        {"&lt;a&gt; &amp; &quot;q&quot; &#20013;&#x6587;&nbsp;!", "<a> & \"q\" 中文 !"},
        {"AT&T &unknown; rest", "AT&T &unknown; rest"},
        {"正确答案: B &nbsp&nbsp您答对了", "正确答案: B   您答对了"},
        {"&ampx &lt;&gt &apos", "&x <> &apos"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"a < b", "a < b"},
        {"x <3 <b>y</b> <", "x <3 y <"},
        {"a&#0;b&#x0;c", "a\uFFFDb\uFFFDc"},
        {"", ""},
    };
    // The source is printed on failure, and the remaining cases still run.
    for (const auto& c : cases) EXPECT_EQ(htmlText(c.html), c.text) << c.html;
}
