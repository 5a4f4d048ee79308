// The legend file reader: whatever the text, it returns the rows it could read and says in plain
// words what was wrong, and never throws.

#include "frontend/LegendFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/platform/FileUtils.h"

namespace {

// The arguments are pasted in as raw JSON text, not as values. A string has to bring its own
// escaped quotes, and in return a test can put null, 1e999 or a quoted "12" where a plain number
// belongs.
std::string element(const std::string& rank, const std::string& name, const std::string& score) {
    return "{\"rank\": " + rank + ", \"name\": " + name + ", \"score\": " + score + "}";
}

// The caller joins several elements with commas itself; nothing is added between them here.
std::string file(const std::string& elements) {
    return "{\"array\": [" + elements + "]}";
}

// Brackets mark where one problem ends and the next begins, so "a" and "b" print as [a][b] in a
// failure message.
std::string problemsOf(const LegendList& list) {
    std::string all;
    for (const std::string& p : list.problems) all += "[" + p + "]";
    return all;
}

// The ranks stand in the order 1, 0, 2 on purpose: a reader that sorted its rows would fail here.
// The three bytes in front of the JSON are the UTF-8 byte order mark, which has to be skipped
// without a problem being reported.
TEST(LegendFileReader, ACleanFileGivesItsRowsInFileOrderAndNoProblems) {
    const LegendList list = LegendFile::parse(
        "\xEF\xBB\xBF" + file(element("1", "\"B\"", "20") + "," + element("0", "\"ホームの達人\"", "1482.9") + "," +
                              "{\"rank\": 2, \"name\": \"C\", \"score\": 5, \"since\": 2015}"));
    EXPECT_TRUE(list.problems.empty()) << problemsOf(list);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].rank, 1);
    EXPECT_EQ(list.entries[1].name, "ホームの達人");
    EXPECT_EQ(list.entries[1].score, 1482) << "numbers are truncated";
    EXPECT_EQ(list.entries[2].name, "C") << "other members are ignored";
}

// The row counts hold the rule for bad values. An element with a missing member, a wrong type or a
// rank out of range is left out, while a score out of range or an unclean name is repaired and its
// row kept: rank 3e9 gives 0 rows, score 1e12 gives 1. Both kinds still report a problem.
TEST(LegendFileReader, BrokenFilesGiveWhatCouldBeReadAndSayWhatIsWrong) {
    const std::string longName(5000, 'x');
    // "cut short" keeps 30 bytes, which ends the text just after the colon of "name". Control
    // characters are written with doubled backslashes so that the JSON text holds the escapes and
    // not raw bytes. In "not UTF-8" the literal is split before B, because B is a hex digit and
    // would otherwise be read as part of the \x80 escape.
    const struct {
        const char* what;
        std::string text;
        size_t rows;
        const char* problem;  // a part of the first problem
    } cases[] = {
        {"empty", "", 0, "it is not JSON"},
        {"not JSON", "rank,name,score\n0,A,12\n", 0, "it is not JSON"},
        {"cut short", file(element("0", "\"A\"", "1")).substr(0, 30), 0, "it is not JSON"},
        {"a number beyond a double", file(element("0", "\"A\"", "1e999")), 0, "a number is too large"},
        {"nested too deep", std::string(100000, '['), 0, "it is not JSON"},
        {"text after the value", file(element("0", "\"A\"", "1")) + " trailing", 1, "more text after"},
        {"root an array", "[" + element("0", "\"A\"", "1") + "]", 0, "the root is an array, not an object"},
        {"no array", "{\"list\": []}", 0, "has no \"array\""},
        {"array an object", "{\"array\": {\"rank\": 0}}", 0, "\"array\" is an object, not an array"},
        {"element a number", file("7," + element("0", "\"A\"", "1")), 1, "element 0 left out: it is a number"},
        {"name missing", file("{\"rank\": 0, \"score\": 3}"), 0, "element 0 left out: it has no \"name\""},
        {"score a string", file(element("0", "\"A\"", "\"12\"")), 0, "\"score\" is a string, not a number"},
        {"rank null", file(element("null", "\"A\"", "1")), 0, "\"rank\" is null, not a number"},
        {"name a number", file(element("0", "42", "1")), 0, "\"name\" is a number, not a string"},
        {"rank negative", file(element("-1", "\"A\"", "1")), 0, "rank -1 is outside 0 to 2147483647"},
        {"rank beyond 32 bits", file(element("3e9", "\"A\"", "1")), 0, "rank 3000000000 is outside"},
        {"score beyond 32 bits", file(element("0", "\"A\"", "1e12")), 1, "score 1000000000000 is outside"},
        {"score negative", file(element("0", "\"A\"", "-5")), 1, "score -5 is outside"},
        {"name of 5000 letters", file(element("0", "\"" + longName + "\"", "1")), 1, "cut to 24 characters"},
        {"control characters", file(element("0", "\"A\\nB\\u0000C\\t\"", "1")), 1, "control characters"},
        {"not UTF-8", file(element("0", "\"A\xff\xc0\x80" "B\"", "1")), 1, "not UTF-8"},
        {"ranks from 1", file(element("1", "\"A\"", "1") + "," + element("2", "\"B\"", "1")), 2, "no entry has rank 0"},
        {"rank twice", file(element("0", "\"A\"", "1") + "," + element("0", "\"B\"", "1")), 2, "rank 0 appears more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LegendList list = LegendFile::parse(c.text);
        EXPECT_EQ(list.entries.size(), c.rows);
        // This has to be an ASSERT, because the next line reads problems[0].
        ASSERT_FALSE(list.problems.empty());
        EXPECT_NE(list.problems[0].find(c.problem), std::string::npos) << problemsOf(list);
        // These limits hold for each problem in the list, not just the first. With the name of
        // 5000 letters, a message that quoted the name whole would break the 200 byte limit.
        for (const std::string& p : list.problems) {
            EXPECT_LT(p.size(), 200u) << "a problem is short enough for one log line";
            EXPECT_EQ(p.find('\n'), std::string::npos);
        }
    }
}

// Control characters are removed without a replacement, so A, a line feed, B, U+0007 and C become
// "ABC".
TEST(LegendFileReader, NamesAreCleanedAndCutOnCharactersNotBytes) {
    const std::string japanese = "渋谷スクランブル交差点の王様になりたい駅員さんです";  // 25 characters
    const LegendList list = LegendFile::parse(
        file(element("0", "\"A\\nB\\u0007C\"", "1") + "," + element("1", "\"" + japanese + "\"", "2")));
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].name, "ABC");
    // Each of these characters takes 3 bytes in UTF-8, so the whole name is 75 bytes and the
    // expected cut is at 24 * 3 = 72. A limit counted in bytes would stop after 8 characters.
    EXPECT_EQ(list.entries[1].name, japanese.substr(0, 24 * 3)) << "cut after the 24th whole character";
}

