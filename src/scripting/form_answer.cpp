/*
 * Builds FormAnswer values step by step. set and press append steps in call order. close and
 * cancel only replace the closing button, so the last label given wins. Each returns the answer,
 * so calls can be chained.
 */
#include "scripting/form_answer.h"

#include <utility>

#include "platform/forms.h"

namespace quotarium {

FormAnswer& FormAnswer::set(std::string name, std::string text) {
    steps.push_back(Step{false, std::move(name), std::move(text)});
    return *this;
}

FormAnswer& FormAnswer::press(std::string buttonLabel) {
    steps.push_back(Step{true, std::move(buttonLabel), {}});
    return *this;
}

FormAnswer& FormAnswer::close(std::string buttonLabel) {
    button = std::move(buttonLabel);
    return *this;
}

FormAnswer& FormAnswer::cancel() {
    // Cancelling is closing with the cancel button's label.
    return close(std::string(kCancelButton));
}

std::string answerForAnotherForm(const std::string& expected) {
    return "shown while the next answer is for \"" + expected + "\".";
}

}  // namespace quotarium
