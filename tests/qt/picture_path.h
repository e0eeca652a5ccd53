#pragma once

#include <QString>

namespace quotarium::testing {

// Where a test leaves a picture to look at: the tests' build folder, wherever
// the test is run from.
inline QString picturePath(const char* name) {
    return QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QString::fromLatin1(name);
}

}  // namespace quotarium::testing
