/*
 * Implements export-csv by driving the desktop program's own document, view and export command,
 * with scripted forms and a scripted file chooser. runExportCsv opens the document through
 * DocumentManager, applies the show options, builds a view and may move its range. It then answers
 * the export dialog, queues the output path and runs the export. Any failure is reported with the
 * last form message.
 */
#include "export_csv_command.h"

#include <string>

#include "display/quotarium_view.h"
#include "display/table_view_state.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/stockwatch.h"
#include "platform/canvas.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"

namespace quotarium {

namespace {

int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

}  // namespace

void addExportCsvCommand(CLI::App& app, CliAction& action) {
    // The parsed arguments live as long as the program: the action reads them
    // after parsing.
    static ExportCsvOptions options;
    CLI::App* command = app.add_subcommand(
        "export-csv", "Write a table of a watch list to a CSV file as \"&Export...\" does");
    addViewOptions(*command, options.view);
    command->add_option("OUT", options.out, "The CSV file to write")->required();
    // --all only resets displayed to false, which is already the default, so giving neither flag
    // exports all stored data; the two flags exclude each other.
    CLI::Option* all = command->add_flag_callback(
        "--all", [] { options.displayed = false; },
        "Every snapshot the history limits allow, at the newest (the default)");
    CLI::Option* displayed = command->add_flag(
        "--displayed", options.displayed, "Only the range shown (--range-start, --range-size)");
    all->excludes(displayed);
    command->callback([&] { action = [](CliContext& c) { return runExportCsv(c, options); }; });
}

int runExportCsv(CliContext& context, const ExportCsvOptions& options) {
    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager(forms, files);
    // An unreadable document is reported with the last message the forms recorded, or "cannot be
    // read" when none was shown.
    CQuotariumDoc* document = manager.openDocument(options.view.file);
    if (document == nullptr) {
        const std::string why =
            forms.messages().empty() ? "cannot be read" : forms.messages().back().text;
        return fail(context, options.view.file + ": " + why);
    }
    Stockwatch& stockwatch = document->stockwatch();
    ViewRangeChoice range;
    // Returns the status of applyViewOptions unchanged when the options cannot be applied;
    // range.given tells whether a range was asked for.
    if (int status = applyViewOptions(context, stockwatch, options.view, range);
        status != kExitOk) {
        return status;
    }
    // A graph exports the table it returns to; showing that table at once lets
    // the range options move the table's range rather than the graph's.
    if (stockwatch.displayMode == kDisplayGraph) {
        stockwatch.displayMode = stockwatch.previousDisplayMode;
    }

    ScriptedViewHost host;
    const FontSpec font;
    CQuotariumView view(*document, host, {&context.clock, &context.preferences, &font, nullptr});
    view.onInitialUpdate();
    // Applied after onInitialUpdate, which sets the view up from the document, so the given range
    // replaces the saved one.
    if (range.given) {
        view.setRange(range.start, range.size);
    }
    // A view without a table layout has nothing to export, so the user is told to choose a table
    // with --table.
    if (view.layout() == nullptr) {
        return fail(context, options.view.file + ": the view it was saved with shows no table; " +
                                 "choose one with --table");
    }
    // The dialog's answer and the file name are queued before the command runs: the radio choice
    // selects displayed or all data, and the queued path answers the file chooser.
    forms.answer(kFileExportTitle)
        .set(std::string(kFileExportGroup) + "/" + kFileExportLabel,
             options.displayed ? kExportDisplayedData : kExportAllData);
    files.queue(options.out);
    // Either a false return or any script error counts as failure; the last form message, if any,
    // says why.
    if (!view.exportCommand() || !forms.scriptErrors().empty()) {
        const std::string why =
            forms.messages().empty() ? "the export did not run" : forms.messages().back().text;
        return fail(context, options.out + ": " + why);
    }
    return kExitOk;
}

}  // namespace quotarium
