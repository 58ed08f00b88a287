// Interoperation with the .NET binary formatter itself, as Mono ships it: Mono writes a set of
// lists and dictionaries, which we must read and reproduce byte for byte, and Mono must read what
// we write. Skipped where the Mono compiler is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/prefs/Base64.h"
#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/NrbfReader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// `write` prints "NAME BASE64-OF-WRITTEN-BYTES BASE64-OF-WHOLE-BUFFER" for each sample;
// `read` takes "NAME BASE64" lines and prints "NAME TYPE ITEMS" for each, ITEMS in invariant text.
const char* PROGRAM = R"cs(
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

class Interop {
    static object[] Samples() {
        var big = new List<int>();
        for (int i = 0; i < 100; i++) big.Add(i * 3 - 50);
        var words = new List<string>();
        for (int i = 0; i < 40; i++) words.Add("word" + i);
        return new object[] {
            "ints", new List<int> { 1, -2, 2147483647, -2147483648, 0 },
            "floats", new List<float> { 0.7f, -1.5f, 1e-10f, 3.4028235e38f },
            "bools", new List<bool> { true, false, true },
            "strings", new List<string> { "a", "Gr\u00fc\u00dfe", "", "\u5173\u5361", "a" },
            "empty", new List<int>(),
            "big", big,
            "words", words,
            "dictSI", new Dictionary<string, int> { { "one", 1 }, { "two", 2 }, { "three", 3 }, { "four", 4 } },
            "dictIF", new Dictionary<int, float> { { 1, 0.5f }, { -1, 2.25f } },
            "dictBS", new Dictionary<bool, string> { { true, "yes" }, { false, "no" } },
            "dictFB", new Dictionary<float, bool> { { 0.25f, true } },
            "dictEmpty", new Dictionary<string, string>(),
        };
    }

    static string Text(object o) {
        if (o == null) return "null";
        if (o is float) return ((float)o).ToString("R", CultureInfo.InvariantCulture);
        return Convert.ToString(o, CultureInfo.InvariantCulture);
    }

    static string Dump(object o) {
        var parts = new List<string>();
        string type = o.GetType().Name + "<";
        foreach (var a in o.GetType().GetGenericArguments()) type += a.Name + ",";
        if (o is IDictionary) foreach (DictionaryEntry e in (IDictionary)o) parts.Add(Text(e.Key) + "=" + Text(e.Value));
        else foreach (var item in (IEnumerable)o) parts.Add(Text(item));
        return type + "> [" + string.Join("|", parts) + "]";
    }

    static void Main(string[] args) {
        var formatter = new BinaryFormatter();
        if (args[0] == "write") {
            var samples = Samples();
            for (int i = 0; i < samples.Length; i += 2) {
                var stream = new MemoryStream();
                formatter.Serialize(stream, samples[i + 1]);
                Console.WriteLine(samples[i] + " " + Convert.ToBase64String(stream.ToArray()) + " " +
                                  Convert.ToBase64String(stream.GetBuffer()));
            }
            return;
        }
        string line;
        while ((line = Console.ReadLine()) != null) {
            var fields = line.Split(' ');
            try {
                var value = formatter.Deserialize(new MemoryStream(Convert.FromBase64String(fields[1])));
                Console.WriteLine(fields[0] + " " + Dump(value));
            } catch (Exception e) {
                Console.WriteLine(fields[0] + " error " + e.GetType().Name);
            }
        }
    }
}
)cs";

// Both fields hold decoded bytes, not Base64. The first is what the formatter wrote (ToArray), the
// second the stream's entire buffer (GetBuffer), which includes the unused space after the
// message.
struct Sample {
    std::string written;
    std::string whole;
};