// 2147483647 is the largest signed 32-bit value. 1e12 comes down to it and -3 comes up to 0, and
// both rows stay in the list.
TEST(LegendFileReader, ScoresAreClampedIntoWhatARowCanShow) {
    const LegendList list = LegendFile::parse(file(element("0", "\"A\"", "1e12") + "," + element("1", "\"B\"", "-3")));
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].score, 2147483647);
    EXPECT_EQ(list.entries[1].score, 0);
}

// At most three problems are written out and the rest are counted: five problems give "a; b; c"
// and 5 - 3 = 2 more. With three or fewer there is nothing left to count.
TEST(LegendFileReader, TheLogLineNamesTheFileAndListsTheFirstProblems) {
    EXPECT_EQ(LegendFile::describeProblems("legend_list0.json", {"a", "b"}), "legend file legend_list0.json: a; b");
    EXPECT_EQ(LegendFile::describeProblems("x.json", {"a", "b", "c", "d", "e"}), "legend file x.json: a; b; c (and 2 more)");
}

// Truncations and flipped bytes of a good file: the reader returns without throwing, every row it
// gives is inside what the board can show, and anything short of the whole file has a problem.
TEST(LegendFileReader, MutatedFilesNeverBreakTheReader) {
    // Two of the names hold multi-byte characters, so cuts and changed bytes can also land inside
    // a character.
    const std::string original =
        file(element("0", "\"ホームの達人\"", "1482") + "," + element("1", "\"TrainFan88\"", "1390") + "," +
             element("2", "\"えきいん_K\"", "1297"));
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round fails
    // again on the next run.
    std::mt19937 random(16);
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        // Of the 3000 rounds, 1000 shorten the text and 2000 overwrite bytes at the same length.
        if (round % 3 == 0) {
            // The remainder is at most size - 1, so at least one byte goes, and an empty text is
            // possible too. The size check after the parse relies on this to recognise a shortened
            // text.
            text.resize(random() % text.size());
        } else {
            // One to four bytes are overwritten. The new byte can equal the old one or turn one
            // letter into another, which leaves a good file, so no problem is demanded of these
            // rounds.
            for (int flips = 1 + int(random() % 4); flips > 0; --flips) {
                text[random() % text.size()] = static_cast<char>(random() % 256);
            }
        }
        const LegendList list = LegendFile::parse(text);
        if (text.size() < original.size()) {
            EXPECT_FALSE(list.problems.empty()) << text;
        }
        for (const LegendEntry& entry : list.entries) {
            EXPECT_GE(entry.rank, 0);
            EXPECT_GE(entry.score, 0);
            EXPECT_EQ(entry.name.find('\n'), std::string::npos);
        }
    }
}

// The reader's own rules, ranks from 0 among them; the content tests check the rest of the files.
TEST(LegendFileReader, TheShippedListsReadWithoutAProblem) {
    for (int i = 0; i < 3; ++i) {
        const std::string name = "legend_list" + std::to_string(i) + ".json";
        // EKIMAE_SOURCE_DIR has to be a string literal, since it is joined to the next literal at
        // compile time. The size limit is the reader's own, so a shipped list that outgrew it
        // would fail here.
        const auto text = engine::FileUtils::getInstance()->readFile(EKIMAE_SOURCE_DIR "/tools/data/" + name, LegendFile::kMaxFileBytes);
        ASSERT_TRUE(text.has_value()) << name;
        const LegendList list = LegendFile::parse(*text);
        EXPECT_TRUE(list.problems.empty()) << name << ": " << problemsOf(list);
        ASSERT_FALSE(list.entries.empty()) << name;
        // Rows come back in file order, so this also requires each shipped file to start with its
        // rank 0 entry.
        EXPECT_EQ(list.entries[0].rank, 0) << name;
    }
}

}  // namespace
