/*
 * Tests readJsonQuotes, which turns JSON text into a JsonQuoteTable of header keys and rows of
 * string fields, and on refusal writes its reason into a string passed by reference. The tests
 * expect keys to join the header in order of first appearance across all objects, and values to
 * keep the text they were written with. They expect the first array of objects to be found even
 * when objects nest it, strings to be unescaped to UTF-8, and each row to record the line its
 * object opens on. Refusals cover malformed JSON, text holding no quote objects, and nesting deep
 * enough to exhaust a recursive reader's stack.
 */
#include "quote/json_quotes.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;

// The header grows as new keys appear: "name" first shows in the second object and "open" in the
// third, so both land after the first object's three keys. The third object names "offer" before
// "symbol", yet its fields follow header order, not its own.
TEST(JsonQuotes, LaysAnArrayOfObjectsOutAsATable) {
    std::string problem;
    const std::optional<JsonQuoteTable> table =
        readJsonQuotes(R"([{"symbol":"VOD","bid":71.5,"offer":72},)"
                       R"( {"symbol":"AZN","name":"AstraZeneca","bid":null,"offer":11490},)"
                       R"( {"offer":100,"symbol":"BP.","open":true}])",
                       problem);
    // problem is streamed into the failure message, so a refusal shows its reason in the test
    // output.
    ASSERT_TRUE(table.has_value()) << problem;
    EXPECT_EQ(table->header, (Strings{"symbol", "bid", "offer", "name", "open"}));
    ASSERT_EQ(table->rows.size(), 3u);
    // Every row has a field per key, whether or not its object gives it.
    EXPECT_EQ(table->rows[0].fields, (Strings{"VOD", "71.5", "72", "", ""}));
    // A null bid gives an empty field, the same as a key the object never names.
    EXPECT_EQ(table->rows[1].fields, (Strings{"AZN", "", "11490", "AstraZeneca", ""}));
    // The boolean true comes through as its literal text.
    EXPECT_EQ(table->rows[2].fields, (Strings{"BP.", "", "100", "", "true"}));
}

TEST(JsonQuotes, KeepsNumbersAsWritten) {
    // "71.50" must stay as written so that its decimals, and a number too
    // large for a double, are judged as in any other quote file.
    std::string problem;
    const std::optional<JsonQuoteTable> table = readJsonQuotes(
        R"([{"bid":71.50,"change":-0.25,"volume":1234567,"big":1e3,"exact":"71.50"}])", problem);
    ASSERT_TRUE(table.has_value()) << problem;
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->header, (Strings{"bid", "change", "volume", "big", "exact"}));
    // 1e3 stays in exponent form rather than becoming 1000. The string "71.50" gives the same
    // field as the number 71.50, so a field does not show whether its source was a string or a
    // number.
    EXPECT_EQ(table->rows[0].fields, (Strings{"71.50", "-0.25", "1234567", "1e3", "71.50"}));
}

// Each case puts the one array of quote objects at a different place inside an object, and each
// must give the same one-row table.
TEST(JsonQuotes, FindsTheQuotesHeldByAnObject) {
    struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"a member", R"({"quotes":[{"symbol":"VOD","bid":"71"}]})"},
        {"a nested member", R"({"a":{"b":[{"symbol":"VOD","bid":"71"}]}})"},
        {"after other members",
         R"({"status":"ok","count":1,"meta":{"source":"x"},"data":[{"symbol":"VOD","bid":"71"}]})"},
        // A list of plain values is passed over for the list of quotes.
        {"after a list of numbers",
         R"({"ids":[1,2],"empty":[],"quotes":[{"symbol":"VOD","bid":"71"}]})"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags any failure inside the loop with the case's name.
        SCOPED_TRACE(c.name);
        std::string problem;
        const std::optional<JsonQuoteTable> table = readJsonQuotes(c.text, problem);
        ASSERT_TRUE(table.has_value()) << problem;
        EXPECT_EQ(table->header, (Strings{"symbol", "bid"}));
        ASSERT_EQ(table->rows.size(), 1u);
        EXPECT_EQ(table->rows[0].fields, (Strings{"VOD", "71"}));
    }
}

