#include "app/about_box.h"

#include <cstdio>

#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

std::string versionText() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Version %.2f", kProgramVersion);
    return buffer;
}

void showAbout(FormHost& forms) {
    FormDescription form(kAboutTitle);
    form.addFixedText(kProgramName).addFixedText(versionText());
    form.addButton(std::string(kOkButton));
    forms.runForm(form);
}

}  // namespace quotarium
