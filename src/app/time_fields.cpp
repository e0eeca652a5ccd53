/*
 * Puts a time of day on a form as an hour field and a minute field, keyed from one key, and reads
 * them back as a Time with seconds 0; both functions must be given the same key.
 */
#include "app/time_fields.h"

#include "platform/forms.h"

namespace quotarium {

void addTimeFields(FormDescription& form, const std::string& label, const std::string& key,
                   Time time) {
    form.addInteger(label, time.hour(), 0, 23)
        .withKey(key + " hours")
        .addInteger(":", time.minute(), 0, 59)
        .withKey(key + " minutes")
        .asTimeOfDay();
}

Time enteredTime(const FormDescription& form, const std::string& key) {
    return Time(static_cast<int>(form.integer(key + " hours")),
                static_cast<int>(form.integer(key + " minutes")), 0);
}

}  // namespace quotarium
