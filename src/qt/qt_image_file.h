#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "app/graph_image_export.h"
#include "platform/canvas.h"

namespace quotarium {

// A picture `size` pixels large of what `draw` draws on a canvas of that
// size, on white, its fonts sized as on a 96-dot screen (as the window shows
// them).
QImage drawnImage(Size size, const std::function<void(Canvas&)>& draw);

// The bytes of an image file of `format` holding what `draw` draws on a
// canvas of `size`: PNG through drawnImage, SVG through the SVG canvas.
// Nothing when the picture cannot be made (a size too large to hold).
std::optional<std::string> imageFile(ImageFormat format, Size size,
                                     const std::function<void(Canvas&)>& draw);

}  // namespace quotarium
