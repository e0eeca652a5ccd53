#pragma once

#include <QIcon>

namespace quotarium {

// The picture of command `id` on its toolbar button and beside its menu item;
// an empty icon for a command that has none (the toolbar then shows its text).
// In a dark theme the picture has a light rim, so that its inks stay visible.
QIcon commandIcon(int id);

}  // namespace quotarium
