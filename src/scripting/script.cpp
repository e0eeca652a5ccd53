/*
 * Turns script text into Statement values. parseScript reads line by line, splits each line into
 * words with splitLine, and passes the words to parseStatement. parseStatement checks the word
 * count for the verb and converts the arguments, and any mistake throws a ScriptError naming the
 * line. The whole script is parsed before anything runs. applyMoment merges a parsed today or now
 * statement into a current moment.
 */
#include "scripting/script.h"

#include <cctype>
#include <istream>
#include <regex>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "model/date.h"
#include "model/text_encoding.h"

namespace quotarium {

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message) {}

std::optional<Time> parseClockTime(const std::string& text) {
    static const std::regex pattern(R"((\d{1,2}):(\d{2})(?::(\d{2}))?)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    // The regex allows at most two digits per part, so std::stoi cannot fail. The range check then
    // refuses 24:00 or 12:60.
    int hour = std::stoi(match[1]);
    int minute = std::stoi(match[2]);
    // Seconds default to 0: "9:05" gives 09:05:00.
    int second = match[3].matched ? std::stoi(match[3]) : 0;
    if (hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return Time(hour, minute, second);
}

std::optional<Date> parseCalendarDate(const std::string& text) {
    static const std::regex pattern(R"(\d{1,2}/\d{1,2}/\d{4})");
    Date date;
    // The pattern only fixes the shape; Date::parse and isEmpty decide whether the text names a
    // date.
    if (!std::regex_match(text, pattern) || !date.parse(text) || date.isEmpty()) {
        return std::nullopt;
    }
    return date;
}

LocalDateTime applyMoment(const Statement& statement, LocalDateTime moment) {
    // Today replaces only the date fields and Now only the time fields; any other verb changes
    // nothing.
    if (statement.verb == Verb::Today) {
        moment.day = statement.moment.day;
        moment.month = statement.moment.month;
        moment.year = statement.moment.year;
    } else if (statement.verb == Verb::Now) {
        moment.hour = statement.moment.hour;
        moment.minute = statement.moment.minute;
        moment.second = statement.moment.second;
    }
    // Rebuilding through localDateTime, rather than returning the edited copy, keeps the old day
    // of the week from staying behind.
    return localDateTime(moment.year, moment.month, moment.day, moment.hour, moment.minute,
                         moment.second);
}

namespace {

// One word of a script line; quoted parts keep their blanks. `equals` is where
// the first '=' outside quotes is, or npos.
struct Word {
    std::string text;
    std::size_t equals = std::string::npos;
};

std::vector<Word> splitLine(const std::string& line, int number) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A '#' that starts a word makes the rest of the line a comment. Inside a word, as in a#b,
        // it is plain text.
        if (line[i] == '#') {
            break;
        }
        Word word;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            // Quoted parts join the word they sit in. "Last price"=12 becomes the text Last
            // price=12, with equals at 10.
            if (line[i] == '"') {
                std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos) {
                    throw ScriptError(number, "a quoted text has no closing \"");
                }
                word.text += line.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            // Only the first '=' outside quotes is recorded, so a quoted label may contain '='.
            if (line[i] == '=' && word.equals == std::string::npos) {
                word.equals = word.text.size();
            }
            word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

int parseInteger(const Word& word, int line, const std::string& what) {
    // An optional minus and at most nine digits keep std::stoi within int range; 999999999 is the
    // largest value accepted.
    static const std::regex pattern(R"(-?\d{1,9})");
    if (word.equals != std::string::npos || !std::regex_match(word.text, pattern)) {
        throw ScriptError(line, what + " must be a whole number, not \"" + word.text + "\"");
    }
    return std::stoi(word.text);
}

void expectCount(const std::vector<Word>& words, std::size_t count, int line,
                 const std::string& usage) {
    // count excludes the verb itself, so "click X Y" expects 3 words.
    if (words.size() != count + 1) {
        throw ScriptError(line, "expected: " + usage);
    }
}

Statement parseAnswer(const std::vector<Word>& words, int line) {
    // The form title must be a word without an unquoted '=', so a LABEL=VALUE in its place is
    // refused.
    if (words.size() < 2 || words[1].equals != std::string::npos) {
        throw ScriptError(line,
                          "expected: answer \"FORM TITLE\" \"LABEL\"=VALUE... "
                          "[press \"BUTTON\"]... [close \"BUTTON\" | cancel]");
    }
    Statement statement;
    statement.verb = Verb::Answer;
    // The script is UTF-8; the forms' texts are Windows-1252, as the core's are.
    statement.answer.form = utf8ToWindows1252(words[1].text);
    for (std::size_t i = 2; i < words.size(); ++i) {
        const Word& word = words[i];
        // Once close or cancel has set the button, any further word is an error, so the closing
        // button is always last.
        if (!statement.answer.button.empty()) {
            throw ScriptError(line, "nothing may follow the closing button");
        }
        if (word.equals != std::string::npos) {
            // Splits at the first unquoted '=': Price=1=2 enters 1=2 into Price.
            statement.answer.set(utf8ToWindows1252(word.text.substr(0, word.equals)),
                                 utf8ToWindows1252(word.text.substr(word.equals + 1)));
        } else if ((word.text == "press" || word.text == "close") && i + 1 < words.size()) {
            const std::string label = utf8ToWindows1252(words[++i].text);
            if (word.text == "press") {
                statement.answer.press(label);
            } else {
                statement.answer.close(label);
            }
        } else if (word.text == "cancel") {
            statement.answer.cancel();
        } else {
            throw ScriptError(line, "\"" + word.text +
                                        "\" is not LABEL=VALUE, press \"BUTTON\", "
                                        "close \"BUTTON\" or cancel");
        }
    }
    return statement;
}

Statement parseStatement(const std::vector<Word>& words, int line) {
    const std::string& verb = words[0].text;
    Statement statement;
    if (verb == "command") {
        expectCount(words, 1, line, "command ID or command \"MENU TEXT\"");
        static const std::regex digits(R"(\d{1,6})");
        // Up to six digits are read as an id. Any other word, including a longer number, is looked
        // up as menu text.
        if (std::regex_match(words[1].text, digits)) {
            statement.id = std::stoi(words[1].text);
            // Only a menu's commands: the keys of a window are not chosen by number.
            const CommandEntry* entry = findCommand(statement.id);
            if (entry == nullptr || !isMenuCommand(*entry)) {
                throw ScriptError(line, "no command has the id " + words[1].text);
            }
        } else {
            const CommandEntry* entry = findCommandByText(words[1].text);
            if (entry == nullptr) {
                throw ScriptError(line, "no command has the menu text \"" + words[1].text + "\"");
            }
            statement.id = entry->id;
        }
    } else if (verb == "update") {
        expectCount(words, 0, line, "update");
        // The verb stays at its default, Command, so update behaves as a command statement with
        // the remote-update id.
        statement.id = kCommandRemoteUpdate;
    } else if (verb == "answer") {
        statement = parseAnswer(words, line);
    } else if (verb == "yes" || verb == "no" || verb == "cancel" || verb == "no-file" ||
               verb == "tick") {
        expectCount(words, 0, line, verb);
        statement.verb = verb == "yes"       ? Verb::Yes
                         : verb == "no"      ? Verb::No
                         : verb == "cancel"  ? Verb::Cancel
                         : verb == "no-file" ? Verb::NoFile
                                             : Verb::Tick;
    } else if (verb == "file" || verb == "window") {
        expectCount(words, 1, line, verb + " FILE");
        statement.verb = verb == "file" ? Verb::File : Verb::Window;
        statement.text = words[1].text;
    } else if (verb == "click" || verb == "double-click") {
        expectCount(words, 2, line, verb + " X Y");
        statement.verb = verb == "click" ? Verb::Click : Verb::DoubleClick;
        statement.x = parseInteger(words[1], line, "X");
        statement.y = parseInteger(words[2], line, "Y");
    } else if (verb == "select-row") {
        expectCount(words, 1, line, "select-row N");
        statement.verb = Verb::SelectRow;
        // The row number is kept in x.
        statement.x = parseInteger(words[1], line, "N");
    } else if (verb == "today") {
        expectCount(words, 1, line, "today dd/mm/yyyy");
        std::optional<Date> date = parseCalendarDate(words[1].text);
        if (!date) {
            throw ScriptError(line, "today needs a date as dd/mm/yyyy");
        }
        statement.verb = Verb::Today;
        statement.moment.day = date->day();
        statement.moment.month = date->month();
        statement.moment.year = date->year();
    } else if (verb == "now") {
        expectCount(words, 1, line, "now hh:mm[:ss]");
        std::optional<Time> time = parseClockTime(words[1].text);
        if (!time) {
            throw ScriptError(line, "now needs a time as hh:mm or hh:mm:ss");
        }
        statement.verb = Verb::Now;
        statement.moment.hour = time->hour();
        statement.moment.minute = time->minute();
        statement.moment.second = time->second();
    } else if (verb == "screenshot") {
        expectCount(words, 1, line, "screenshot FILE.png");
        statement.verb = Verb::Screenshot;
        statement.text = words[1].text;
    } else if (verb == "print-pdf") {
        expectCount(words, 1, line, "print-pdf FILE.pdf");
        statement.verb = Verb::PrintPdf;
        statement.text = words[1].text;
    } else {
        throw ScriptError(line, "unknown statement \"" + verb + "\"");
    }
    // Each statement keeps its line, so errors found while running can name it.
    statement.line = line;
    return statement;
}

}  // namespace

std::vector<Statement> parseScript(std::istream& in) {
    std::vector<Statement> statements;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // Drops the carriage return of CRLF line endings, so the last word carries no '\r'.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        std::vector<Word> words = splitLine(text, line);
        // Blank and comment-only lines produce no statement but still advance the line count.
        if (!words.empty()) {
            statements.push_back(parseStatement(words, line));
        }
    }
    return statements;
}

bool onlyQueuesAnswers(const Statement& statement) {
    // Every other verb, Command included, returns false.
    switch (statement.verb) {
        case Verb::Answer:
        case Verb::Yes:
        case Verb::No:
        case Verb::Cancel:
        case Verb::File:
        case Verb::NoFile:
            return true;
        default:
            return false;
    }
}

}  // namespace quotarium