// Two arrays of objects sit side by side; only the first becomes the table, so AZN's row is not
// appended to VOD's.
TEST(JsonQuotes, TakesTheFirstListOfQuotes) {
    std::string problem;
    const std::optional<JsonQuoteTable> table =
        readJsonQuotes(R"({"first":[{"symbol":"VOD"}],"second":[{"symbol":"AZN"}]})", problem);
    ASSERT_TRUE(table.has_value()) << problem;
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0].fields, (Strings{"VOD"}));
}

TEST(JsonQuotes, UnescapesStringsToUtf8) {
    struct {
        const char* name;
        const char* json;
        std::string text;
    } cases[] = {
        {"quote", R"("say \"cheese\"")", "say \"cheese\""},
        {"backslash", R"("a\\b")", "a\\b"},
        {"slash", R"("a\/b")", "a/b"},
        {"line end and tab", R"("a\nb\tc")", "a\nb\tc"},
        {"pound sign", R"("\u00a3")", "\xC2\xA3"},
        {"euro sign", R"("\u20AC")", "\xE2\x82\xAC"},
        {"surrogate pair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {"UTF-8 kept",
         "\"\xC2\xA3"
         "1\"",
         "\xC2\xA3"
         "1"},
    };
    // The "UTF-8 kept" case splits its literals after \xA3 because a C++ hex escape runs on
    // through following hex digits, so "\xA31" would be a single escape rather than a byte
    // followed by '1'. Each case's JSON string becomes the value of a lone "name" member, so the
    // single field of the single row is the decoded text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const std::optional<JsonQuoteTable> table =
            readJsonQuotes(std::string(R"([{"name":)") + c.json + "}]", problem);
        ASSERT_TRUE(table.has_value()) << problem;
        ASSERT_EQ(table->rows.size(), 1u);
        ASSERT_EQ(table->rows[0].fields.size(), 1u);
        EXPECT_EQ(table->rows[0].fields[0], c.text);
    }
}

// Object and array values inside a quote are skipped whole: neither "extra" nor "tags" gets a
// column, and the array of objects held in "extra" does not add rows.
TEST(JsonQuotes, PassesOverObjectsAndArraysInsideAQuote) {
    std::string problem;
    const std::optional<JsonQuoteTable> table = readJsonQuotes(
        R"([{"symbol":"VOD","extra":{"bid":1,"list":[{"x":1}]},"tags":["a","b"],"bid":"71"}])",
        problem);
    ASSERT_TRUE(table.has_value()) << problem;
    // The bid nested in "extra" is not the quote's bid.
    EXPECT_EQ(table->header, (Strings{"symbol", "bid"}));
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0].fields, (Strings{"VOD", "71"}));
}

TEST(JsonQuotes, NumbersEachRowByTheLineItsObjectStartsOn) {
    std::string problem;
    const std::optional<JsonQuoteTable> table = readJsonQuotes(
        "{\n"
        "  \"quotes\": [\n"
        "    {\"symbol\": \"VOD\", \"bid\": 71},\n"
        "    {\r\n"
        "      \"symbol\": \"AZN\",\n"
        "      \"bid\": 11474\n"
        "    }, {\"symbol\": \"BP.\"}\n"
        "  ]\n"
        "}\n",
        problem);
    ASSERT_TRUE(table.has_value()) << problem;
    ASSERT_EQ(table->rows.size(), 3u);
    EXPECT_EQ(table->rows[0].line, 3);
    EXPECT_EQ(table->rows[1].line, 4);
    EXPECT_EQ(table->rows[2].line, 7);
}

