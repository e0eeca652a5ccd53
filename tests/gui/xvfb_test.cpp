// The desktop program on a real X server (Xvfb) with the xcb platform: a
// demo watch list is opened, drawn and photographed, and the program ends
// cleanly without a word from Qt; a screen reader reads it through AT-SPI.

#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

class OnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        folder = fs::temp_directory_path() /
                 (std::string("quotarium-gui-xvfb-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "home");
        fs::permissions(folder / "home", fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override {
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
    }

    ProgramRun run(const std::string& command) {
        const std::string errFile = (folder / "stderr.txt").string();
        const std::string home = (folder / "home").string();
        const std::string line =
            "cd '" + folder.string() + "' && XDG_CONFIG_HOME='" + home + "' XDG_RUNTIME_DIR='" +
            home +
            "' LSAN_OPTIONS=print_suppressions=0:suppressions='" QUOTARIUM_LSAN_SUPPRESSIONS "' " +
            command + " 2>'" + errFile + "'";
        ProgramRun result;
        FILE* pipe = popen(line.c_str(), "r");
        char buffer[4096];
        std::size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            result.out.append(buffer, count);
        }
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return result;
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    }
    // demo.qtw: the demo's quote page applied to a new watch list.
    void makeDemoWatchList() {
        fs::copy_file(QUOTARIUM_DEMO_PAGES "/esi-2026-12-09-close.htm", folder / "page.htm");
        write("make.txt",
              "command New\n"
              "answer \"Edit Stockwatch Properties\" press HSWT\n"
              "answer \"Edit HSWT Connection\" \"Update file name\"=page.htm\n"
              "command \"Stockwatch Properties...\"\n"
              "update\n"
              "file demo.qtw\n"
              "command 57604\n");
        ProgramRun made = run("'" QUOTARIUM_CLI "' --today 09/12/2026 run --script make.txt");
        ASSERT_EQ(made.status, 0) << made.err;
    }
    // A screenshot of the main window: at least the 800 by 600 view, and
    // not blank.
    void expectPicture(const std::string& name) {
        SCOPED_TRACE(name);
        QImage picture(QString::fromStdString((folder / name).string()));
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 800);
        EXPECT_GE(picture.height(), 600);
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); x += 3) {
                colours.insert(picture.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 20);
    }

    fs::path folder;
};

TEST_F(OnXvfb, TheDemoWatchListIsShownPhotographedAndClosedWithoutWarnings) {
    ASSERT_NO_FATAL_FAILURE(makeDemoWatchList());

    write("show.txt",
          "command \"&Mid\"\n"
          "select-row 1\n"
          "screenshot mid.png\n"
          "command &Graph\n"
          "screenshot graph.png\n");
    ProgramRun shown = run("QT_QPA_PLATFORM=xcb xvfb-run -a '" QUOTARIUM_GUI
                           "' --today 09/12/2026 demo.qtw --script show.txt");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "");
    expectPicture("mid.png");
    expectPicture("graph.png");
}

// What a desktop session printed as NAME=VALUE lines (xdotool's --shell
// geometry and our own), as numbers.
std::map<std::string, int> shellValues(const std::string& text, const std::string& prefix) {
    std::map<std::string, int> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (line.rfind(prefix, 0) == 0 && equals != std::string::npos) {
            values[line.substr(prefix.size(), equals - prefix.size())] =
                std::atoi(line.c_str() + equals + 1);
        }
    }
    return values;
}

