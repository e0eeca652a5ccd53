/*
 * Parses JSON text into a JsonValue tree with a recursive-descent JsonParser, then finds the first
 * array whose first item is an object. It flattens that array's objects into a JsonQuoteTable: a
 * header of keys in the order first met and one row of texts per object. Scalars keep their
 * written text, with strings unescaped and re-encoded as UTF-8, so numbers are not converted here.
 * The parser keeps only its first problem, with a line number, and readJsonQuotes passes that out
 * or reports that no list of quotes was found.
 */
#include "quote/json_quotes.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "model/text_encoding.h"

namespace quotarium {

namespace {

// Deeper nesting than this is no quote answer, and must not exhaust the stack.
constexpr int kMaxDepth = 64;

struct JsonValue {
    enum class Kind { kNull, kScalar, kArray, kObject };
    Kind kind = Kind::kNull;
    // The line, counted from 1, on which the value starts; each table row takes its object's line.
    long line = 0;
    std::string text;  // a scalar as written (a string unescaped)
    // An array's items; an object's member values, named by `keys`.
    std::vector<JsonValue> items;
    // For an object, keys[i] names items[i], and duplicate keys are kept in order.
    std::vector<std::string> keys;
};

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> parseDocument(std::string& problem) {
        JsonValue value;
        if (!parseValue(value, 0) || (skipBlanks(), m_position != m_text.size())) {
            problem =
                m_problem.empty() ? "not JSON after line " + std::to_string(m_line) : m_problem;
            return std::nullopt;
        }
        return value;
    }

private:
    // Only the first message is kept. When a key's string is bad, the parser keeps "a string left
    // open" rather than "a JSON key expected".
    bool fail(const std::string& what) {
        if (m_problem.empty()) {
            m_problem = what + " at line " + std::to_string(m_line);
        }
        return false;
    }

