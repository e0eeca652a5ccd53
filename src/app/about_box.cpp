/*
 * Builds the About form: the program name, the version with two decimals, and an OK button, run
 * through the form host.
 */
#include "app/about_box.h"

#include <charconv>

#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

std::string versionText() {
    // Not printf, whose decimal point follows the desktop's locale.
    char buffer[32];
    // to_chars writes no terminating null, so the string is taken up to the returned end pointer.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, kProgramVersion, std::chars_format::fixed, 2)
            .ptr;
    return "Version " + std::string(buffer, end);
}

void showAbout(FormHost& forms) {
    FormDescription form(kAboutTitle);
    form.addFixedText(kProgramName).addFixedText(versionText());
    form.addButton(std::string(kOkButton));
    forms.runForm(form);
}

}  // namespace quotarium
