#pragma once

#include <string>

#include "model/time.h"

namespace quotarium {

class FormDescription;

// A time on a form: an hour field (0-23) labelled `label` and a minute field
// (0-59), shown together as one "hh:mm" box, keyed `key` + " hours" and
// `key` + " minutes" so that scripts can name each.
void addTimeFields(FormDescription& form, const std::string& label, const std::string& key,
                   Time time);
// The hour and minute entered in the boxes of `key`, with seconds 0.
Time enteredTime(const FormDescription& form, const std::string& key);

}  // namespace quotarium