    // Lines are counted as blanks are skipped; a lone CR does not count as a line break.
    void skipBlanks() {
        while (m_position < m_text.size()) {
            const char c = m_text[m_position];
            if (c == '\n') {
                ++m_line;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++m_position;
        }
    }

    bool take(char c) {
        skipBlanks();
        if (m_position < m_text.size() && m_text[m_position] == c) {
            ++m_position;
            return true;
        }
        return false;
    }

    bool parseValue(JsonValue& value, int depth) {
        // depth goes up by one per level of nesting, so kMaxDepth bounds the recursion.
        if (depth > kMaxDepth) {
            return fail("JSON nested too deeply");
        }
        skipBlanks();
        // The line is taken after the blanks, so it is the line on which the value itself starts.
        value.line = m_line;
        if (m_position >= m_text.size()) {
            return fail("JSON ends early");
        }
        const char c = m_text[m_position];
        if (c == '{') {
            return parseObject(value, depth);
        }
        if (c == '[') {
            return parseArray(value, depth);
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::kScalar;
            return parseString(value.text);
        }
        return parseWord(value);
    }

    bool parseObject(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::kObject;
        ++m_position;
        // An empty object is allowed, but a trailing comma is not: {"a":1,} fails with "a JSON key
        // expected".
        if (take('}')) {
            return true;
        }
        do {
            std::string key;
            skipBlanks();
            if (m_position >= m_text.size() || m_text[m_position] != '"' || !parseString(key)) {
                return fail("a JSON key expected");
            }
            if (!take(':')) {
                return fail("':' expected");
            }
            JsonValue member;
            if (!parseValue(member, depth + 1)) {
                return false;
            }
            value.keys.push_back(std::move(key));
            value.items.push_back(std::move(member));
        } while (take(','));
        return take('}') || fail("'}' expected");
    }

    bool parseArray(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::kArray;
        ++m_position;
        if (take(']')) {
            return true;
        }
        do {
            JsonValue item;
            if (!parseValue(item, depth + 1)) {
                return false;
            }
            value.items.push_back(std::move(item));
        } while (take(','));
        return take(']') || fail("']' expected");
    }

    // true, false, null or a number, kept as written.
    bool parseWord(JsonValue& value) {
        // A word runs while its characters are digits, lowercase letters, '-', '+', '.' or 'E'. A
        // number is judged only by its first character and kept as written for later conversion.
        // An empty word, such as a stray '}', fails.
        const std::size_t start = m_position;
        while (m_position < m_text.size()) {
            const char c = m_text[m_position];
            const bool wordChar = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' ||
                                  c == '+' || c == '.' || c == 'E';
            if (!wordChar) {
                break;
            }
            ++m_position;
        }
        const std::string_view word = m_text.substr(start, m_position - start);
        if (word == "null") {
            value.kind = JsonValue::Kind::kNull;
            return true;
        }
        const bool number = !word.empty() && (word[0] == '-' || (word[0] >= '0' && word[0] <= '9'));
        if (word == "true" || word == "false" || number) {
            value.kind = JsonValue::Kind::kScalar;
            value.text = std::string(word);
            return true;
        }
        return fail("not JSON");
    }

    bool takeHex4(unsigned& code) {
        // Exactly four hex digits must follow; fewer left in the text fails the escape.
        if (m_position + 4 > m_text.size()) {
            return false;
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_position++];
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    bool takeEscape(std::string& out) {
        const char c = m_text[m_position++];
        static const std::pair<char, char> kSimple[] = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},
                                                        {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                        {'r', '\r'}, {'t', '\t'}};
        for (auto [escape, meaning] : kSimple) {
            if (c == escape) {
                out += meaning;
                return true;
            }
        }
        unsigned code = 0;
        if (c != 'u' || !takeHex4(code)) {
            return false;
        }
        if (code >= 0xD800 && code < 0xDC00 && m_text.substr(m_position).starts_with("\\u")) {
            m_position += 2;
            unsigned low = 0;
            if (!takeHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = '?';
        }
        appendUtf8(out, code);
        return true;
    }

    bool parseString(std::string& out) {
        ++m_position;  // the opening quote
        while (m_position < m_text.size()) {
            const char c = m_text[m_position++];
            if (c == '"') {
                return true;
            }
            // A raw line break ends the string with an error, while other control characters are
            // kept as they are.
            if (c == '\n') {
                return fail("a string runs past its line");
            }
            if (c != '\\') {
                out += c;
            } else if (m_position >= m_text.size() || !takeEscape(out)) {
                return fail("a bad escape in a string");
            }
        }
        return fail("a string left open");
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    long m_line = 1;
    std::string m_problem;
};

// Only the first item is checked; tableOf later skips any items that are not objects.
bool isArrayOfObjects(const JsonValue& value) {
    return value.kind == JsonValue::Kind::kArray && !value.items.empty() &&
           value.items.front().kind == JsonValue::Kind::kObject;
}

// The first array of objects in `value`, depth first; null when there is none.
const JsonValue* findQuoteArray(const JsonValue& value) {
    if (isArrayOfObjects(value)) {
        return &value;
    }
    if (value.kind == JsonValue::Kind::kObject) {
        // Only object members are searched, so an array of non-objects is not searched inside.
        for (const JsonValue& member : value.items) {
            if (const JsonValue* found = findQuoteArray(member)) {
                return found;
            }
        }
    }
    return nullptr;
}

JsonQuoteTable tableOf(const JsonValue& array) {
    JsonQuoteTable table;
    std::unordered_map<std::string, std::size_t> columns;
    for (const JsonValue& item : array.items) {
        if (item.kind != JsonValue::Kind::kObject) {
            continue;
        }
        JsonQuoteTable::Row row;
        row.line = item.line;
        for (std::size_t i = 0; i < item.keys.size(); ++i) {
            const std::string& key = item.keys[i];
            const JsonValue& member = item.items[i];
            // Nested arrays and objects are skipped, and a null gives an empty text.
            if (member.kind != JsonValue::Kind::kScalar && member.kind != JsonValue::Kind::kNull) {
                continue;
            }
            // A new key takes the next column. Objects {"a","b"} then {"c","a"} give the header a,
            // b, c, and the second row holds a at 0 and c at 2.
            auto [place, added] = columns.try_emplace(key, table.header.size());
            if (added) {
                table.header.push_back(key);
            }
            if (row.fields.size() <= place->second) {
                row.fields.resize(place->second + 1);
            }
            // When an object repeats a key, its last value is kept.
            row.fields[place->second] = member.text;
        }
        table.rows.push_back(std::move(row));
    }
    // Rows read before later keys appeared are padded with empty texts to the full header width.
    for (JsonQuoteTable::Row& row : table.rows) {
        row.fields.resize(table.header.size());
    }
    return table;
}

}  // namespace

std::optional<JsonQuoteTable> readJsonQuotes(std::string_view text, std::string& problem) {
    // Windows programs often begin a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    JsonParser parser(text);
    std::optional<JsonValue> document = parser.parseDocument(problem);
    if (!document) {
        return std::nullopt;
    }
    const JsonValue* array = findQuoteArray(*document);
    if (!array) {
        // An empty top-level array gets its own message, apart from text that holds no array of
        // objects at all.
        const bool emptyArray =
            document->kind == JsonValue::Kind::kArray && document->items.empty();
        problem = emptyArray ? "an empty list of quotes" : "no list of quote objects";
        return std::nullopt;
    }
    return tableOf(*array);
}

}  // namespace quotarium
