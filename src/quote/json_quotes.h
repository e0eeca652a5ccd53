#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

// The quotes of a JSON answer laid out as a table: the keys of the quote
// objects as the header, one row of texts per object.
struct JsonQuoteTable {
    std::vector<std::string> header;  // every key of the objects, in order of first appearance
    struct Row {
        long line = 0;                    // where the object starts, counting from 1
        std::vector<std::string> fields;  // one per header key; "" for a key it lacks or null
    };
    std::vector<Row> rows;
};

// Reads a JSON text whose quotes are an array of objects: the whole text, or
// the first such array held (at any depth) by an object, as in
// {"quotes": [...]} or {"result": {"data": [...]}}. Strings are kept as UTF-8,
// numbers as written, true and false as words; objects and arrays inside a
// quote are passed over. None, with the reason in `problem`, when the text is
// not JSON or holds no array of objects.
std::optional<JsonQuoteTable> readJsonQuotes(std::string_view text, std::string& problem);

}  // namespace quotarium
