#pragma once

#include <string>
#include <string_view>

#include "platform/forms.h"

namespace quotarium {

// The answers to a question that can also be called off.
enum class YesNoCancel { Yes, No, Cancel };

// What a message tells: news, a refusal the person can put right, or a
// failure. A host may show each with its own icon; the text is the same.
enum class MessageKind { Information, Warning, Error };

// Shows modal forms, messages and questions to the person using the program.
class FormHost {
public:
    virtual ~FormHost() = default;

    // Shows the form until a closing button ends it, and returns that button's
    // label (kCancelButton also when the window is closed). The description then
    // holds the accepted values; after Cancel it holds exactly those it had on
    // entry, whatever was typed or calculated in between.
    std::string runForm(FormDescription& form);

    // Shows `text` with an OK button; an empty title stands for the program's name.
    virtual void messageBox(std::string_view text, std::string_view title = {},
                            MessageKind kind = MessageKind::Information) = 0;
    void messageBox(std::string_view text, MessageKind kind) { messageBox(text, {}, kind); }
    // Returns true when the answer is Yes.
    virtual bool askYesNo(std::string_view question) = 0;
    // Asks with Yes, No and Cancel buttons; closing the window is Cancel. A host
    // that cannot offer Cancel asks Yes or No instead.
    virtual YesNoCancel askYesNoCancel(std::string_view question) {
        return askYesNo(question) ? YesNoCancel::Yes : YesNoCancel::No;
    }

protected:
    // Shows the form: puts what the person enters into it (enter(), or the typed
    // setters), hands each button press to press(), shows any message it returns
    // with messageBox, and returns the result of the press that closed it, or
    // kCancelButton when the window was closed. runForm restores after Cancel.
    virtual std::string showForm(FormDescription& form) = 0;
};

}  // namespace quotarium
