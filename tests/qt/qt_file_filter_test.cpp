/*
 * Checks toQtNameFilters, which turns a filter of bar-separated description and pattern fields
 * into a list of Qt name filters, across a table of cases.
 */
#include "qt/qt_file_filter.h"

#include <gtest/gtest.h>

namespace quotarium {
namespace {

TEST(QtFileFilter, PairsBecomeQtNameFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Semicolons between patterns become spaces. An empty pattern becomes *. An empty description
    // leaves only the patterns. Trailing empty pairs add nothing.
    const Case cases[] = {
        {"", {}},
        {"Quotar Files (*.qtw)|*.qtw", {"Quotar Files (*.qtw)"}},
        {"Quotar Files (*.qtw)|*.qtw||", {"Quotar Files (*.qtw)"}},
        {"HTML files (*.htm; *.html)|*.htm; *.html", {"HTML files (*.htm *.html)"}},
        {"Pictures|*.png;*.jpg|All files (*.*)|*.*", {"Pictures (*.png *.jpg)", "All files (*.*)"}},
        // The patterns given win over those a description names.
        {"Comma separated (*.txt)|*.csv", {"Comma separated (*.csv)"}},
        {"Anything|", {"Anything (*)"}},
        {"|*.qtk", {"*.qtk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(toQtNameFilters(c.filter), c.expected);
    }
}

}  // namespace
}  // namespace quotarium
