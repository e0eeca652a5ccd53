/*
 * Tests that OpenDocumentList::remove drops only the first entry that equals the path byte for
 * byte, so paths differing only in case both stay. An unlisted path, or an empty list, is left as
 * it was.
 */
#include "doc/open_document_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;

TEST(OpenDocumentList, RemovesTheFirstEntryThatMatchesByteForByte) {
    struct Case {
        const char* name;
        Strings before;
        std::string removed;
        Strings after;
    } cases[] = {
        {"first of two", {"/a.qtw", "/b.qtw", "/a.qtw"}, "/a.qtw", {"/b.qtw", "/a.qtw"}},
        {"case differs", {"/A.qtw"}, "/a.qtw", {"/A.qtw"}},
        {"not listed", {"/a.qtw"}, "/c.qtw", {"/a.qtw"}},
        {"empty list", {}, "/a.qtw", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocumentList list;
        for (const std::string& path : c.before) {
            list.append(path);
        }
        list.remove(c.removed);
        EXPECT_EQ(list.paths(), c.after);
    }
}

}  // namespace
}  // namespace quotarium
