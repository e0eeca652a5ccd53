/*
 * Tests mnemonicOf, which reads the key that a label's single '&' marks and returns it in lower
 * case, ignoring '&&' and a trailing '&'. Tests withMnemonics, which marks a list of labels so
 * that each gets a key of its own while one is left. It prefers first letters, then the first
 * letters of later words, then any letter, then digits and other marks.
 */
#include "qt/mnemonics.h"

#include <set>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

TEST(Mnemonics, TheMarkOfALabel) {
    struct Case {
        const char* label;
        QChar key;
    } cases[] = {
        {"&Name", QLatin1Char('n')}, {"Stop &Loss", QLatin1Char('l')}, {"Plain", QChar()},
        {"Profit && Loss", QChar()}, {"A && &B", QLatin1Char('b')},    {"Trailing &", QChar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(mnemonicOf(QString::fromLatin1(c.label)), c.key);
    }
}

TEST(Mnemonics, EachLabelTakesAKeyNoOtherHasBestFirst) {
    struct Case {
        const char* name;
        QStringList labels;
        QStringList marked;
    } cases[] = {
        {"first letters", {"Bid", "Offer"}, {"&Bid", "&Offer"}},
        {"a later word's first letter", {"Stop Loss", "Start Rise"}, {"&Stop Loss", "Start &Rise"}},
        {"then any letter", {"Mid", "Mod"}, {"&Mid", "M&od"}},
        {"a given mark is kept and not given again", {"Name", "&Number"}, {"N&ame", "&Number"}},
        {"case does not make two keys", {"apply", "Apply"}, {"&apply", "A&pply"}},
        {"digits and marks when letters run out",
         {"ab", "ba", "a1", "b/"},
         {"&ab", "&ba", "a&1", "b&/"}},
        // The first label gives up its best key so that the second has one.
        {"an earlier label moves on for a later one", {"xy", "x"}, {"x&y", "&x"}},
        {"no key left: the label stays plain", {"a", "A", "a"}, {"&a", "A", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withMnemonics(c.labels), c.marked);
    }
}

TEST(Mnemonics, FiveLikeLabelsAmongManyStillGetKeysOfTheirOwn) {
    QStringList labels{"Price Change", "Price Spread", "Volume", "Volume Diff", "Overlay"};
    // The five identical labels offer the same few characters, so the test checks that all ten
    // labels still get a key and that no two share one.
    for (int i = 0; i < 5; ++i) {
        labels << QStringLiteral("1/3rd height graph");
    }
    const QStringList marked = withMnemonics(labels);
    std::set<QChar> keys;
    for (const QString& label : marked) {
        SCOPED_TRACE(label.toStdString());
        const QChar key = mnemonicOf(label);
        ASSERT_FALSE(key.isNull());
        EXPECT_TRUE(keys.insert(key).second);
    }
}

}  // namespace
}  // namespace quotarium
