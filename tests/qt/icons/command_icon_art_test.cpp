/*
 * Tests the drawn toolbar pictures and the program icon. Every command on the two toolbars must
 * have a picture at 16, 24 and 32 pixels that covers part but not all of its square and differs
 * from every other picture. The forward navigation pictures must mirror the back ones. Images are
 * compared as ARGB32, pixel by pixel, and a channel gap above 48 counts as a plain difference. Ids
 * off the toolbars must draw nothing, and a last test paints every picture onto one sheet saved to
 * a file for a person to look at.
 */
#include "qt/command_icon_art.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "qt/program_icon.h"

namespace quotarium {
namespace {

// The two toolbars in their order; 0 is a gap.
struct ToolbarEntry {
    int id;
    // Used only in failure traces and as the caption on the contact sheet.
    const char* name;
};

const std::vector<ToolbarEntry> kMainToolbar = {
    {57600, "New"},
    {57601, "Open"},
    {57603, "Save"},
    {32794, "Save All"},
    {0, ""},
    {32780, "Mid history"},
    {32778, "Bid history"},
    {32779, "Offer history"},
    {32791, "Volume history"},
    {32863, "Graph"},
    {32776, "Snapshot"},
    {32856, "Portfolio"},
    {32854, "Alerts"},
    {32775, "Percentage/absolute"},
    {32788, "Historic differences/values"},
    {32861, "Profit Calculator"},
    {0, ""},
    {32814, "Remote Update"},
    {32815, "Remote Update All"},
    {0, ""},
    {32816, "Start Auto Update"},
    {32819, "End Auto Update"},
};

const std::vector<ToolbarEntry> kRangeToolbar = {
    {32805, "Oldest"},
    {32806, "Previous Set"},
    {32807, "Back One"},
    {32808, "Forward One"},
    {32809, "Next Set"},
    {32810, "Latest"},
    {0, ""},
    {32841, "Full Set"},
    {32899, "Intra-day set"},
    {32832, "Expand One Set"},
    {32831, "Expand One"},
    {32844, "Contract One"},
    {32845, "Contract One Set"},
    {32847, "Set 10"},
    {0, ""},
    {32894, "Toggle FTSE 100 Overlay"},
};

// Both toolbars' commands in order, with gaps dropped. The tests treat this as the full set of
// commands that must have pictures.
std::vector<ToolbarEntry> toolbarCommands() {
    std::vector<ToolbarEntry> all;
    for (const auto* bar : {&kMainToolbar, &kRangeToolbar}) {
        std::copy_if(bar->begin(), bar->end(), std::back_inserter(all),
                     [](const ToolbarEntry& e) { return e.id != 0; });
    }
    return all;
}

const int kSizes[] = {16, 24, 32};

// Converting to ARGB32 gives every image one pixel format, so pixel and qAlpha read alike whatever
// format the pixmap had.
QImage rendered(int id, int size) {
    return drawnCommandIcon(id).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels with any paint on them.
double coverage(const QImage& image) {
    // Any alpha above zero counts, so faint smoothed edges count as painted.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return static_cast<double>(painted) / (image.width() * image.height());
}

// Counts distinct colours among fully opaque pixels only, so blended edge pixels don't add to the
// count.
int colourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) {
                colours.insert(image.pixel(x, y));
            }
        }
    }
    return static_cast<int>(colours.size());
}

// The largest gap on any one channel, alpha included; for example (255,0,0,255) against
// (200,10,0,255) gives 55.
int pixelDifference(QRgb p, QRgb q) {
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                     std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
}

// The share of pixels that differ plainly between two images of one size.
double difference(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A gap over 48 out of 255 on any channel counts the pixel as differing.
            differing += pixelDifference(a.pixel(x, y), b.pixel(x, y)) > 48 ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

// The largest difference of any pixel; slanted edges smoothed in opposite
// directions differ by up to a fifth of full strength.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(largest, pixelDifference(a.pixel(x, y), b.pixel(x, y)));
        }
    }
    return largest;
}

