#pragma once

#include <QIcon>

namespace quotarium {

// The picture of command `id` on its toolbar button and beside its menu item;
// an empty icon for a command that has none (the toolbar then shows its text).
QIcon commandIcon(int id);

}  // namespace quotarium
