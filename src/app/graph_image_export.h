#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace quotarium {

class CQuotariumView;
class FileChooser;
class FormHost;

// The picture files a graph can be written to.
enum class ImageFormat { kPng, kSvg };

// Makes the bytes of an image file of `format`, `size` pixels, with what
// `draw` draws on a canvas of that size; nothing when it cannot be made.
using ImageFileMaker = std::function<std::optional<std::string>(
    ImageFormat format, Size size, const std::function<void(Canvas&)>& draw)>;

inline constexpr const char* kGraphImageTitle = "Export Graph Image";
inline constexpr const char* kGraphImageWidth = "Width";
inline constexpr const char* kGraphImageHeight = "Height";
inline constexpr const char* kGraphImageFilter = "PNG image (*.png)|*.png|SVG image (*.svg)|*.svg";
inline constexpr const char* kGraphImageExtension = "png";
inline constexpr const char* kGraphImageUnknownFormat =
    "Graph images are written as PNG (.png) or SVG (.svg) files";
inline constexpr const char* kGraphImageNotMade = "The graph image could not be made";
inline constexpr const char* kGraphImageWriteFailed = "Graph image export failed to write the file";
inline constexpr int kSmallestImageSide = 100;
inline constexpr int kLargestImageSide = 10000;

// The format a file name asks for by its extension, in any case; nothing for
// another extension or none.
std::optional<ImageFormat> imageFormatOf(std::string_view path);

// "Export Graph Image...": asks for the picture's size (the window's client
// size to start with) and the file, then writes the graph `view` shows as PNG
// or SVG, chosen by the file's extension. The file is written whole or not at
// all (a temporary file renamed over it), and any failure is said in a
// message box. Returns whether a file was written; nothing is done outside
// Graph mode.
bool exportGraphImage(CQuotariumView& view, FormHost& forms, FileChooser& files,
                      const ImageFileMaker& makeImage);

}  // namespace quotarium
