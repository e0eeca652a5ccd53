#include "qt/mnemonics.h"

#include <QHash>
#include <functional>
#include <vector>

namespace quotarium {

namespace {

// A character a label could be reached by, and where it stands.
struct Candidate {
    QChar key;  // case folded
    qsizetype position = 0;
};

bool startsWord(const QString& label, qsizetype i) {
    return i == 0 || label[i - 1].isSpace() || label[i - 1] == QLatin1Char('/');
}

// Rank 0 the label's first character, 1 other word starts, 2 letters,
// 3 digits, 4 other marks; blanks and "&" never.
int rankOf(const QString& label, qsizetype i) {
    const QChar c = label[i];
    if (c.isLetterOrNumber() && i == 0) {
        return 0;
    }
    if (c.isLetterOrNumber() && startsWord(label, i)) {
        return 1;
    }
    if (c.isLetter()) {
        return 2;
    }
    if (c.isNumber()) {
        return 3;
    }
    return 4;
}

// Each character of the label once, at its best place, best first.
std::vector<Candidate> candidatesOf(const QString& label) {
    std::vector<Candidate> found;
    for (int rank = 0; rank <= 4; ++rank) {
        for (qsizetype i = 0; i < label.size(); ++i) {
            const QChar c = label[i];
            if (c.isSpace() || !c.isPrint() || c == QLatin1Char('&') || rankOf(label, i) != rank) {
                continue;
            }
            const QChar key = c.toCaseFolded();
            bool seen = false;
            for (const Candidate& known : found) {
                seen = seen || known.key == key;
            }
            if (!seen) {
                found.push_back({key, i});
            }
        }
    }
    return found;
}

}  // namespace

QChar mnemonicOf(const QString& label) {
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == QLatin1Char('&')) {
            if (label[i + 1] != QLatin1Char('&')) {
                return label[i + 1].toCaseFolded();
            }
            ++i;
        }
    }
    return {};
}

QString withoutMnemonic(const QString& label) {
    QString plain;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&')) {
            if (i + 1 < label.size() && label[i + 1] == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        plain += label[i];
    }
    return plain;
}

QStringList withMnemonics(const QStringList& labels) {
    const auto count = labels.size();
    std::vector<std::vector<Candidate>> candidates(static_cast<std::size_t>(count));
    QHash<QChar, qsizetype> owner;  // a key and the label holding it
    for (qsizetype i = 0; i < count; ++i) {
        const QChar preset = mnemonicOf(labels[i]);
        if (!preset.isNull()) {
            owner.insert(preset, -1);  // kept whatever the others need
        } else {
            candidates[static_cast<std::size_t>(i)] = candidatesOf(labels[i]);
        }
    }

    // A maximum matching of labels to keys (augmenting paths): a label takes
    // its best free key, else one held by another label that can move on.
    std::function<bool(qsizetype, QHash<QChar, bool>&)> place = [&](qsizetype label,
                                                                    QHash<QChar, bool>& tried) {
        const std::vector<Candidate>& own = candidates[static_cast<std::size_t>(label)];
        for (const Candidate& candidate : own) {
            if (!owner.contains(candidate.key)) {
                owner.insert(candidate.key, label);
                return true;
            }
        }
        for (const Candidate& candidate : own) {
            if (tried.value(candidate.key)) {
                continue;
            }
            tried.insert(candidate.key, true);
            const qsizetype held = owner.value(candidate.key);
            if (held >= 0 && place(held, tried)) {
                owner.insert(candidate.key, label);
                return true;
            }
        }
        return false;
    };
    for (qsizetype i = 0; i < count; ++i) {
        QHash<QChar, bool> tried;
        place(i, tried);
    }

    QStringList marked = labels;
    for (auto held = owner.constBegin(); held != owner.constEnd(); ++held) {
        if (held.value() < 0) {
            continue;
        }
        for (const Candidate& candidate : candidates[static_cast<std::size_t>(held.value())]) {
            if (candidate.key == held.key()) {
                marked[held.value()].insert(candidate.position, QLatin1Char('&'));
            }
        }
    }
    return marked;
}

}  // namespace quotarium
