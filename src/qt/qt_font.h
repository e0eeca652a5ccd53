#pragma once

#include <QFont>

#include "platform/canvas.h"

namespace quotarium {

// The Qt font for a logical font: a negative height is the character height
// in pixels, a positive one the cell height (character plus internal
// leading), 0 the application's default size; weight, italic, underline,
// strike-out and face name as given (no face name keeps the default family);
// a fixed-pitch or modern font asks for a monospace face.
QFont toQFont(const FontSpec& logical);

// The logical font for a Qt font, its size as a negative pixel height.
FontSpec toFontSpec(const QFont& font);

}  // namespace quotarium
