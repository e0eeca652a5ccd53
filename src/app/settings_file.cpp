/*
 * Reads and writes the program's settings text: a version number, then a font and a run of items,
 * each present only from certain versions, then an optional section of service addresses in
 * key=value lines. SettingsReader walks the text once as tokens, raw bytes and lines, and
 * readItems pulls items from it in file order, stopping at the first that fails while keeping
 * those already set. The service section is found by a separate scan of the whole text.
 * formatSettings writes the current version in the order readItems expects, changing any value
 * that would break the line layout into one that reads back in place.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/app_settings.h"
#include "persistence/file_io.h"

namespace quotarium {

namespace {

// The font is five numbers, each a token, then eight bytes, each written raw on a line of its own;
// readFont and formatSettings both keep this order.
constexpr int kFontNumbers = 5;
constexpr int kFontBytes = 8;

// Versions at which items joined (or left) the file.
constexpr float kIgnoredIntegersBefore = 1.23f;
constexpr float kDefaultRangeSizeBefore = 1.22f;
constexpr float kAutoSaveAfterUpdateAfter = 1.33f;
constexpr float kAutoUpdateCycleAfter = 1.11f;
constexpr float kAutoUpdateStartAfter = 2.05f;
constexpr float kLogsAfter = 1.34f;
constexpr float kTradingTimesAfter = 1.52f;
constexpr float kTipNumberAfter = 1.58f;
constexpr float kAutoAddStocksAfter = 2.06f;

// The service addresses follow the numbered items in a section of their own,
// which readers of the older layout never reach.
constexpr std::string_view kServicesSection = "[Quote services]";
constexpr std::string_view kEsiKey = "ESI=";
constexpr std::string_view kYahooKey = "Yahoo=";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the file as whitespace-separated tokens and lines. Once a read fails
// every later read fails too, so the caller can stop at the first.
class SettingsReader {
public:
    // Holds a view, not a copy, so the text must outlive the reader.
    explicit SettingsReader(std::string_view text) : m_text(text) {}

    // Passes over blanks, line ends included, and returns the run of non-blank characters up to
    // the next blank; fails only when nothing but blanks is left.
    std::optional<std::string_view> token() {
        skipBlanks();
        if (m_position >= m_text.size()) {
            return fail<std::string_view>();
        }
        std::size_t start = m_position;
        while (m_position < m_text.size() && !isBlank(m_text[m_position])) {
            ++m_position;
        }
        return m_text.substr(start, m_position - start);
    }

    // The whole token must be a number of type T: a token such as "12x", or a value out of T's
    // range, fails the reader and not just this read.
    template <typename T>
    std::optional<T> number() {
        std::optional<std::string_view> text = token();
        if (!text) {
            return std::nullopt;
        }
        T value{};
        const char* end = text->data() + text->size();
        auto [stop, error] = std::from_chars(text->data(), end, value);
        if (error != std::errc{} || stop != end) {
            return fail<T>();
        }
        return value;
    }

    // Any non-zero integer counts as true; a token that is not an integer fails.
    std::optional<bool> flag() {
        std::optional<long> value = number<long>();
        return value ? std::optional<bool>(*value != 0) : std::nullopt;
    }

    // Fails only when no token is left; whatever Time::parse returns for the token is taken as it
    // is.
    std::optional<Time> time() {
        std::optional<std::string_view> text = token();
        return text ? std::optional<Time>(Time::parse(*text)) : std::nullopt;
    }

    // A byte written raw on a line of its own. Normally the character before
    // a line end, whatever it is (a blank too, so that every value comes back);
    // in a file edited by hand, the next non-blank character.
    std::optional<int> rawByte() {
        // The byte must sit right after a line end and right before the next one, or before the
        // end of the text. For example, a blank (32) is written as " \n": the line end before it
        // is passed, the blank is taken, and the next read starts at its line end. A byte that is
        // itself '\n' is written "\n\n" and is read the same way.
        if (skipLineEnd() && m_position < m_text.size() && lineEndAt(m_position + 1)) {
            return static_cast<unsigned char>(m_text[m_position++]);
        }
        // In a layout changed by hand, blanks and line ends are passed over first, so a digit
        // typed here reads as its character code, not its value.
        skipBlanks();
        if (m_position >= m_text.size()) {
            return fail<int>();
        }
        return static_cast<unsigned char>(m_text[m_position++]);
    }

    // The rest of the current line, its line end passed over.
    void skipLine() {
        while (m_position < m_text.size() && m_text[m_position] != '\n') {
            ++m_position;
        }
        if (m_position < m_text.size()) {
            ++m_position;
        }
    }

    // The next line, at most `limit` characters of it; fails at the end of
    // the text.
    std::optional<std::string> line(std::size_t limit) {
        // After a failure the position is already at the end, so every later line fails too.
        if (m_failed || m_position >= m_text.size()) {
            return fail<std::string>();
        }
        std::size_t start = m_position;
        skipLine();
        std::string_view whole = m_text.substr(start, m_position - start);
        // Both "\n" and "\r\n" endings are removed, so files with either kind of line end give the
        // same strings.
        if (!whole.empty() && whole.back() == '\n') {
            whole.remove_suffix(1);
        }
        if (!whole.empty() && whole.back() == '\r') {
            whole.remove_suffix(1);
        }
        // Only the kept part is cut; skipLine has already passed the whole line, so the next read
        // starts on the following line.
        return std::string(whole.substr(0, limit));
    }

    // A line after any blanks and blank lines before it.
    std::optional<std::string> nextNonBlankLine(std::size_t limit) {
        // skipBlanks counts line ends as blanks, so blank lines are passed over as well, and a
        // line of nothing but blanks can never be returned.
        skipBlanks();
        return line(limit);
    }

private:
    template <typename T>
    std::optional<T> fail() {
        // Jumping to the end is how token, rawByte and nextNonBlankLine reach their own
        // end-of-text failure from here on; line checks m_failed as well.
        m_failed = true;
        m_position = m_text.size();
        return std::nullopt;
    }

    void skipBlanks() {
        while (m_position < m_text.size() && isBlank(m_text[m_position])) {
            ++m_position;
        }
    }

    // A lone '\r' is not a line end, but "\r\n" is. A position past the end of the text counts as
    // a line end, so a raw byte may be the last character.
    bool lineEndAt(std::size_t position) const {
        if (position >= m_text.size()) {
            return true;
        }
        return m_text[position] == '\n' ||
               (m_text[position] == '\r' && position + 1 < m_text.size() &&
                m_text[position + 1] == '\n');
    }

    // Passes over one line end, if one is next.
    bool skipLineEnd() {
        if (m_position < m_text.size() && lineEndAt(m_position)) {
            // Steps over two characters for "\r\n" and one for '\n'.
            m_position += m_text[m_position] == '\r' ? 2 : 1;
            return true;
        }
        return false;
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// Values go into a local FontSpec, so the caller's font changes only when every part, the face
// name included, has been read.
std::optional<FontSpec> readFont(SettingsReader& reader) {
    FontSpec font;
    // The order of these pointers is the file order and must match formatSettings.
    int* numbers[kFontNumbers] = {&font.height, &font.width, &font.escapement, &font.orientation,
                                  &font.weight};
    for (int* number : numbers) {
        std::optional<int> value = reader.number<int>();
        if (!value) {
            return std::nullopt;
        }
        *number = *value;
    }
    int* bytes[kFontBytes] = {&font.italic,  &font.underline,     &font.strikeOut,
                              &font.charSet, &font.outPrecision,  &font.clipPrecision,
                              &font.quality, &font.pitchAndFamily};
    for (int* byte : bytes) {
        std::optional<int> value = reader.rawByte();
        if (!value) {
            return std::nullopt;
        }
        *byte = *value;
    }
    // The face is the next line that holds text; a face longer than kFaceNameLimit is cut, and the
    // rest of its line is passed over.
    std::optional<std::string> face = reader.nextNonBlankLine(kFaceNameLimit);
    if (!face) {
        return std::nullopt;
    }
    font.faceName = *face;
    return font;
}

// A count, the rest of its line, then that many lines; the lines read are
// handed over even when the text ends early. False when it did.
bool readLines(SettingsReader& reader, std::size_t limit, std::vector<std::string>& lines) {
    std::optional<long> count = reader.number<long>();
    if (!count) {
        return false;
    }
    // Passes over whatever follows the count on its line, so the first line read is the one after
    // it.
    reader.skipLine();
    // A count of zero or less reads no lines and succeeds.
    for (long i = 0; i < *count; ++i) {
        std::optional<std::string> line = reader.line(limit);
        if (!line) {
            return false;
        }
        lines.push_back(std::move(*line));
    }
    return true;
}

bool readLog(SettingsReader& reader, TimestampedLog& log) {
    std::vector<std::string> lines;
    bool whole = readLines(reader, kLogLineLimit, lines);
    // The log is replaced by whatever lines were read, even a short run when the text ended early.
    log.setLines(std::deque<std::string>(lines.begin(), lines.end()));
    return whole;
}

// Reads the items after the version; returns at the first that fails.
void readItems(SettingsReader& reader, float version, AppSettings& settings) {
    if (std::optional<FontSpec> font = readFont(reader)) {
        settings.displayFont = *font;
    } else {
        return;
    }
    // Files older than 1.23 carry three integers here, which are read and dropped; a 1.20 file has
    // them and also the range size below.
    if (version < kIgnoredIntegersBefore) {
        for (int i = 0; i < 3; ++i) {
            if (!reader.number<long>()) {
                return;
            }
        }
    }
    if (version < kDefaultRangeSizeBefore) {
        std::optional<int> rangeSize = reader.number<int>();
        if (!rangeSize) {
            return;
        }
        settings.defaultRangeSize = *rangeSize;
    }
    std::optional<bool> reload = reader.flag();
    if (!reload) {
        return;
    }
    settings.reloadOpenFiles = *reload;
    // The path list follows only when the flag is set; with the flag clear, the next token is
    // already the auto-save flag.
    if (settings.reloadOpenFiles) {
        std::vector<std::string> paths;
        bool whole = readLines(reader, kPathLimit, paths);
        // Paths read before an early end are kept, and then the read stops.
        settings.openFiles = std::move(paths);
        if (!whole) {
            return;
        }
    }
    std::optional<bool> autoSaveOnExit = reader.flag();
    if (!autoSaveOnExit) {
        return;
    }
    settings.autoSaveOnExit = *autoSaveOnExit;
    if (version > kAutoSaveAfterUpdateAfter) {
        std::optional<bool> autoSave = reader.flag();
        if (!autoSave) {
            return;
        }
        settings.preferences.autoSaveAfterUpdate = *autoSave;
    }
    if (version > kAutoUpdateCycleAfter) {
        std::optional<int> minutes = reader.number<int>();
        if (!minutes) {
            return;
        }
        settings.autoUpdateMinutes = *minutes;
        // In the file the end time comes before the start time, because the start time joined
        // later.
        std::optional<Time> end = reader.time();
        if (!end) {
            return;
        }
        settings.autoUpdateEnd = *end;
    }
    if (version > kAutoUpdateStartAfter) {
        std::optional<Time> start = reader.time();
        if (!start) {
            return;
        }
        settings.autoUpdateStart = *start;
    }
    if (version > kLogsAfter) {
        // The alert log is read only when the comms log was read whole.
        if (!readLog(reader, settings.commsLog) || !readLog(reader, settings.alertLog)) {
            return;
        }
    }
    if (version > kTradingTimesAfter) {
        std::optional<Time> start = reader.time();
        // Both times are read before either is stored, so a file that holds only one of them keeps
        // both old times.
        std::optional<Time> end = reader.time();
        if (!start || !end) {
            return;
        }
        settings.preferences.tradingStartTime = *start;
        settings.preferences.tradingEndTime = *end;
    }
    if (version > kTipNumberAfter) {
        std::optional<int> tip = reader.number<int>();
        if (!tip) {
            return;
        }
        settings.showTipsAtStartup = *tip != 0;
        // A stored 0 turns tips off, and nextTip then falls back to 1: 5 gives showTipsAtStartup
        // true and nextTip 5, while 0 gives false and 1.
        settings.nextTip = *tip != 0 ? *tip : 1;
    }
    if (version > kAutoAddStocksAfter) {
        std::optional<bool> autoAdd = reader.flag();
        if (!autoAdd) {
            return;
        }
        settings.preferences.autoAddStocks = *autoAdd;
    }
}

// The lines of `text` after the line `heading`, up to a blank line or the
// next heading.
std::vector<std::string_view> sectionLines(std::string_view text, std::string_view heading) {
    std::vector<std::string_view> lines;
    bool inSection = false;
    // Only the first section under that heading is gathered; the heading line itself is left out,
    // and a text without the heading gives no lines.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line with no line end takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (inSection && (line.empty() || line.starts_with('['))) {
            break;
        }
        if (inSection) {
            lines.push_back(line);
        }
        inSection = inSection || line == heading;
    }
    return lines;
}

void readServiceAddresses(std::string_view text, AppSettings& settings) {
    // Keys are matched by prefix on the whole line, and the value is what follows the first '=',
    // cut to kPathLimit; when a key appears twice, the later line wins.
    for (std::string_view line : sectionLines(text, kServicesSection)) {
        const std::string_view value = line.substr(line.find('=') + 1);
        if (line.starts_with(kEsiKey)) {
            settings.esiServiceAddress = std::string(value.substr(0, kPathLimit));
        } else if (line.starts_with(kYahooKey)) {
            settings.yahooServiceAddress = std::string(value.substr(0, kPathLimit));
        }
    }
}

// Each '\r' or '\n' becomes one blank, so "a\r\nb" becomes "a  b" with two blanks.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

bool holdsLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string flag(bool value) {
    return value ? "1" : "0";
}

// Writes the count, then one line per entry, the layout readLines expects; line ends inside an
// entry become blanks so that the count stays true.
void writeLog(std::string& out, const TimestampedLog& log) {
    out += std::to_string(log.lines().size()) + "\n";
    for (const std::string& line : log.lines()) {
        out += oneLine(line) + "\n";
    }
}

}  // namespace

std::string settingsFilePath(const std::string& folder) {
    if (folder.empty()) {
        return kSettingsFileName;
    }
    return (std::filesystem::path(folder) / kSettingsFileName).string();
}

// A missing, non-numeric, infinite, NaN, zero or negative version returns 0 before anything in
// settings is touched.
float readSettings(std::string_view text, AppSettings& settings) {
    SettingsReader reader(text);
    std::optional<float> version = reader.number<float>();
    if (!version || !std::isfinite(*version) || *version <= 0) {
        return 0;
    }
    readItems(reader, *version, settings);
    // The section is scanned over the whole text, apart from the reader, so its addresses are read
    // even when readItems stopped early.
    readServiceAddresses(text, settings);
    return *version;
}

std::string formatSettings(const AppSettings& settings) {
    const FontSpec& font = settings.displayFont;
    // Two decimals with a point, whatever the user's locale.
    char version[16];
    // kSettingsVersion 2.21f gives "2.21", which number<float> reads back.
    const auto written = std::to_chars(version, version + sizeof version, kSettingsVersion,
                                       std::chars_format::fixed, 2);
    std::string out(version, written.ptr);
    out += "\n";
    for (int number : {font.height, font.width, font.escapement, font.orientation, font.weight}) {
        out += std::to_string(number) + "\n";
    }
    for (int byte : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                     font.clipPrecision, font.quality, font.pitchAndFamily}) {
        // Each byte goes out as one raw character followed by its own line end, the layout rawByte
        // reads; a value outside 0-255 keeps only its low byte.
        out += static_cast<char>(static_cast<unsigned char>(byte));
        out += "\n";
    }
    std::string face = oneLine(font.faceName);
    // nextNonBlankLine would pass over a blank face and take the next line as the face, so the
    // system font's name is written instead, which keeps every later item in place.
    bool blankFace = std::all_of(face.begin(), face.end(), isBlank);
    out += (blankFace ? std::string(kSystemFontFace) : face) + "\n";

    // The reload flag and the path count share a line, and readLines passes over the rest of that
    // line before reading paths.
    out += flag(settings.reloadOpenFiles) + " ";
    if (settings.reloadOpenFiles) {
        std::vector<std::string> paths;
        std::copy_if(settings.openFiles.begin(), settings.openFiles.end(),
                     std::back_inserter(paths),
                     [](const std::string& path) { return !holdsLineEnd(path); });
        // The count is taken after the filter, so it matches the paths written.
        out += std::to_string(paths.size()) + "\n";
        for (const std::string& path : paths) {
            out += path + "\n";
        }
    }
    // These five values share one line in the order readItems reads them: auto-save on exit,
    // auto-save after update, minutes, end time, start time.
    out += flag(settings.autoSaveOnExit) + " ";
    out += flag(settings.preferences.autoSaveAfterUpdate) + " ";
    out += std::to_string(settings.autoUpdateMinutes) + " ";
    out += settings.autoUpdateEnd.formatPlain() + " ";
    out += settings.autoUpdateStart.formatPlain() + "\n";
    writeLog(out, settings.commsLog);
    writeLog(out, settings.alertLog);
    out += settings.preferences.tradingStartTime.formatPlain() + " " +
           settings.preferences.tradingEndTime.formatPlain() + "\n";
    // 0 stands for "no tips at start-up", so a shown tip is never numbered 0.
    out += std::to_string(settings.showTipsAtStartup ? std::max(settings.nextTip, 1) : 0) + "\n";
    out += flag(settings.preferences.autoAddStocks) + "\n";
    // The section is written only when an address is set; both keys go out then, and an unset one
    // has an empty value.
    if (!settings.esiServiceAddress.empty() || !settings.yahooServiceAddress.empty()) {
        out += std::string(kServicesSection) + "\n";
        out += std::string(kEsiKey) + oneLine(settings.esiServiceAddress) + "\n";
        out += std::string(kYahooKey) + oneLine(settings.yahooServiceAddress) + "\n";
    }
    return out;
}

bool loadSettingsFile(const std::string& path, AppSettings& settings) {
    std::string text;
    if (!readFileBytes(path, text)) {
        return false;
    }
    // Returns true whenever the bytes were read, even when readSettings finds no version and
    // changes nothing.
    readSettings(text, settings);
    return true;
}

bool saveSettingsFile(const std::string& path, const AppSettings& settings) {
    return writeFileAtomically(path, formatSettings(settings));
}

}  // namespace quotarium
