/*
 * Builds the transcript lines a script run prints: a message box as one line, a question with its
 * answer, and a closed form as a bracketed title and button followed by its list items and
 * unlabelled read-only texts. Form text is converted from Windows-1252 to UTF-8 as it is written;
 * the two line builders return their text unconverted.
 */
#include "scripting/transcript.h"

#include <ostream>

#include "model/text_encoding.h"
#include "platform/forms.h"

namespace quotarium {

std::string messageLine(std::string_view text, std::string_view title) {
    if (title.empty()) {
        return std::string(text);
    }
    return std::string(title) + ": " + std::string(text);
}

std::string questionLine(std::string_view question, YesNoCancel answer) {
    // Any answer other than Cancel or Yes prints as No.
    const char* said = answer == YesNoCancel::Cancel ? " Cancel"
                       : answer == YesNoCancel::Yes  ? " Yes"
                                                     : " No";
    return std::string(question) + said;
}

void printFormLines(std::ostream& out, std::string_view title, std::string_view button,
                    const FormDescription& shown) {
    out << "[" << windows1252ToUtf8(title) << "] " << windows1252ToUtf8(button) << "\n";
    for (const FormField& field : shown.fields()) {
        if (field.kind == FieldKind::ListBox || field.kind == FieldKind::TextLines) {
            for (const std::string& item : field.items) {
                out << "  " << windows1252ToUtf8(item) << "\n";
            }
        } else if (field.kind == FieldKind::ReadOnlyText && field.label.empty() &&
                   !field.text.empty()) {
            out << "  " << windows1252ToUtf8(field.text) << "\n";
        }
    }
}

}  // namespace quotarium
