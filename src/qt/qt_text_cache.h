#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStaticText>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quotarium {

// Texts laid out once and drawn again at every repaint. Laying out (shaping)
// a text costs several times more than drawing it, and a window shows
// mostly the same texts from one paint to the next, so a window keeps one
// cache for all its paints. The texts are kept per font, and all are
// dropped when the device's pixel ratio changes or `capacity` texts are held.
class QtTextCache {
public:
    static constexpr std::size_t kDefaultCapacity = 8192;

    explicit QtTextCache(std::size_t capacity = kDefaultCapacity)
        : m_capacity(capacity > 0 ? capacity : 1) {}

    // `text` (Windows-1252) for drawing in `font` on a device of `pixelRatio`,
    // valid until the next call. Null for a text with a character the font
    // lacks: a fallback font's ascent would move the text's top-left corner
    // off the font's, so such texts are drawn from their baseline instead.
    const QStaticText* laidOut(std::string_view text, const QFont& font, qreal pixelRatio);

    std::size_t size() const { return m_size; }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Texts =
        std::unordered_map<std::string, std::optional<QStaticText>, StringHash, std::equal_to<>>;
    struct FontTexts {
        QFont font;
        QFontMetrics metrics;
        Texts texts;
    };
    // A window draws with one or two fonts; more means the fonts were changed.
    static constexpr std::size_t kMaxFonts = 4;

    FontTexts& textsIn(const QFont& font, qreal pixelRatio);
    void clear();

    std::size_t m_capacity;
    std::size_t m_size = 0;
    qreal m_pixelRatio = 0;
    std::vector<FontTexts> m_fonts;
};

}  // namespace quotarium
