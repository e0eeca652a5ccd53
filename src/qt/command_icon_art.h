#pragma once

#include <vector>

#include <QIcon>

class QPainter;

namespace quotarium {

// The pictures of the toolbar commands, drawn by the program itself.

// The command ids that have a picture, the main toolbar's first, each once.
const std::vector<int>& drawnCommandIds();

// Draws the picture of command `id` into the square of `size` pixels at the
// painter's origin, on a transparent ground; false (nothing drawn) when the
// command has no picture.
bool paintCommandIcon(QPainter& painter, int id, int size);

// The picture of command `id` at 16, 24 and 32 pixels; a null icon when the
// command has none.
QIcon drawnCommandIcon(int id);

}  // namespace quotarium