TEST(CommandIconArt, EveryToolbarCommandHasAPictureAtEachSize) {
    std::set<int> expected;
    for (const ToolbarEntry& entry : toolbarCommands()) {
        SCOPED_TRACE(entry.name);
        expected.insert(entry.id);
        QIcon icon = drawnCommandIcon(entry.id);
        ASSERT_FALSE(icon.isNull());
        for (int size : kSizes) {
            EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        }
    }
    const std::vector<int>& drawn = drawnCommandIds();
    // Both checks are needed: the set comparison catches a missing or extra command, and the size
    // comparison catches an id listed twice.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), expected);
    EXPECT_EQ(drawn.size(), expected.size()) << "a command is drawn twice";
}

TEST(CommandIconArt, PicturesAreNeitherBlankNorFlat) {
    for (const ToolbarEntry& entry : toolbarCommands()) {
        for (int size : kSizes) {
            SCOPED_TRACE(testing::Message() << entry.name << " at " << size);
            QImage image = rendered(entry.id, size);
            ASSERT_EQ(image.size(), QSize(size, size));
            double share = coverage(image);
            // More than a tenth covered rules out a picture that is nearly blank; less than all
            // rules out a filled square.
            EXPECT_GT(share, 0.1);
            EXPECT_LT(share, 1.0) << "a picture fills its whole square";
        }
    }
}

TEST(CommandIconArt, EveryPictureDiffersFromEveryOther) {
    const std::vector<ToolbarEntry> commands = toolbarCommands();
    for (int size : kSizes) {
        std::vector<QImage> images;
        for (const ToolbarEntry& entry : commands) {
            images.push_back(rendered(entry.id, size));
        }
        for (size_t i = 0; i < commands.size(); ++i) {
            for (size_t j = i + 1; j < commands.size(); ++j) {
                SCOPED_TRACE(testing::Message()
                             << commands[i].name << " / " << commands[j].name << " at " << size);
                // More than 4% of pixels must differ plainly; at 16 pixels that is at least 11 of
                // 256.
                EXPECT_GT(difference(images[i], images[j]), 0.04);
            }
        }
    }
}

TEST(CommandIconArt, ForwardPicturesMirrorTheBackOnes) {
    // Back One/Forward One, Previous Set/Next Set and Oldest/Latest, as named in the range
    // toolbar.
    const std::pair<int, int> pairs[] = {{32807, 32808}, {32806, 32809}, {32805, 32810}};
    for (auto [back, forward] : pairs) {
        for (int size : kSizes) {
            SCOPED_TRACE(testing::Message() << back << " / " << forward << " at " << size);
            // Each back picture flipped left to right must match its forward partner within 48 on
            // every channel of every pixel.
            EXPECT_LE(largestDifference(rendered(back, size).mirrored(true, false),
                                        rendered(forward, size)),
                      48);
        }
    }
}

TEST(CommandIconArt, CommandsOffTheToolbarsHaveNoPicture) {
    // 0 and -1 name no command at all; the other ids are not on either toolbar.
    for (int id : {57665, 32849, 32890, 0, -1}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(drawnCommandIcon(id).isNull());
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // paintCommandIcon reports false, and the transparent image must stay untouched.
        EXPECT_FALSE(paintCommandIcon(painter, id, 16));
        painter.end();
        EXPECT_EQ(coverage(image), 0.0);
    }
}

TEST(ProgramIcon, DrawnAtEverySizeAndUnlikeTheCommands) {
    QIcon icon = programIcon();
    for (int size : programIconSizes()) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        // The program icon must fill over 80% of its square and use at least three opaque colours.
        EXPECT_GT(coverage(image), 0.8);
        EXPECT_GE(colourCount(image), 3);
    }
    QImage graph = rendered(32863, 32);
    QImage own = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // Compared with the Graph command's picture at 32 pixels, more than 4% of pixels must differ
    // plainly.
    EXPECT_GT(difference(graph, own), 0.04);
}

// ---- The contact sheet ---------------------------------------------------

constexpr int kCellWidth = 250;
constexpr int kCellHeight = 96;
// Four cells per row make the sheet 1000 pixels wide.
constexpr int kColumns = 4;

