/*
 * Puts lists and dictionaries through a binary writer and reader, and checks the Base64 codec by
 * itself. Valid data goes from NrbfCollections::Write into the writer's buffer, through
 * NrbfReader::Read, and back to a container in NrbfCollections::Read. Parsing and conversion both
 * report trouble as NrbfError, so the rejection tests differ in which of the two stages they
 * reach. Bad input is a written stream that was cut or patched, or bytes appended to the shared
 * HEADER.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/Base64.h"
#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/NrbfReader.h"

using namespace engine;

namespace {

// Reads from WholeBuffer() and not Bytes(), so the reader also receives the unused zero bytes
// behind the stream and has to stop where the stream ends.
template <typename C>
C RoundTrip(const C& value) {
    return NrbfCollections::Read<C>(NrbfReader::Read(NrbfCollections::Write(value).WholeBuffer()));
}

TEST(Base64Test, MatchesTheStandardAlphabetAndPadding) {
    EXPECT_EQ(Base64::Encode(""), "");
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    // Reaches the last two symbols of the alphabet: the bits of FB FF split into 111110 (62, '+'),
    // 111111 (63, '/') and 1111 filled up with 00 (60, '8').
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
    for (const char* text : {"", "f", "fo", "foo", "foob", "\xfb\xff\x00 binary"})
        EXPECT_EQ(Base64::Decode(Base64::Encode(text)), text);
    // Line breaks between groups are skipped on decoding.
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYg=="), "foob");
    // Covers missing padding, a lone symbol whose six bits cannot fill a byte, data after padding,
    // '-' from the URL-safe alphabet, and padding in front of data.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9-", "=Zg=", "Zg=a", "A"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(NrbfTest, ListsRoundTripForEveryElementType) {
    EXPECT_EQ(RoundTrip(std::vector<std::int32_t>{}), std::vector<std::int32_t>{});
    const std::vector<std::int32_t> ints{0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    EXPECT_EQ(RoundTrip(ints), ints);
    // NaN cannot join this list: vector equality compares with ==, and NaN is not equal to itself.
    const std::vector<float> floats{0.7f, -0.0f, 1e-30f, std::numeric_limits<float>::infinity()};
    EXPECT_EQ(RoundTrip(floats), floats);
    const std::vector<bool> bools{true, false, false, true, true};
    EXPECT_EQ(RoundTrip(bools), bools);
    // A length byte carries seven bits, so the 300-character string needs two: 300 = 2 * 128 + 44.
    // The repeated "a" has to come back at each of its positions, however the writer stores
    // repeats.
    const std::vector<std::string> strings{"a", "", "Grüße 关卡", "a", std::string(300, 'x'), "a"};
    EXPECT_EQ(RoundTrip(strings), strings);
    // 5000 integers take 20,000 bytes, far beyond the 256-byte buffer that a small list ends up
    // with.
    std::vector<std::int32_t> many(5000);
    for (int i = 0; i < 5000; ++i) many[i] = i * 7 - 3;
    EXPECT_EQ(RoundTrip(many), many);
}

TEST(NrbfTest, DictionariesRoundTripForKeyAndValueTypes) {
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(RoundTrip(std::map<std::string, std::int32_t>{}), (std::map<std::string, std::int32_t>{}));
    const std::map<std::string, std::int32_t> si{{"one", 1}, {"two", 2}, {"", -3}};
    EXPECT_EQ(RoundTrip(si), si);
    const std::map<std::int32_t, float> i_f{{1, 0.5f}, {-1, 2.25f}};
    EXPECT_EQ(RoundTrip(i_f), i_f);
    const std::map<bool, std::string> bs{{true, "yes"}, {false, "no"}};
    EXPECT_EQ(RoundTrip(bs), bs);
    const std::map<float, bool> fb{{0.25f, true}, {-8.0f, false}};
    EXPECT_EQ(RoundTrip(fb), fb);
    std::map<std::int32_t, std::string> big;
    // 300 keys share ten texts, "v0" to "v9", so repeated strings are resolved across many
    // entries.
    for (int i = 0; i < 300; ++i) big[i] = "v" + std::to_string(i % 10);
    EXPECT_EQ(RoundTrip(big), big);
}

TEST(NrbfTest, StoredBufferIsTheWholeGrowingBuffer) {
    const NrbfWriter small = NrbfCollections::Write(std::vector<std::int32_t>{1, 2, 3});
    EXPECT_LT(small.Bytes().size(), 256u);
    EXPECT_EQ(small.WholeBuffer().size(), 256u);
    // Base64 turns each started group of three bytes into four characters: 256 bytes make 86
    // groups, hence 344.
    EXPECT_EQ(Base64::Encode(small.WholeBuffer()).size(), 344u);
    EXPECT_EQ(small.WholeBuffer().substr(small.Bytes().size()), std::string(256 - small.Bytes().size(), '\0'));
    // Written in small pieces the buffer doubles.
    std::vector<std::string> words(40, "word");
    // The number makes the words distinct, so none can be shortened as a repeat and the content
    // really passes 512 bytes.
    for (size_t i = 0; i < words.size(); ++i) words[i] += std::to_string(i);
    const NrbfWriter grown = NrbfCollections::Write(words);
    EXPECT_GT(grown.Bytes().size(), 512u);
    // From 256 the buffer doubles to 512 and, with more than that written, to 1024.
    EXPECT_EQ(grown.WholeBuffer().size(), 1024u);
}

TEST(NrbfTest, ContainerOfAnotherTypeIsRejected) {
    // Parsing happens outside the EXPECT_THROW: the stream itself is valid, and the mismatch shows
    // up when a container type is asked for.
    const auto ints = NrbfReader::Read(NrbfCollections::Write(std::vector<std::int32_t>{1}).Bytes());
    EXPECT_THROW(NrbfCollections::Read<std::vector<float>>(ints), NrbfError);
    EXPECT_THROW((NrbfCollections::Read<std::map<std::int32_t, std::int32_t>>(ints)), NrbfError);
    const auto dict = NrbfReader::Read(NrbfCollections::Write(std::map<std::string, bool>{{"k", true}}).Bytes());
    // The key type matches here and the value type alone differs, so both have to be compared.
    EXPECT_THROW((NrbfCollections::Read<std::map<std::string, std::int32_t>>(dict)), NrbfError);
    EXPECT_THROW(NrbfCollections::Read<std::vector<std::string>>(dict), NrbfError);
}

// Every prefix of a valid stream is an error, never a crash or a read past the end.
TEST(NrbfTest, EveryTruncationIsAnError) {
    // Bytes() is needed here. With the zero filler of WholeBuffer(), long prefixes would still
    // hold the complete stream and parse without error.
    const std::string lists = NrbfCollections::Write(std::vector<std::string>{"alpha", "beta", "alpha"}).Bytes();
    const std::string dicts = NrbfCollections::Write(std::map<std::string, float>{{"a", 1.0f}, {"b", 2.0f}}).Bytes();
    for (const std::string& full : {lists, dicts}) {
        // The uncut stream has to parse, or the throws below could come from a bad sample instead
        // of the cut.
        ASSERT_NO_THROW(NrbfReader::Read(full));
        for (size_t n = 0; n + 1 < full.size(); ++n) EXPECT_THROW(NrbfReader::Read(full.substr(0, n)), NrbfError) << n;
    }
}

// Takes int so that values above 127 can be listed without a narrowing error; each is cut to one
// byte, and zero bytes are kept.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// The 17 bytes a stream must open with. The malformed streams below start with them so that the
// reader gets as far as the bytes under test.
const std::string HEADER = Bytes({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});

TEST(NrbfTest, MalformedStreamsAreRejectedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        // A fragment of the expected message. It makes a case fail when the stream is refused for
        // some other reason than the intended one.
        const char* reason;
    };
    // The message can depend on the bytes: the dangling reference holds 7, so "missing object 7"
    // is expected.
    const Case cases[] = {
        {"empty", "", "unexpected end"},
        {"no header", Bytes({11}), "header"},
        {"header only", HEADER, "unexpected end"},
        {"no root", HEADER + Bytes({11}), "no root"},
        {"unknown record", HEADER + Bytes({0x42}), "expected an object record"},
        {"huge string length", HEADER + Bytes({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "unexpected end"},
        {"over-long length", HEADER + Bytes({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "too long"},
        {"negative array", HEADER + Bytes({15, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 8}), "negative"},
        {"array beyond data", HEADER + Bytes({15, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 8, 11}), "longer than the data"},
        {"hostile null run", HEADER + Bytes({16, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 14, 0xFF, 0xFF, 0xFF, 0x7F, 11}), "too large"},
        {"null run past end", HEADER + Bytes({16, 1, 0, 0, 0, 2, 0, 0, 0, 13, 3, 11}), "past the end"},
        {"dangling reference", HEADER + Bytes({16, 1, 0, 0, 0, 1, 0, 0, 0, 9, 7, 0, 0, 0, 11}), "missing object 7"},
        {"duplicate id", HEADER + Bytes({6, 1, 0, 0, 0, 0, 6, 1, 0, 0, 0, 0, 11}), "duplicate"},
        {"unknown metadata", HEADER + Bytes({1, 1, 0, 0, 0, 9, 0, 0, 0, 11}), "unknown metadata"},
        {"bad primitive", HEADER + Bytes({15, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 11}), "primitive type"},
        {"rank 2", HEADER + Bytes({7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 8, 11}), "rank 2"},
    };
    for (const Case& c : cases) {
        try {
            NrbfReader::Read(c.bytes);
            // Reached when nothing was thrown; the loop goes on to the next case. Other exception
            // types, such as std::bad_alloc from a huge length, are not caught below and fail the
            // test.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(NrbfTest, DeepNestingIsRejectedInsteadOfExhaustingTheStack) {
    // An object array whose element is an object array whose element ... a thousand levels deep.
    std::string bytes = HEADER;
    // Ids go past 255 and are split into two bytes, low one first: 1000 is 0x03E8, giving E8 03.
    // They have to differ, as a duplicate id is an error of its own.
    for (int id = 1; id <= 1000; ++id) bytes += Bytes({16, id & 0xFF, (id >> 8) & 0xFF, 0, 0, 1, 0, 0, 0});
    EXPECT_THROW(NrbfReader::Read(bytes), NrbfError);
}

TEST(NrbfTest, ListWithSizeBeyondItsArrayIsRejected) {
    std::string bytes = NrbfCollections::Write(std::vector<std::int32_t>{1, 2}).Bytes();
    // _size is the first integer after the reference to the item array.
    const size_t at = bytes.find(Bytes({9, 2, 0, 0, 0})) + 5;
    // Raises the low byte of the size from 2 to 9 while the array still holds two items.
    bytes[at] = 9;
    EXPECT_THROW(NrbfCollections::Read<std::vector<std::int32_t>>(NrbfReader::Read(bytes)), NrbfError);
}

} // namespace