// Compiles the C# program once for the whole suite and runs it for each test. Two statics carry
// the outcome: an empty _dir means the tools are missing and the tests are skipped, while a set
// _dir with _ready false means compilation failed and the tests fail.
class NrbfDotNetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both the compiler and the runtime are needed. Returning here leaves _dir empty, which
        // SetUp takes as the sign to skip.
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
        _dir = fs::temp_directory_path() / ("wigdrop-nrbf-" + std::to_string(getpid()));
        fs::create_directories(_dir);
        // The temporary stream closes at the end of the statement, so the compiler sees the
        // complete source.
        std::ofstream(_dir / "Interop.cs") << PROGRAM;
        const std::string compile = "cd '" + _dir.string() + "' && mcs -out:Interop.exe Interop.cs >compile.log 2>&1";
        // The shell joins the commands with &&, so the status is zero only if both the directory
        // change and the compilation succeeded.
        _ready = std::system(compile.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        if (!_dir.empty()) fs::remove_all(_dir);
    }
    void SetUp() override {
        // Skipping in SetUp, like the failed assertion below, keeps the test body from running, so
        // the bodies may rely on a compiled program.
        if (_dir.empty()) GTEST_SKIP() << "mcs or mono is not installed";
        ASSERT_TRUE(_ready) << "compiling the interop program failed, see " << (_dir / "compile.log");
    }

    // Runs the program in the given mode with input as its standard input and returns its output
    // lines without line ends. Every call overwrites the same in.txt, out.txt and err.txt, so
    // calls must not overlap. The lines are copied out before returning, so a later call does not
    // disturb earlier results.
    static std::vector<std::string> Run(const std::string& mode, const std::string& input = "") {
        std::ofstream(_dir / "in.txt") << input;
        const std::string command = "cd '" + _dir.string() + "' && mono Interop.exe " + mode + " <in.txt >out.txt 2>err.txt";
        // ASSERT_EQ cannot be used here because it needs a function returning void. After a
        // failure the code goes on and returns whatever was printed.
        EXPECT_EQ(std::system(command.c_str()), 0) << "mono failed, see " << (_dir / "err.txt");
        std::ifstream out(_dir / "out.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        return lines;
    }

    // Keyed by name, so iteration is alphabetical rather than in the order the program printed.
    // OurSamples has the same key type, which lets the tests pair the two by position.
    static std::map<std::string, Sample> MonoSamples() {
        std::map<std::string, Sample> samples;
        for (const std::string& line : Run("write")) {
            std::istringstream fields(line);
            std::string name, written, whole;
            fields >> name >> written >> whole;
            // Text that is not valid Base64 becomes an empty string, which then fails the
            // comparison in the test instead of throwing here.
            samples[name] = {Base64::Decode(written).value_or(""), Base64::Decode(whole).value_or("")};
        }
        return samples;
    }

    // Static because SetUpTestSuite runs without a fixture object and each test gets a fresh one.
    static inline fs::path _dir;
    static inline bool _ready = false;
};

// Must match the loop in the C# program. A .NET list doubles its storage from 4, so 40 items end
// up in an array of 64, and the formatter writes the list's array with its 24 spare slots. The
// sample therefore checks that the writer reproduces that growth.
std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 0; i < 40; ++i) words.push_back("word" + std::to_string(i));
    return words;
}

// Must match the C# loop as well. The values run from -50 to 247, and 100 items leave 28 spare
// slots in an array of 128.
std::vector<std::int32_t> Big() {
    std::vector<std::int32_t> big;
    for (int i = 0; i < 100; ++i) big.push_back(i * 3 - 50);
    return big;
}

using S = NrbfScalarType;
using Pairs = std::vector<std::pair<NrbfScalar, NrbfScalar>>;

// The same samples as the C# program, in its insertion order.
std::map<std::string, NrbfWriter> OurSamples() {
    std::map<std::string, NrbfWriter> ours;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    ours.emplace("ints", NrbfCollections::Write(std::vector<std::int32_t>{1, -2, 2147483647, -2147483647 - 1, 0}));
    ours.emplace("floats", NrbfCollections::Write(std::vector<float>{0.7f, -1.5f, 1e-10f, 3.4028235e38f}));
    ours.emplace("bools", NrbfCollections::Write(std::vector<bool>{true, false, true}));
    ours.emplace("strings", NrbfCollections::Write(std::vector<std::string>{"a", "Grüße", "", "关卡", "a"}));
    ours.emplace("empty", NrbfCollections::Write(std::vector<std::int32_t>{}));
    ours.emplace("big", NrbfCollections::Write(Big()));
    ours.emplace("words", NrbfCollections::Write(Words()));
    // Dictionaries are given as a list of pairs because the bytes depend on insertion order. A
    // std::map would sort these keys to four, one, three, two and the output would differ.
    ours.emplace("dictSI", NrbfCollections::WriteDictionary(S::String, S::Int32,
                                                            Pairs{{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}}));
    // The key 1 comes before -1 on purpose, an order that sorting would reverse.
    ours.emplace("dictIF", NrbfCollections::WriteDictionary(S::Int32, S::Single, Pairs{{1, 0.5f}, {-1, 2.25f}}));
    ours.emplace("dictBS", NrbfCollections::WriteDictionary(S::Boolean, S::String, Pairs{{true, "yes"}, {false, "no"}}));
    ours.emplace("dictFB", NrbfCollections::WriteDictionary(S::Single, S::Boolean, Pairs{{0.25f, true}}));
    ours.emplace("dictEmpty", NrbfCollections::WriteDictionary(S::String, S::String, Pairs{}));
    return ours;
}

