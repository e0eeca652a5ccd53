#pragma once

#include <cstddef>
#include <vector>

#include "scripting/script.h"

namespace quotarium {

class ScriptTarget;

// Runs a parsed script against a ScriptTarget: the one meaning of every
// statement, whichever program runs it.
class ScriptInterpreter {
public:
    explicit ScriptInterpreter(ScriptTarget& target) : m_target(target) {}

    // Gives the answers at the head of `statements` (before start-up, so that
    // they can answer the tip shown then) and returns how many statements
    // that took.
    std::size_t queueLeadingAnswers(const std::vector<Statement>& statements);
    // Prints the forms start-up and the opening of the windows showed (the
    // tip, a memo); a mistake in answering them is the mistake of the answers
    // at the head of the script, which end on line `lastLine`.
    void showStartUp(int lastLine);
    // Runs the statements from `first` until the end or "E&xit"; throws
    // ScriptError at the first mistake, after the forms of its statement.
    void run(const std::vector<Statement>& statements, std::size_t first = 0);

private:
    void execute(const Statement& statement);
    void selectRow(const Statement& statement);

    ScriptTarget& m_target;
};

}  // namespace quotarium