TEST(JsonQuotes, GivesAKeyOnlyNullInTheHeaderInItsPlace) {
    // A key stands in the header where it first appears, even as null.
    std::string problem;
    const std::optional<JsonQuoteTable> table = readJsonQuotes(
        R"([{"bid":null,"symbol":"VOD","offer":null},{"bid":"71","symbol":"AZN"}])", problem);
    ASSERT_TRUE(table.has_value()) << problem;
    EXPECT_EQ(table->header, (Strings{"bid", "symbol", "offer"}));
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0].fields, (Strings{"", "VOD", ""}));
    // "offer" never has a value in any object, yet it keeps its column, and the second object,
    // which lacks it, gets an empty field.
    EXPECT_EQ(table->rows[1].fields, (Strings{"71", "AZN", ""}));
}

// A problemMentions of "" passes the find check in every case, since finding an empty string gives
// position 0. Only the empty list must name "empty" in its reason. "[1,2]" is refused here, though
// the same kind of list is passed over when another list of objects follows it.
TEST(JsonQuotes, RefusesTextThatIsNotJsonOrHoldsNoQuotes) {
    struct {
        const char* name;
        std::string text;
        const char* problemMentions;  // "" when any reason will do
    } cases[] = {
        {"an array left open", "[", ""},
        {"an object left open", R"([{"symbol":"VOD")", ""},
        {"a member without a value", R"({"a":})", ""},
        {"a string left open", R"([{"symbol":"VOD}])", ""},
        {"a bad escape", R"([{"symbol":"V\qD"}])", ""},
        {"a word that is no JSON", R"([{"symbol":VOD}])", ""},
        {"text after the JSON", R"([{"symbol":"VOD"}] and more)", ""},
        {"an unquoted key", R"([{symbol:"VOD"}])", ""},
        {"empty text", "", ""},
        {"an empty list", "[]", "empty"},
        {"no list", R"({"a":1})", ""},
        {"no objects in the list", "[1,2]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(readJsonQuotes(c.text, problem).has_value());
        // Each refusal must give a reason in problem, not just return no table.
        EXPECT_FALSE(problem.empty());
        EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
    }
}

// Each run builds 100000 levels. Arrays nest as a run of '['. Objects are built from repeated
// "{\"a\":" because a bare run of '{' would be refused at its second character, where a key must
// stand, before any depth is reached.
TEST(JsonQuotes, RefusesNestingTooDeepWithoutExhaustingTheStack) {
    for (char open : {'[', '{'}) {
        SCOPED_TRACE(open);
        std::string text(100000, open);
        if (open == '{') {
            // Objects nest through members.
            text.clear();
            for (int i = 0; i < 100000; ++i) {
                text += "{\"a\":";
            }
        }
        std::string problem;
        // Passing means the reader stops at some depth and returns a refusal; a reader that
        // recursed once per level with no limit could overflow the stack and end the test process.
        EXPECT_FALSE(readJsonQuotes(text, problem).has_value());
        EXPECT_FALSE(problem.empty());
    }
}

// Ten objects around the array must still be read, so whatever depth refuses the 100000-level text
// lies above this.
TEST(JsonQuotes, ReadsQuotesNestedAsDeepAsAnAnswerMayHoldThem) {
    std::string text;
    std::string closing;
    for (int i = 0; i < 10; ++i) {
        text += "{\"level\":";
        closing += "}";
    }
    // closing holds one brace for each object opened, so the text is well formed.
    text += R"([{"symbol":"VOD"}])" + closing;
    std::string problem;
    const std::optional<JsonQuoteTable> table = readJsonQuotes(text, problem);
    ASSERT_TRUE(table.has_value()) << problem;
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0].fields, (Strings{"VOD"}));
}

// The test expects the three leading bytes, named here as a byte order mark, to be passed over
// rather than refused as text before the JSON.
TEST(JsonQuotes, ReadsAnAnswerThatBeginsWithAByteOrderMark) {
    std::string problem;
    std::optional<JsonQuoteTable> table =
        readJsonQuotes("\xEF\xBB\xBF[{\"symbol\":\"VOD\",\"price\":71.5}]", problem);
    ASSERT_TRUE(table.has_value()) << problem;
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0].fields, (std::vector<std::string>{"VOD", "71.5"}));
}

}  // namespace
}  // namespace quotarium
