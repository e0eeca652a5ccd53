#pragma once

#include <string>
#include <vector>

#include "platform/forms.h"
#include "scripted/scripted_forms.h"

namespace quotarium::testing {

using Texts = std::vector<std::string>;

// The texts of the message boxes `forms` was shown, in order.
inline Texts messageTexts(const ScriptedForms& forms) {
    Texts texts;
    for (const MessageRecord& message : forms.messages()) {
        texts.push_back(message.text);
    }
    return texts;
}

// The questions `forms` was asked, in order.
inline Texts questionTexts(const ScriptedForms& forms) {
    Texts texts;
    for (const QuestionRecord& question : forms.questions()) {
        texts.push_back(question.question);
    }
    return texts;
}

// The fixed texts of a form, in order.
inline Texts fixedTexts(const FormDescription& form) {
    Texts texts;
    for (const FormField& field : form.fields()) {
        if (field.kind == FieldKind::FixedText) {
            texts.push_back(field.text);
        }
    }
    return texts;
}

}  // namespace quotarium::testing
