#pragma once

#include <functional>

#include "display/table_clipboard.h"
#include "platform/canvas.h"

namespace quotarium {

// Puts `table` on the system clipboard as plain text and as HTML, so that a
// spreadsheet pastes it into columns and anything else as text.
void copyTableToClipboard(const ClipboardTable& table);

// Puts a picture of `size` drawn by `draw` (see drawnImage) on the system
// clipboard.
void copyPictureToClipboard(Size size, const std::function<void(Canvas&)>& draw);

}  // namespace quotarium
