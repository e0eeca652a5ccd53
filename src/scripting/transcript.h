#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/form_host.h"

namespace quotarium {

class FormDescription;

// The lines a script run prints of what a person would see, the same from
// `quotarium-cli run` and `quotarium --script`.

// A message box: "TITLE: TEXT", or the text alone when it has no title.
std::string messageLine(std::string_view text, std::string_view title);
// A question followed by its answer: "QUESTION Yes", "... No" or "... Cancel".
std::string questionLine(std::string_view question, YesNoCancel answer);
// A form that closed: "[TITLE] BUTTON", then every line of its lists and
// text-line boxes and its unlabelled read-only texts (a tip's lines), as
// `shown` had them, indented by two blanks; in UTF-8.
void printFormLines(std::ostream& out, std::string_view title, std::string_view button,
                    const FormDescription& shown);

}  // namespace quotarium
