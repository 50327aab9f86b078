#include "runview/Text.h"

#include <gtest/gtest.h>

using namespace runview;

TEST(TextTest, PercentText) {
    const struct { double value; const char* text; } cases[] = {
        {5.0, "5"},      {4.166666, "4.17"}, {12.5, "12.5"}, {-50.0, "-50"},
        {0.004, "0"},    // rounds to nothing, and no "-0" either
        {-0.004, "0"},   {100.0, "100"},     {0.1, "0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.text, PercentText(c.value));
    }
}

TEST(TextTest, Escapes) {
    EXPECT_EQ("\"a\\\"b\\\\c\\n\\u0001\xC3\xA9\"", JsonString("a\"b\\c\n\x01\xC3\xA9"));
    EXPECT_EQ("&lt;b&gt;&amp;&quot;", HtmlText("<b>&\""));
    EXPECT_EQ("plain", CsvField("plain"));
    EXPECT_EQ("\"a,b\"", CsvField("a,b"));
    EXPECT_EQ("\"say \"\"hi\"\"\"", CsvField("say \"hi\""));
    EXPECT_EQ("\"two\nlines\"", CsvField("two\nlines"));
    EXPECT_EQ("a\\|b\\_\\*\\<i\\>x\\</i\\> \\[l\\] \\&amp; \\~ \\\\ \\` two lines",
              MarkdownCell("a|b_*<i>x</i> [l] &amp; ~ \\ ` two\nlines"));
    EXPECT_EQ("+2", SignedText(2));
    EXPECT_EQ("-3", SignedText(-3));
    EXPECT_EQ("0", SignedText(0));
}
