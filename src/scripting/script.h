#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/date.h"
#include "model/time.h"
#include "platform/clock.h"
#include "scripting/form_answer.h"

namespace quotarium {

// A mistake in a script, reported with its line number as "line N: WHAT".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
};

// The statements of the script language shared by `quotarium-cli run` and
// `quotarium --script` (docs/cli.md, "Scripts").
enum class Verb {
    Command,
    Answer,
    Yes,
    No,
    Cancel,
    File,
    NoFile,
    Click,
    DoubleClick,
    SelectRow,
    Window,
    Today,
    Now,
    Tick,
    Screenshot,
    PrintPdf,
};

struct Statement {
    int line = 0;
    Verb verb = Verb::Command;
    int id = 0;         // Command
    FormAnswer answer;  // Answer
    std::string text;   // File, Window, Screenshot, PrintPdf
    int x = 0;          // Click, DoubleClick; the row of SelectRow
    int y = 0;
    LocalDateTime moment;  // Today, Now: the parts they set
};

// "dd/mm/yyyy" naming a real date that watch lists can hold, and "hh:mm" or
// "hh:mm:ss" with every part in range: the forms of `today`, `now` and the
// programs' --today and --now.
std::optional<Date> parseCalendarDate(const std::string& text);
std::optional<Time> parseClockTime(const std::string& text);

// `moment` with the parts a `today` or `now` statement sets, its day of the
// week following the date.
LocalDateTime applyMoment(const Statement& statement, LocalDateTime moment);

// Reads a whole script; throws ScriptError at the first line that is not a
// statement, so a mistake in its wording runs nothing.
std::vector<Statement> parseScript(std::istream& in);

// Whether `statement` only queues an answer for what is shown later. Those at
// the head of a script are given before start-up, so that they can answer the
// tip shown then.
bool onlyQueuesAnswers(const Statement& statement);

}  // namespace quotarium
