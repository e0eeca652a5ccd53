/*
 * Returns an empty icon for any command id, whatever its value.
 */
#include "platform/qt/command_icons.h"

namespace quotarium {

QIcon commandIcon(int id) {
    (void)id;
    return {};
}

}  // namespace quotarium
