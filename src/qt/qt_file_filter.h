#pragma once

#include <QStringList>
#include <string_view>

namespace quotarium {

// Qt's name filters for a filter of the "description|patterns|..." form:
// "Stock files (*.qtk)|*.qtk" becomes {"Stock files (*.qtk)"}, patterns
// separated by ';' become blank-separated, and a description's own
// parenthesised patterns are replaced by the ones given. Empty pairs (the
// "||" that may end such a filter) are skipped; a description without
// patterns gets "*".
QStringList toQtNameFilters(std::string_view filter);

}  // namespace quotarium