// The desktop program as a user starts it, under a window manager on a
// 1280 by 800 screen: the main window fits the screen, the watch list's
// window is maximised in it (its title joins the main window's), and the
// next start puts the main window back where the last one left it.
TEST_F(OnXvfb, TheMainWindowFitsTheScreenAndComesBackWhereItWasLeft) {
    for (const char* tool : {"openbox", "xdotool"}) {
        if (!onPath(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    ASSERT_NO_FATAL_FAILURE(makeDemoWatchList());

    // Each wait is bounded; the tip shown at start-up is closed with Esc.
    // xdotool's own --sync gives up when a window it looks at goes away
    // meanwhile (a slow start under a sanitizer), so the script polls.
    write("session.sh",
          "find() { for i in $(seq 1 80); do\n"
          "    w=$(xdotool search --name \"$1\" 2>/dev/null | head -1)\n"
          "    [ -n \"$w\" ] && { echo \"$w\"; return 0; }; sleep 0.25; done; return 1; }\n"
          "openbox >/dev/null 2>&1 &\n"
          "sleep 1\n"
          "for start in first second; do\n"
          "  QT_QPA_PLATFORM=xcb '" QUOTARIUM_GUI
          "' --no-splash --today 09/12/2026 demo.qtw &\n"
          "  app=$!\n"
          "  for i in 1 2 3 4 5 6 7 8 9 10; do\n"
          "    t=$(find '^Quotarium Tips$') || break\n"
          "    sleep 0.5; xdotool windowactivate --sync \"$t\" key Escape 2>/dev/null; sleep 0.5\n"
          "    xdotool search --name '^Quotarium Tips$' >/dev/null 2>&1 || break\n"
          "  done\n"
          "  w=$(find '^Quotarium - \\[demo.qtw\\]$')\n"
          "  echo \"$start.FOUND=${w:-0}\"\n"
          "  xdotool getwindowgeometry --shell \"$w\" | sed \"s/^/$start./\"\n"
          "  if [ $start = first ]; then\n"
          "    xdotool windowmove \"$w\" 40 30 windowsize \"$w\" 900 600; sleep 1\n"
          "    xdotool getwindowgeometry --shell \"$w\" | sed 's/^/moved./'\n"
          "  fi\n"
          "  xdotool key ctrl+q\n"
          "  timeout 20 tail --pid=$app -f /dev/null\n"
          "done\n");
    ProgramRun session =
        run("QUOTARIUM_INSTANCE=quotarium-xvfb-fit xvfb-run -a -s '-screen 0 1280x800x24' "
            "sh session.sh");
    SCOPED_TRACE(session.out);
    EXPECT_EQ(session.status, 0);
    EXPECT_EQ(session.err.find("QWidget"), std::string::npos) << session.err;

    const std::map<std::string, int> first = shellValues(session.out, "first.");
    const std::map<std::string, int> moved = shellValues(session.out, "moved.");
    const std::map<std::string, int> second = shellValues(session.out, "second.");
    ASSERT_NE(first.count("FOUND"), 0u);
    ASSERT_NE(first.at("FOUND"), 0) << "no main window showing the maximised watch list";
    ASSERT_NE(second.count("FOUND"), 0u);
    ASSERT_NE(second.at("FOUND"), 0);
    ASSERT_EQ(first.count("WIDTH"), 1u);
    EXPECT_GE(first.at("X"), 0);
    EXPECT_GE(first.at("Y"), 0);
    EXPECT_LE(first.at("X") + first.at("WIDTH"), 1280);
    EXPECT_LE(first.at("Y") + first.at("HEIGHT"), 800);
    EXPECT_EQ(first.at("WIDTH"), 1024);  // four fifths of the screen's width
    ASSERT_EQ(moved.count("WIDTH"), 1u);
    ASSERT_EQ(second.count("WIDTH"), 1u);
    EXPECT_EQ(moved.at("WIDTH"), 900);
    for (const char* key : {"X", "Y", "WIDTH", "HEIGHT"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(second.at(key), moved.at(key));
    }
}

// What a screen reader would do, in Python with pyatspi: find the window's
// table, close the start-up tip, read the table's size, headers and one row,
// click that row's first cell
// where AT-SPI says it is, then double-click it and read the chart that
// takes the table's place. Prints one "KEY value" line per finding; every
// wait has a deadline.
constexpr const char* kScreenReader = R"(import subprocess, sys, time
import pyatspi

def poll(find, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    return None

def wait(what, find, seconds=60):
    found = poll(find, seconds)
    if not found:
        print("TIMEOUT " + what)
        sys.exit(1)
    return found

def search(node, role, name=None):
    try:
        if node.getRoleName() == role and name in (None, node.name):
            return node
        for child in node:
            found = search(child, role, name)
            if found is not None:
                return found
    except Exception:
        pass
    return None

def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Quotarium":
            return app
    return None

app = wait("program", program)
table = wait("table", lambda: search(app, "table"))
# The tip shown at start-up is modal: it is closed as a screen reader's user
# would, with its OK button.
tip = poll(lambda: search(app, "dialog", "Quotarium Tips"), 15)
if tip:
    wait("OK", lambda: search(tip, "push button", "OK")).queryAction().doAction(0)
    wait("no tip", lambda: search(app, "dialog") is None)
cells = table.queryTable()
print("TABLE " + table.name)
print("COLUMNS %d" % cells.nColumns)
print("ROWS %d" % cells.nRows)
print("HEADERS " + "|".join(cells.getColumnDescription(c) for c in range(cells.nColumns)))
print("NAME " + cells.getAccessibleAt(2, 0).name)
print("EPIC " + cells.getAccessibleAt(2, 1).name)
x, y, w, h = cells.getAccessibleAt(2, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
hit = table.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
print("HIT " + (hit.name if hit is not None else ""))
subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"])
print("SELECTED %s" % list(wait("selection", lambda: list(cells.getSelectedRows()))))
time.sleep(1)  # so that the next clicks are no triple click with this one
subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "50", "1"])
chart = wait("chart", lambda: search(app, "chart"))
print("CHART " + chart.name)
print("DESCRIPTION " + chart.description)
)";

// The "KEY value" lines of `text`.
std::map<std::string, std::string> findings(const std::string& text) {
    std::map<std::string, std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) {
            found[line.substr(0, space)] = line.substr(space + 1);
        }
    }
    return found;
}

// Assistive technology reads a watch list through AT-SPI as the window shows
// it: the table with its headers and cells, the row a click highlights as the
// table's selection, and the graph a double click opens as a chart described
// in words.
TEST_F(OnXvfb, AScreenReaderReadsTheTableAndTheGraphThroughAtSpi) {
    for (const char* tool : {"dbus-run-session", "xdotool"}) {
        if (!onPath(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    if (!fs::exists("/usr/share/dbus-1/services/org.a11y.Bus.service") ||
        std::system("/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "the AT-SPI bus (at-spi2-core) or pyatspi is not installed";
    }
    ASSERT_NO_FATAL_FAILURE(makeDemoWatchList());
    write("reader.py", kScreenReader);
    // Qt serves AT-SPI only when asked to or when a screen reader runs.
    write("session.sh", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb '" QUOTARIUM_GUI
                        "' --no-splash --today 09/12/2026 demo.qtw &\n"
                        "app=$!\n"
                        "timeout 200 /usr/bin/python3 reader.py\n"
                        "status=$?\n"
                        "kill $app\n"
                        "wait $app\n"
                        "exit $status\n");
    ProgramRun session =
        run("QUOTARIUM_INSTANCE=quotarium-xvfb-atspi timeout 240 xvfb-run -a dbus-run-session -- "
            "sh session.sh");
    SCOPED_TRACE(session.out);
    EXPECT_EQ(session.status, 0);

    std::map<std::string, std::string> found = findings(session.out);
    EXPECT_EQ(found["TABLE"], "Snapshot table");
    EXPECT_EQ(found["COLUMNS"], "14");
    EXPECT_GE(std::atoi(found["ROWS"].c_str()), 3);
    EXPECT_EQ(found["HEADERS"],
              "Name|EPIC|Marker|Bid|Off|%Sprd|Mid|Chng|%Chng|High|Low|Opn|Vol|Time");
    ASSERT_FALSE(found["NAME"].empty());
    EXPECT_EQ(found["HIT"], found["NAME"]);
    EXPECT_EQ(found["SELECTED"], "[2]");
    const std::string title = "Graph of " + found["NAME"] + " (" + found["EPIC"] + ")";
    EXPECT_EQ(found["CHART"], title);
    EXPECT_EQ(found["DESCRIPTION"].rfind(title + ". Mid Price ", 0), 0u);
}

}  // namespace
