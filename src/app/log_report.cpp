/*
 * Copies the deque of lines into the vector the list box takes, adds a single OK button, runs the
 * form and ignores its result.
 */
#include "app/log_report.h"

#include <vector>

#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

void showLogReport(FormHost& forms, const std::string& title,
                   const std::deque<std::string>& lines) {
    FormDescription form(title);
    form.addListBox("Log", std::vector<std::string>(lines.begin(), lines.end()), -1);
    form.addButton(std::string(kOkButton));
    forms.runForm(form);
}

}  // namespace quotarium
