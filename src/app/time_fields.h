#pragma once

#include <string>

#include "model/time.h"

namespace quotarium {

class FormDescription;

// A time on a form as an hour box (0-23) labelled `label` and a minute box
// (0-59) after a ":", keyed `key` + " hours" and `key` + " minutes" so that
// scripts can name each.
void addTimeFields(FormDescription& form, const std::string& label, const std::string& key,
                   Time time);
// The hour and minute entered in the boxes of `key`, with seconds 0.
Time enteredTime(const FormDescription& form, const std::string& key);

}  // namespace quotarium
