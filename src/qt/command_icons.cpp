#include "qt/command_icons.h"

#include "qt/command_icon_art.h"

namespace quotarium {

QIcon commandIcon(int id) {
    return drawnCommandIcon(id);
}

}  // namespace quotarium
