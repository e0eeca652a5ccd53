/*
 * Converts a filter of alternating description|patterns parts into the list QFileDialog takes, one
 * entry per pair, each its description with the pair's patterns in brackets.
 */
#include "qt/qt_file_filter.h"

#include <QRegularExpression>

#include "qt/qt_text.h"

namespace quotarium {

namespace {

// "*.htm; *.html" as Qt writes patterns: "*.htm *.html".
QString qtPatterns(const QString& patterns) {
    QStringList parts;
    for (const QString& part : patterns.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty()) {
            parts << pattern;
        }
    }
    return parts.isEmpty() ? QStringLiteral("*") : parts.join(QLatin1Char(' '));
}

// The description without patterns in brackets at its end, which Qt would
// otherwise take for the patterns.
QString bareDescription(const QString& description) {
    // Matches a last bracketed group without nested brackets, with the blanks around it: "Stock
    // files (*.qtk)" leaves "Stock files".
    static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString bare = description;
    bare.remove(kTrailingPatterns);
    return bare.trimmed();
}

}  // namespace

QStringList toQtNameFilters(std::string_view filter) {
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps two parts at a time: "Text|*.txt|All|*.*" gives pairs at 0 and 2; an odd last part is
    // a description with empty patterns, which qtPatterns makes "*".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        if (description.isEmpty() && patterns.trimmed().isEmpty()) {
            continue;
        }
        QString shown = bareDescription(description);
        const QString qtForm = qtPatterns(patterns);
        // A pair with patterns but no description shows just the patterns.
        filters << (shown.isEmpty() ? qtForm
                                    : shown + QStringLiteral(" (") + qtForm + QLatin1Char(')'));
    }
    return filters;
}

}  // namespace quotarium
