/*
 * Checks that the recent-file list keeps paths newest first, holds each path once and keeps at
 * most eight. It also checks that an empty path is never added and that removing an unlisted path
 * changes nothing. The same rules hold when a whole stored list is assigned at once.
 */
#include "doc/recent_file_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFileList, NewestFirstEachOnceAtMostEight) {
    RecentFileList list;
    for (int i = 1; i <= 10; ++i) {
        list.add("/w/" + std::to_string(i) + ".qtw");
    }
    EXPECT_EQ(list.paths(), (Paths{"/w/10.qtw", "/w/9.qtw", "/w/8.qtw", "/w/7.qtw", "/w/6.qtw",
                                   "/w/5.qtw", "/w/4.qtw", "/w/3.qtw"}));
    // Re-adding a listed path moves it to the front instead of adding a duplicate, so the count
    // stays at eight.
    list.add("/w/5.qtw");
    EXPECT_EQ(list.paths().front(), "/w/5.qtw");
    EXPECT_EQ(list.paths().size(), 8u);
    list.remove("/w/9.qtw");
    list.remove("/w/not-listed.qtw");
    // Removing an unlisted path and adding an empty one leave the list unchanged, so after one
    // real removal only seven remain.
    list.add("");
    EXPECT_EQ(list.paths(), (Paths{"/w/5.qtw", "/w/10.qtw", "/w/8.qtw", "/w/7.qtw", "/w/6.qtw",
                                   "/w/4.qtw", "/w/3.qtw"}));
}

TEST(RecentFileList, AStoredListIsTakenWithoutEmptiesDuplicatesOrExcess) {
    RecentFileList list;
    // Assigning keeps the first occurrence of each path in the given order. The second "a" and the
    // empty entry are dropped, and "i" would be the ninth path, so it falls off.
    list.assign({"a", "", "b", "a", "c", "d", "e", "f", "g", "h", "i"});
    EXPECT_EQ(list.paths(), (Paths{"a", "b", "c", "d", "e", "f", "g", "h"}));
}

}  // namespace
}  // namespace quotarium
