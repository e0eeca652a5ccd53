#pragma once

#include <vector>

#include <QIcon>

class QPainter;

namespace quotarium {

// The program's own picture: a rising price line over volume columns on a
// blue tile. Used for the windows and, exported, for the desktop entry.

// The sizes the icon is drawn at, smallest first.
const std::vector<int>& programIconSizes();

// Draws the picture into the square of `size` pixels at the painter's
// origin, on a transparent ground.
void paintProgramIcon(QPainter& painter, int size);

// The picture at every size of programIconSizes().
QIcon programIcon();

}  // namespace quotarium
