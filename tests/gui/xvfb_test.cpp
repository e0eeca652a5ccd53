// The desktop program on a real X server (Xvfb) with the xcb platform: a
// demo watch list is opened, drawn and photographed, and the program ends
// cleanly without a word from Qt.

#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

}  // namespace
