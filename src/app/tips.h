#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quotarium {

class FormHost;
struct AppSettings;

inline constexpr const char* kTipsFileName = "Quotarium.tips";
inline constexpr const char* kTipsTitle = "Quotarium Tips";
inline constexpr const char* kNextTipButton = "Next Tip";
inline constexpr const char* kDontShowTipsLabel = "Don't show tips at start up";
inline constexpr int kTipLines = 7;

// One tip: its lines of text, the lines it does not have left empty.
struct Tip {
    std::array<std::string, kTipLines> lines;
    friend bool operator==(const Tip&, const Tip&) = default;
};

// The tips file: a first line starting with the number of tips, then the tips,
// each one or more non-empty lines ended by an empty line.
class TipsFile {
public:
    explicit TipsFile(std::string_view text);

    // The number the first line gives; 0 when it starts with no number.
    int count() const { return m_count; }
    // Tip `number`, counting from 1: the tips before it are read and passed
    // over, as many as there are. Lines past the seventh of a tip are passed
    // over too; past the end of the file a tip is empty.
    Tip tip(int number) const;

private:
    int m_count = 0;
    std::string m_tips;  // the text after the first line
};

// The tips file in `folder` (the current directory when empty).
std::string tipsFilePath(const std::string& folder);

// "Show Tip" and the tip at start-up: shows tip nextTip (tip 1 when past the
// last) and moves nextTip on. "OK" and "Next Tip" take "Don't show tips at
// start up" into showTipsAtStartup, "Cancel" does not; "Next Tip" then shows
// the following tip. The tips file is the one in `folder` (the current
// directory when empty), else, when that cannot be read, the one installed
// with the program in `dataFolder` (none when empty). Nothing is shown when
// neither can be read or holds tips.
void showTips(FormHost& forms, const std::string& folder, AppSettings& settings,
              const std::string& dataFolder = {});

}  // namespace quotarium
