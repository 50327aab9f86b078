// The message list of a reader: messages kept as the text they are reported as.
#include "xml/CXMLMessageList.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

TEST(CXMLMessageListTest, KeepsMessagesAsTheJoinedText)
{
    CXMLMessageList messages;
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("", messages.Joined());
    messages.push_back("a");
    messages.Add(std::string("b"), " and ", "c");
    messages.push_back("");
    messages.push_back("with \n\t\t inside");  // the separator inside a message stays its own
    EXPECT_EQ(4u, messages.size());
    EXPECT_EQ("\n\t\ta\n\t\tb and c\n\t\t\n\t\twith \n\t\t inside", messages.Joined());
    EXPECT_EQ("b and c", messages[1]);
    EXPECT_EQ("", messages[2]);
    EXPECT_EQ((std::list<std::string>{"a", "b and c", "", "with \n\t\t inside"}), messages.ToList());
    messages.clear();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("", messages.Joined());
}
