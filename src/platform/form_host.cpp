/*
 * Wraps the host's showForm so that a cancelled form gets back exactly the values it had on entry.
 */
#include "platform/form_host.h"

#include <utility>

namespace quotarium {

std::string FormHost::runForm(FormDescription& form) {
    FormDescription onEntry = form;
    std::string result = showForm(form);
    if (result == kCancelButton) {
        form = std::move(onEntry);
    }
    return result;
}

}  // namespace quotarium