// One cell: the picture at 16, 24 and 32 pixels on a toolbar's grey, then
// the 16-pixel one enlarged four times, then its name.
void drawCell(QPainter& painter, QPoint at, const QIcon& icon, const QString& name) {
    // The grey fill stops 4 pixels short of the cell on each side, leaving a white gutter between
    // cells.
    painter.fillRect(QRect(at, QSize(kCellWidth - 4, kCellHeight - 4)), QColor(0xef, 0xef, 0xef));
    int x = at.x() + 4;
    for (int size : kSizes) {
        painter.drawPixmap(x, at.y() + 4, icon.pixmap(size, size));
        // Each picture steps right by its size plus 6, so after 16, 24 and 32 the enlarged copy
        // starts 94 pixels into the cell.
        x += size + 6;
    }
    QImage small = icon.pixmap(16, 16).toImage();
    painter.fillRect(QRect(x, at.y() + 4, 64, 64), Qt::white);
    // Drawing the 16-pixel image into a 64-pixel rectangle scales it up four times.
    painter.drawImage(QRect(x, at.y() + 4, 64, 64), small);
    painter.setPen(Qt::black);
    // The caption sits at 72, just below the enlargement, which ends at 68.
    painter.drawText(QRect(at.x() + 4, at.y() + 72, kCellWidth, 20), Qt::AlignLeft, name);
}

// A toolbar as the window shows it, at 24 pixels.
int drawToolbar(QPainter& painter, int y, const std::vector<ToolbarEntry>& bar) {
    painter.fillRect(QRect(0, y, kColumns * kCellWidth, 34), QColor(0xef, 0xef, 0xef));
    int x = 6;
    for (const ToolbarEntry& entry : bar) {
        if (entry.id == 0) {
            // A gap adds 12 pixels of space instead of a button.
            x += 12;
            continue;
        }
        painter.drawPixmap(x, y + 5, drawnCommandIcon(entry.id).pixmap(24, 24));
        // Each button takes 30 pixels: the 24-pixel picture plus 6.
        x += 30;
    }
    // The next toolbar starts 40 below this one, leaving 6 pixels under the 34-pixel band.
    return y + 40;
}

TEST(IconContactSheet, ShowsEveryPictureForALook) {
    std::vector<ToolbarEntry> cells = toolbarCommands();
    // One row more than the whole rows need, so a part-filled last row fits. For example, 33
    // commands give 9 rows; when the count divides evenly, the last row is left empty.
    int rows = static_cast<int>(cells.size()) / kColumns + 1;
    // 90 pixels of height cover the two toolbars, followed by the cell rows, then 270 pixels left
    // for the program icon row.
    QImage sheet(kColumns * kCellWidth, 90 + rows * kCellHeight + 270, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);

    // Toolbars start at y=4, and each call returns the y for what follows, so the cells start at
    // 84.
    int y = drawToolbar(painter, 4, kMainToolbar);
    y = drawToolbar(painter, y, kRangeToolbar);
    for (size_t i = 0; i < cells.size(); ++i) {
        QPoint at(static_cast<int>(i % kColumns) * kCellWidth,
                  y + static_cast<int>(i / kColumns) * kCellHeight);
        drawCell(painter, at, drawnCommandIcon(cells[i].id),
                 QString("%1 %2").arg(cells[i].id).arg(cells[i].name));
    }
    int x = 4;
    // The program icon sizes are laid out in one row under the last row of cells.
    y += rows * kCellHeight;
    for (int size : programIconSizes()) {
        painter.drawPixmap(x, y, programIcon().pixmap(size, size));
        x += size + 8;
    }
    painter.end();

    // The path comes from the QUOTARIUM_ICON_SHEET macro. The old sheet is removed first, so a
    // failed save cannot leave an earlier file in place to be read back.
    const QString path = QUOTARIUM_ICON_SHEET;
    QFile::remove(path);
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    // Reading the file back checks that what was written is a whole image of the sheet's size.
    QImage back(path);
    EXPECT_EQ(back.size(), sheet.size());
}

}  // namespace
}  // namespace quotarium
