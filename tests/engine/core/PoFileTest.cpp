/*
 * Feeds small .po texts to PoFile::Parse and checks the table and error it hands back. One test
 * lists texts that must parse, with the complete table expected of them; the other lists damaged
 * texts with the start of the message expected. Cases are rows of an array, so a new one needs no
 * new code.
 */
#include <gtest/gtest.h>

#include "engine/core/PoFile.h"

using engine::PoFile;

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    PoFile::Table expected;
};

TEST(PoFile, ReadsEntriesAsGettextDoes) {
    // The texts are escaped twice: \\101 here reaches the parser as \101, octal for 65, which is
    // A, and \\x42 becomes B. A context is joined to its msgid by byte 4, so "Off" under "menu"
    // and plain "Off" are two keys.
    const ReadCase cases[] = {
        {"plain pair", "msgid \"Sound\"\nmsgstr \"声音\"\n", {{"Sound", "声音"}}},
        {"header and comments left out",
         "# translator\nmsgid \"\"\nmsgstr \"Language: zh_CN\\n\"\n\n#: Title.json\nmsgid \"A\"\nmsgstr \"B\"\n",
         {{"A", "B"}}},
        {"pieces on following lines are joined",
         "msgid \"\"\n\"Drag the head\\n\"\n\"to catch!\"\nmsgstr \"\"\n\"拖动\\n\"\n\"接住！\"\n",
         {{"Drag the head\nto catch!", "拖动\n接住！"}}},
        {"escapes", "msgid \"q\\\"b\\\\t\\t\"\nmsgstr \"\\101\\x42\\r\"\n", {{"q\"b\\t\t", "AB\r"}}},
        {"empty translation and fuzzy entry translate nothing",
         "msgid \"A\"\nmsgstr \"\"\n\n#, fuzzy\nmsgid \"B\"\nmsgstr \"b\"\n\nmsgid \"C\"\nmsgstr \"c\"\n", {{"C", "c"}}},
        {"context keys the entry apart",
         "msgctxt \"menu\"\nmsgid \"Off\"\nmsgstr \"关\"\nmsgid \"Off\"\nmsgstr \"关闭\"\n",
         {{std::string("menu\x04Off"), "关"}, {"Off", "关闭"}}},
        {"UTF-8 mark, CRLF lines and spaces", "\xEF\xBB\xBFmsgid  \"A\"  \r\nmsgstr\t\"B\"\r\n", {{"A", "B"}}},
        {"empty file", "", {}},
    };
    for (const ReadCase& c : cases) {
        PoFile::Table table;
        std::string error;
        EXPECT_TRUE(PoFile::Parse(c.text, table, error)) << c.name << ": " << error;
        // Whole tables are compared, so an entry that should have been left out, such as the
        // header, fails the case too.
        EXPECT_EQ(table, c.expected) << c.name;
    }
}

struct DamageCase {
    const char* text;
    const char* where;  // the start of the message
};

TEST(PoFile, DamageIsOneMessageNamingTheLineAndNothingIsKept) {
    const DamageCase cases[] = {
        {"msgid \"A\"\nmsgstr \"B\"\nmsgid \"C\"\n", "line 3: msgid \"C\" has no msgstr"},
        {"msgstr \"B\"\n", "line 1: msgstr without msgid"},
        {"msgid \"A\"\nmsgstr \"B\"\nmsgid \"A\"\nmsgstr \"C\"\n", "line 3: msgid \"A\" appears twice"},
        {"msgid \"A\nmsgstr \"B\"\n", "line 1: expected a quoted string"},
        {"msgid \"A\"\nmsgstr \"a \"quote\" b\"\n", "line 2: a quote inside"},
        {"msgid \"A\\q\"\nmsgstr \"B\"\n", "line 1: unknown escape \\q"},
        {"msgid \"A\\\"\nmsgstr \"B\"\n", "line 1: the string ends in a lone backslash"},
        {"msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"B\"\n", "line 2: plural forms"},
        {"msgid \"A\"\nmsgstr \"B\"\n\"piece\nxyz\n", "line 3: expected a quoted string"},
        {"\"stray\"\n", "line 1: a string piece outside an entry"},
        {"msgid \"A\"\nmsgstr \"B\"\nmsgstr \"C\"\n", "line 3: a second msgstr"},
        {"msgid \"A\"\nmsgstr \"\\777\"\n", "line 2: octal escape out of range"},
        {"msgid \"A\"\nmsgtxt \"B\"\n", "line 2: unknown keyword 'msgtxt'"},
    };
    for (const DamageCase& c : cases) {
        // Starts with a stale entry, so the last check shows that a failed Parse empties the
        // table.
        PoFile::Table table{{"left", "over"}};
        std::string error;
        EXPECT_FALSE(PoFile::Parse(c.text, table, error)) << c.text;
        // rfind from position 0 can match at the start alone, which makes this a prefix test.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << "got: " << error;
        EXPECT_TRUE(table.empty()) << c.text;
    }
}

} // namespace
