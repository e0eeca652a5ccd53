/*
 * Caches QStaticText layouts per font in a short list of FontTexts, each mapping a Windows-1252
 * text to its layout, or to nothing when the font lacks a character. laidOut looks the text up in
 * the entry textsIn returns and lays it out only on a miss. Whenever the cache grows too large or
 * goes stale, it ends in clear(), which drops all fonts and resets the count.
 */
#include "qt/qt_text_cache.h"

#include "qt/qt_text.h"

namespace quotarium {

namespace {

bool fontHasEveryCharacter(const QFontMetrics& metrics, const QString& text) {
    for (const QChar character : text) {
        if (!metrics.inFont(character)) {
            return false;
        }
    }
    return true;
}

}  // namespace

const QStaticText* QtTextCache::laidOut(std::string_view text, const QFont& font,
                                        qreal pixelRatio) {
    FontTexts* texts = &textsIn(font, pixelRatio);
    if (auto found = texts->texts.find(text); found != texts->texts.end()) {
        return found->second ? &*found->second : nullptr;
    }
    if (m_size >= m_capacity) {
        clear();
        // clear() destroyed the entry `texts` pointed to, so it is fetched anew. With capacity 2,
        // a third distinct text empties the cache and becomes its only entry, size 1.
        texts = &textsIn(font, pixelRatio);
    }
    std::optional<QStaticText> laidOut;
    const QString characters = toQString(text);
    if (fontHasEveryCharacter(texts->metrics, characters)) {
        laidOut.emplace(characters);
        laidOut->setTextFormat(Qt::PlainText);
    }
    // Texts the font cannot draw are counted too, cached as empty so the character check is not
    // repeated.
    ++m_size;
    const auto& added = texts->texts.emplace(std::string(text), std::move(laidOut)).first->second;
    return added ? &*added : nullptr;
}

QtTextCache::FontTexts& QtTextCache::textsIn(const QFont& font, qreal pixelRatio) {
    // The ratio starts at 0, so the first call only sets it; any later change drops every layout.
    if (pixelRatio != m_pixelRatio) {
        clear();
        m_pixelRatio = pixelRatio;
    }
    for (FontTexts& entry : m_fonts) {
        if (entry.font == font) {
            return entry;
        }
    }
    // A fifth font empties the cache before it is added.
    if (m_fonts.size() >= kMaxFonts) {
        clear();
    }
    return m_fonts.emplace_back(FontTexts{font, QFontMetrics(font), {}});
}

void QtTextCache::clear() {
    m_fonts.clear();
    m_size = 0;
}

}  // namespace quotarium