TEST_F(NrbfDotNetTest, WeWriteWhatTheFormatterWritesByteForByte) {
    const auto mono = MonoSamples();
    const auto ours = OurSamples();
    // Equal sizes together with the lookup of each of our names prove that both sides have the
    // same set of samples, so one added on only one side is noticed.
    ASSERT_EQ(mono.size(), ours.size());
    for (const auto& [name, writer] : ours) {
        ASSERT_TRUE(mono.count(name)) << name;
        // Compared as Base64 so that a mismatch prints as readable text.
        EXPECT_EQ(Base64::Encode(writer.Bytes()), Base64::Encode(mono.at(name).written)) << name;
        // The length is checked on its own because it depends on how the .NET stream grows its
        // buffer, from 256 bytes by doubling. A message of 300 bytes built from small writes sits
        // in a buffer of 512.
        EXPECT_EQ(writer.WholeBuffer().size(), mono.at(name).whole.size()) << name;
        EXPECT_EQ(writer.WholeBuffer(), mono.at(name).whole) << name;
    }
}

TEST_F(NrbfDotNetTest, WeReadWhatTheFormatterWrites) {
    const auto mono = MonoSamples();
    // Reads the whole buffer, so the reader also has to cope with the unused bytes after the end
    // of the message. An unknown name makes at() throw, which fails the test.
    auto graph = [&](const char* name) { return NrbfReader::Read(mono.at(name).whole); };
    EXPECT_EQ(NrbfCollections::Read<std::vector<std::int32_t>>(graph("ints")),
              (std::vector<std::int32_t>{1, -2, 2147483647, -2147483647 - 1, 0}));
    EXPECT_EQ(NrbfCollections::Read<std::vector<float>>(graph("floats")),
              (std::vector<float>{0.7f, -1.5f, 1e-10f, 3.4028235e38f}));
    EXPECT_EQ(NrbfCollections::Read<std::vector<bool>>(graph("bools")), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(NrbfCollections::Read<std::vector<std::string>>(graph("strings")),
              (std::vector<std::string>{"a", "Grüße", "", "关卡", "a"}));
    EXPECT_TRUE(NrbfCollections::Read<std::vector<std::int32_t>>(graph("empty")).empty());
    EXPECT_EQ(NrbfCollections::Read<std::vector<std::int32_t>>(graph("big")), Big());
    EXPECT_EQ(NrbfCollections::Read<std::vector<std::string>>(graph("words")), Words());
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template types. Comparing maps ignores the order in which the entries were stored.
    EXPECT_EQ((NrbfCollections::Read<std::map<std::string, std::int32_t>>(graph("dictSI"))),
              (std::map<std::string, std::int32_t>{{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}}));
    EXPECT_EQ((NrbfCollections::Read<std::map<std::int32_t, float>>(graph("dictIF"))),
              (std::map<std::int32_t, float>{{1, 0.5f}, {-1, 2.25f}}));
    EXPECT_EQ((NrbfCollections::Read<std::map<bool, std::string>>(graph("dictBS"))),
              (std::map<bool, std::string>{{true, "yes"}, {false, "no"}}));
    EXPECT_EQ((NrbfCollections::Read<std::map<float, bool>>(graph("dictFB"))), (std::map<float, bool>{{0.25f, true}}));
    EXPECT_TRUE((NrbfCollections::Read<std::map<std::string, std::string>>(graph("dictEmpty"))).empty());
}

// Feeds our bytes and the formatter's own bytes to the same program and compares the text it
// prints for each. The expected text thus comes from .NET itself and need not be spelled out here.
TEST_F(NrbfDotNetTest, TheFormatterReadsWhatWeWrite) {
    std::string ourInput, monoInput;
    // One line per sample, in name order. The next loop uses the same order, so line i of both
    // outputs describes the same sample.
    for (const auto& [name, writer] : OurSamples()) ourInput += name + " " + Base64::Encode(writer.WholeBuffer()) + "\n";
    for (const auto& [name, sample] : MonoSamples()) monoInput += name + " " + Base64::Encode(sample.whole) + "\n";
    // A list that does not follow the formatter's own growth must read as well.
    ourInput += "bigmap " + Base64::Encode(NrbfCollections::Write(std::map<std::int32_t, std::string>{{5, "x"}, {7, "y"}}).WholeBuffer()) + "\n";
    const auto fromOurs = Run("read", ourInput);
    const auto fromMono = Run("read", monoInput);
    // The one extra line is bigmap. This has to stop the test on a mismatch because the loop below
    // indexes both lists by the same i.
    ASSERT_EQ(fromOurs.size(), fromMono.size() + 1);
    for (size_t i = 0; i < fromMono.size(); ++i) {
        EXPECT_EQ(fromOurs[i], fromMono[i]);
        // Needed besides the comparison, since two samples that both failed with the same
        // exception would print equal lines.
        EXPECT_EQ(fromOurs[i].find(" error "), std::string::npos) << fromOurs[i];
    }
    // The entry was appended last, so it is answered last. Dictionary`2 is the .NET name of a
    // generic type with two parameters, and the program puts a comma after every type argument,
    // hence the one before the closing bracket.
    EXPECT_EQ(fromOurs.back(), "bigmap Dictionary`2<Int32,String,> [5=x|7=y]");
}

} // namespace
