#pragma once

#include <string>
#include <vector>

namespace quotarium {

// What a person does with one showing of a form: entries and action-button
// presses in order, then one closing button.
struct FormAnswer {
    struct Step {
        bool press = false;  // press the action button `name`, else enter `text` into it
        std::string name;
        std::string text;
    };

    std::string form;  // the title it answers; empty answers any form
    std::vector<Step> steps;
    std::string button;  // the closing button; empty for the form's default

    // Enters `text` into the field `name` as a person would (see FormDescription::enter).
    FormAnswer& set(std::string name, std::string text);
    // Presses an action button such as "Calculate".
    FormAnswer& press(std::string buttonLabel);
    FormAnswer& close(std::string buttonLabel);
    FormAnswer& cancel();
};

// The script mistake of a form shown while the next answer waits for the form
// titled `expected`: the text that names it.
std::string answerForAnotherForm(const std::string& expected);

}  // namespace quotarium
