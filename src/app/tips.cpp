/*
 * Reads tips from a text file and shows them one at a time on a form. TipsFile takes the count
 * from the first line and keeps the rest of the text, and tip() walks that text from its start on
 * each call, splitting tips at empty lines. showTips reads the file again on each pass of its
 * loop, shows tip nextTip, moves nextTip on, and loops only while Next Tip is pressed.
 */
#include "app/tips.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include "app/app_settings.h"
#include "persistence/file_io.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

// Takes the next line off `text`, without its line end.
std::string_view takeLine(std::string_view& text) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// Reads one tip off `text`: lines up to the first empty one.
Tip takeTip(std::string_view& text) {
    Tip tip;
    // Every line is consumed, even past kTipLines, so the next tip starts after this one's empty
    // line; an empty first line gives an empty tip.
    for (int i = 0; !text.empty(); ++i) {
        std::string_view line = takeLine(text);
        if (line.empty()) {
            break;
        }
        if (i < kTipLines) {
            tip.lines[static_cast<std::size_t>(i)] = line;
        }
    }
    return tip;
}

std::string tipLineKey(int line) {
    return "Tip line " + std::to_string(line + 1);
}

}  // namespace

TipsFile::TipsFile(std::string_view text) {
    std::string_view first = takeLine(text);
    std::size_t start = first.find_first_not_of(" \t");
    if (start != std::string_view::npos) {
        const char* end = first.data() + first.size();
        // from_chars leaves m_count at 0 when the line does not start with a number, and it reads
        // only the leading digits of a line such as "12 tips".
        std::from_chars(first.data() + start, end, m_count);
    }
    m_tips = text;
}

Tip TipsFile::tip(int number) const {
    std::string_view text = m_tips;
    // Tip 3, for example, passes over two tips; a number below 1 gives the first tip.
    for (int skipped = 1; skipped < number && !text.empty(); ++skipped) {
        takeTip(text);
    }
    return takeTip(text);
}

std::string tipsFilePath(const std::string& folder) {
    if (folder.empty()) {
        return kTipsFileName;
    }
    return (std::filesystem::path(folder) / kTipsFileName).string();
}

void showTips(FormHost& forms, const std::string& folder, AppSettings& settings,
              const std::string& dataFolder) {
    while (true) {
        std::string text;
        if (!readFileBytes(tipsFilePath(folder), text) &&
            (dataFolder.empty() || !readFileBytes(tipsFilePath(dataFolder), text))) {
            return;
        }
        TipsFile file(text);
        if (file.count() < 1) {
            return;
        }
        // Numbers out of range start again at 1: with 4 tips, a nextTip of 5 shows tip 1 and
        // stores 2.
        if (settings.nextTip > file.count() || settings.nextTip < 1) {
            settings.nextTip = 1;
        }
        Tip tip = file.tip(settings.nextTip);
        settings.nextTip =
            settings.nextTip == std::numeric_limits<int>::max() ? 1 : settings.nextTip + 1;

        FormDescription form(kTipsTitle);
        for (int i = 0; i < kTipLines; ++i) {
            form.addReadOnlyText("", tip.lines[static_cast<std::size_t>(i)]).withKey(tipLineKey(i));
        }
        form.addCheckBox(kDontShowTipsLabel, !settings.showTipsAtStartup);
        form.addButton(std::string(kOkButton)).addCancel().addButton(kNextTipButton);

        std::string result = forms.runForm(form);
        if (result != kCancelButton) {
            settings.showTipsAtStartup = !form.checked(kDontShowTipsLabel);
        }
        if (result != kNextTipButton) {
            return;
        }
    }
}

}  // namespace quotarium
