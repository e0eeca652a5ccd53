#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/scripted/scripted_forms.h"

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
};

struct Statement {
    int line = 0;
    Verb verb = Verb::Command;
    int id = 0;         // Command
    FormAnswer answer;  // Answer
    std::string text;   // File, Window, Screenshot
    int x = 0;          // Click, DoubleClick; the row of SelectRow
    int y = 0;
    LocalDateTime moment;  // Today, Now: the parts they set
};

// Reads a whole script; throws ScriptError at the first line that is not a
// statement, so a mistake in its wording runs nothing.
std::vector<Statement> parseScript(std::istream& in);

}  // namespace quotarium
