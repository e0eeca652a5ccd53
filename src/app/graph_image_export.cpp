/*
 * Exports the graph a view shows as a PNG or SVG file. It first checks that the view is in graph
 * mode, has a stock selected and was given an image maker. It then asks for the size in a form
 * that starts from the window's client size, asks for the file, and picks the format from the
 * file's extension. The maker draws the page into image bytes, and those bytes are written to the
 * file. Each refusal or failure returns false; a message box appears only for an unknown
 * extension, no bytes, or a failed write, so Cancel in either dialog is silent.
 */
#include "app/graph_image_export.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "display/quotarium_view.h"
#include "model/ascii_text.h"
#include "persistence/file_io.h"
#include "platform/file_chooser.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

// Keeps the starting size inside the form's range: a client width of 40, 0 or a negative value
// starts as 100, and 12000 starts as 10000.
long clampedSide(int side) {
    return std::clamp<long>(side, kSmallestImageSide, kLargestImageSide);
}

}  // namespace

std::optional<ImageFormat> imageFormatOf(std::string_view path) {
    if (endsWithIgnoringCase(path, ".png")) {
        return ImageFormat::kPng;
    }
    if (endsWithIgnoringCase(path, ".svg")) {
        return ImageFormat::kSvg;
    }
    return std::nullopt;
}

bool exportGraphImage(CQuotariumView& view, FormHost& forms, FileChooser& files,
                      const ImageFileMaker& makeImage) {
    // An empty maker is refused here because calling an empty std::function would throw.
    if (!view.inGraphMode() || view.selectedStock() == nullptr || !makeImage) {
        return false;
    }
    const Size client = view.host().clientSize();
    FormDescription form(kGraphImageTitle);
    form.addInteger(kGraphImageWidth, clampedSide(client.width), kSmallestImageSide,
                    kLargestImageSide)
        .addInteger(kGraphImageHeight, clampedSide(client.height), kSmallestImageSide,
                    kLargestImageSide)
        .addOkCancel();
    // Only Cancel ends here; any other result goes on to read the entered sizes.
    if (forms.runForm(form) == kCancelButton) {
        return false;
    }
    const Size size{static_cast<int>(form.integer(kGraphImageWidth)),
                    static_cast<int>(form.integer(kGraphImageHeight))};
    std::optional<std::string> path =
        files.chooseFileToSave("", kGraphImageFilter, kGraphImageExtension);
    if (!path) {
        return false;
    }
    // The user can type any name in the chooser, so the extension is checked again rather than
    // trusting the filter.
    std::optional<ImageFormat> format = imageFormatOf(*path);
    if (!format) {
        forms.messageBox(kGraphImageUnknownFormat, MessageKind::Warning);
        return false;
    }
    std::optional<std::string> bytes =
        makeImage(*format, size, [&view](Canvas& canvas) { view.drawPage(canvas, TablePage{}); });
    // An empty result counts as a failure just like no result, so an empty file is never written.
    if (!bytes || bytes->empty()) {
        forms.messageBox(kGraphImageNotMade, MessageKind::Error);
        return false;
    }
    if (!writeFileAtomically(*path, *bytes)) {
        forms.messageBox(kGraphImageWriteFailed, MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace quotarium
