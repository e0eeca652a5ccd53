/*
 * Draws toolbar icons as vector pictures, with coordinates within 0 to 16. Each draw function
 * paints one command's picture through an IconPainter, and kArt ties each command id to its
 * function. findArt looks an id up in kArt. paintCommandIcon draws the picture onto a caller's
 * QPainter, and drawnCommandIcon renders it at 16, 24 and 32 pixels into one QIcon. Many pictures
 * share pieces such as the disk, table ground, clock, brackets and arrowheads, and the order of
 * calls in each function decides what is painted over what.
 */
#include "qt/command_icon_art.h"

#include <QPainter>
#include <QPixmap>

#include "app/command_table.h"
#include "display/command_ids.h"
#include "qt/icon_painter.h"

namespace quotarium {

namespace {

// One palette for every picture, so the toolbars read as one set.
const QColor kInk(0x33, 0x3a, 0x44);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kPaperShade(0xd8, 0xdd, 0xe4);
const QColor kBlueDark(0x1d, 0x4f, 0x91);
const QColor kBlue(0x2f, 0x74, 0xd0);
const QColor kBlueLight(0xbf, 0xd7, 0xf5);
const QColor kGreenDark(0x1b, 0x6e, 0x2c);
const QColor kGreen(0x2e, 0x9e, 0x44);
const QColor kRedDark(0x8e, 0x1f, 0x17);
const QColor kRed(0xd2, 0x3f, 0x31);
const QColor kAmberDark(0x8a, 0x5a, 0x00);
const QColor kAmber(0xf2, 0xb0, 0x1e);
const QColor kAmberLight(0xfb, 0xd7, 0x6a);
const QColor kBrownDark(0x5c, 0x35, 0x12);
const QColor kBrown(0xa8, 0x6a, 0x32);
const QColor kGrey(0x8a, 0x93, 0x9e);
const QColor kGreyLight(0xc4, 0xca, 0xd2);

using Draw = void (*)(IconPainter&);

// ---- Files ---------------------------------------------------------------

void drawNew(IconPainter& p) {
    // The sheet's top-right corner is cut from (10.5, 1.5) to (13.5, 4.5), and the next polygon
    // fills that cut as a folded flap.
    p.polygon({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}, kPaper, kInk);
    p.polygon({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}, kPaperShade, kInk);
}

void drawOpen(IconPainter& p) {
    p.polygon({{1.5, 2.5}, {6.5, 2.5}, {7.5, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {1.5, 13.5}}, kAmber,
              kAmberDark);
    // The slanted front flap is drawn after the back, so it covers the back's lower part.
    p.polygon({{4.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}, kAmberLight, kAmberDark);
}

// A floppy disk in the square of side `side` units at (x, y).
void drawDisk(IconPainter& p, double x, double y, double side) {
    // r and b are the right and bottom edges on the half-unit line. For drawSave (1, 1, 14) they
    // give r = b = 14.5 and cut = 2.8, so the corner is cut from (11.7, 1.5) to (14.5, 4.3).
    double r = x + side - 0.5;
    double b = y + side - 0.5;
    double cut = side / 5.0;
    p.polygon({{x + 0.5, y + 0.5}, {r - cut, y + 0.5}, {r, y + 0.5 + cut}, {r, b}, {x + 0.5, b}},
              kBlue, kBlueDark);
    double inset = side / 5.0;
    // A shutter across the top with a dark slot at its right end, then a label that runs from 0.58
    // of the side down to the bottom edge.
    p.fillRect(x + inset + 0.5, y + 1, r - inset - 0.5, y + side * 0.4, kGreyLight);
    p.fillRect(r - inset - side * 0.22, y + 1.5, r - inset - 0.5, y + side * 0.4 - 0.5, kInk);
    p.fillRect(x + inset - 0.5, y + side * 0.58, r - inset + 0.5, b, kPaper);
}

void drawSave(IconPainter& p) {
    drawDisk(p, 1, 1, 14);
}

void drawSaveAll(IconPainter& p) {
    // Two disks of side 11, offset by 5 each way. The lower-left disk is drawn second, so it
    // covers the other where they overlap.
    drawDisk(p, 5, 0, 11);
    drawDisk(p, 0, 5, 11);
}

// ---- Tables and views ----------------------------------------------------

// A small table behind a letter: the History tables of one field.
void drawTableGround(IconPainter& p) {
    // The header row (y 2..4) and first column (x 2..4) are tinted, leaving the data cells for the
    // letter.
    p.box(1.5, 1.5, 14.5, 14.5, kPaper, kGrey);
    p.fillRect(2, 2, 14, 4, kBlueLight);
    p.fillRect(2, 4, 4, 14, kPaperShade);
}

// A letter stroke drawn inside the table's data cells (x 5..14, y 5..14).
void drawLetter(IconPainter& p, const QPainterPath& letter) {
    // The letter is stroked 2 units wide, and a default-constructed QColor is passed as the fill.
    p.path(letter, QColor(), kBlueDark, 2);
}

void drawHistoryMid(IconPainter& p) {
    drawTableGround(p);
    QPainterPath m;
    // Two uprights joined by a V whose point reaches y 10.5, halfway down the cells.
    m.moveTo(6, 14.5);
    m.lineTo(6, 5.5);
    m.lineTo(9.5, 10.5);
    m.lineTo(13, 5.5);
    m.lineTo(13, 14.5);
    drawLetter(p, m);
}

void drawHistoryBid(IconPainter& p) {
    drawTableGround(p);
    QPainterPath b;
    // An upright at x 6.5 with two lobes that meet it at y 9.6. The lower lobe bulges to x 13.3
    // and the upper only to 12.4.
    b.moveTo(6.5, 5.5);
    b.lineTo(6.5, 14);
    b.lineTo(10.5, 14);
    b.cubicTo(14.2, 14, 14.2, 9.6, 10.5, 9.6);
    b.lineTo(6.5, 9.6);
    b.moveTo(6.5, 5.5);
    b.lineTo(10, 5.5);
    b.cubicTo(13.2, 5.5, 13.2, 9.6, 10, 9.6);
    drawLetter(p, b);
}

void drawHistoryOffer(IconPainter& p) {
    drawTableGround(p);
    QPainterPath o;
    // The ellipse spans x 6.25..13.25 and y 5.5..14, so it stays inside the data cells.
    o.addEllipse(QPointF(9.75, 9.75), 3.5, 4.25);
    drawLetter(p, o);
}

void drawHistoryVolume(IconPainter& p) {
    drawTableGround(p);
    QPainterPath v;
    v.moveTo(5.75, 5);
    v.lineTo(9.75, 14.5);
    v.lineTo(13.75, 5);
    drawLetter(p, v);
}

void drawChartAxes(IconPainter& p) {
    p.polyline({{1.5, 1.5}, {1.5, 14.5}, {14.5, 14.5}}, kInk);
}

void drawGraph(IconPainter& p) {
    drawChartAxes(p);
    QPainterPath area;
    // The shaded area follows the same points as the line drawn after it. It closes along y 14,
    // just above the x axis at y 14.5.
    area.moveTo(3, 11);
    area.lineTo(6, 7);
    area.lineTo(8.5, 9.5);
    area.lineTo(12, 4);
    area.lineTo(14.5, 6);
    area.lineTo(14.5, 14);
    area.lineTo(3, 14);
    area.closeSubpath();
    p.path(area, kBlueLight, QColor());
    p.polyline({{3, 11}, {6, 7}, {8.5, 9.5}, {12, 4}, {14.5, 6}}, kBlue, 1.5);
}

void drawFtseOverlay(IconPainter& p) {
    drawChartAxes(p);
    // A rising blue line and a falling red line on the same axes.
    p.polyline({{3, 12}, {6, 8}, {9, 10}, {14.5, 4}}, kBlue, 1.5);
    p.polyline({{3, 5}, {6.5, 6.5}, {9.5, 4}, {14.5, 9.5}}, kRed, 1.5);
}

void drawSnapshot(IconPainter& p) {
    p.polygon({{1.5, 4.5},
               {4.5, 4.5},
               {5.5, 2.5},
               {10.5, 2.5},
               {11.5, 4.5},
               {14.5, 4.5},
               {14.5, 13.5},
               {1.5, 13.5}},
              kGrey, kInk);
    // The lens is a dark ring of radius 3.6 with a light centre of radius 1.8, both centred on (8,
    // 9).
    p.ellipse({8, 9}, 3.6, 3.6, kBlueDark, kInk);
    p.ellipse({8, 9}, 1.8, 1.8, kBlueLight, QColor());
    p.fillRect(12, 6, 14, 7, kAmberLight);
}

void drawPortfolio(IconPainter& p) {
    // The handle outline comes first, and the case body is then drawn over its foot at y 4.5,
    // followed by a seam at y 8.5 and a clasp over the seam.
    p.box(5.5, 1.5, 10.5, 4.5, QColor(), kBrownDark);
    p.box(1.5, 4.5, 14.5, 14.5, kBrown, kBrownDark);
    p.polyline({{2, 8.5}, {14, 8.5}}, kBrownDark);
    p.box(6.5, 7.5, 9.5, 10.5, kAmber, kBrownDark);
}

void drawAlerts(IconPainter& p) {
    QPainterPath bell;
    bell.moveTo(2, 12.5);
    bell.cubicTo(4, 11, 3.5, 8.5, 4, 6.5);
    bell.cubicTo(4.6, 3.5, 6.5, 2.5, 8, 2.5);
    bell.cubicTo(9.5, 2.5, 11.4, 3.5, 12, 6.5);
    bell.cubicTo(12.5, 8.5, 12, 11, 14, 12.5);
    bell.closeSubpath();
    // The clapper is drawn before the bell. The bell ends at y 12.5, so it hides the top of the
    // circle, which spans 11.8..15.4.
    p.ellipse({8, 13.6}, 1.8, 1.8, kAmberDark, QColor());
    p.path(bell, kAmber, kAmberDark);
    p.ellipse({8, 1.6}, 1.1, 1.1, kAmberDark, QColor());
}

void drawPercent(IconPainter& p) {
    p.ellipse({4.5, 4.5}, 2.4, 2.4, QColor(), kBlueDark, 1.5);
    p.ellipse({11.5, 11.5}, 2.4, 2.4, QColor(), kBlueDark, 1.5);
    QPainterPath slash;
    slash.moveTo(13, 2);
    slash.lineTo(3, 14);
    p.path(slash, QColor(), kBlueDark, 1.5);
}

void drawPlusMinus(IconPainter& p) {
    // A plus made of a vertical bar (x 7..9) crossed at y 4.5..6.5, with the minus alone at y
    // 12..14.
    p.fillRect(7, 1, 9, 10, kBlueDark);
    p.fillRect(2.5, 4.5, 13.5, 6.5, kBlueDark);
    p.fillRect(2.5, 12, 13.5, 14, kBlueDark);
}

void drawCalculator(IconPainter& p) {
    p.box(2.5, 0.5, 13.5, 15.5, kGrey, kInk);
    p.fillRect(4, 2, 12, 5.5, QColor(0xd4, 0xef, 0xd0));
    // Keys are 2 units square on a 3-unit pitch, with x at 4, 7, 10 and y at 7, 10, 13. Only the
    // bottom-right key (column 2, row 2) is amber.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            double x = 4 + column * 3;
            double y = 7 + row * 3;
            p.fillRect(x, y, x + 2, y + 2, column == 2 && row == 2 ? kAmberLight : kPaper);
        }
    }
}

// ---- Updates -------------------------------------------------------------

void drawTray(IconPainter& p) {
    p.polyline({{1.5, 10.5}, {1.5, 14.5}, {14.5, 14.5}, {14.5, 10.5}}, kInk);
}

// A downward arrow centred on x, `half` units either side of it.
void drawDownArrow(IconPainter& p, double x, double half, double shaftHalf) {
    // The shaft runs from y 1 to 6, shaftHalf either side of x. The head then widens to `half` and
    // comes to a point at (x, 12), below the tray's top at 10.5. For example, (8, 5, 1.5) gives a
    // shaft 6.5..9.5 and a head 3..13.
    p.polygon({{x - shaftHalf, 1},
               {x + shaftHalf, 1},
               {x + shaftHalf, 6},
               {x + half, 6},
               {x, 12},
               {x - half, 6},
               {x - shaftHalf, 6}},
              kGreen, kGreenDark);
}

void drawRemoteUpdate(IconPainter& p) {
    drawTray(p);
    drawDownArrow(p, 8, 5, 1.5);
}

void drawRemoteUpdateAll(IconPainter& p) {
    drawTray(p);
    // Two narrower arrows with heads at 1.5..7.5 and 8.5..14.5, side by side without overlapping.
    drawDownArrow(p, 4.5, 3, 1);
    drawDownArrow(p, 11.5, 3, 1);
}

void drawClock(IconPainter& p) {
    // The face is centred at (7, 7), up and left of the middle, which leaves the bottom-right
    // corner for the badge the callers add.
    p.ellipse({7, 7}, 6, 6, kPaper, kInk);
    p.polyline({{7.5, 3}, {7.5, 7.5}, {10, 7.5}}, kInk);
}

void drawStartAutoUpdate(IconPainter& p) {
    drawClock(p);
    // A play triangle in the bottom-right corner, over the clock face.
    p.polygon({{9.5, 8.5}, {15.5, 12}, {9.5, 15.5}}, kGreen, kGreenDark);
}

void drawEndAutoUpdate(IconPainter& p) {
    drawClock(p);
    // A stop square from 9.5 to 15.5, over the clock face.
    p.box(9.5, 9.5, 15.5, 15.5, kRed, kRedDark);
}

// ---- Range navigation ----------------------------------------------------

void drawBackOne(IconPainter& p) {
    // A triangle pointing left with its tip at x 5. The forward icons reuse this shape.
    p.polygon({{11, 3}, {11, 13}, {5, 8}}, kBlue, kBlueDark);
}

void drawPreviousSet(IconPainter& p) {
    p.polygon({{8.5, 3}, {8.5, 13}, {2.5, 8}}, kBlue, kBlueDark);
    p.polygon({{14.5, 3}, {14.5, 13}, {8.5, 8}}, kBlue, kBlueDark);
}

void drawOldest(IconPainter& p) {
    // A bar at the left edge, then one triangle pointing toward it.
    p.box(2.5, 3.5, 4.5, 12.5, kBlue, kBlueDark);
    p.polygon({{13, 3}, {13, 13}, {6.5, 8}}, kBlue, kBlueDark);
}

void drawForwardOne(IconPainter& p) {
    // Reuses the back-one shape with the painter set to mirrored, so any change to drawBackOne
    // changes both icons. The same holds for the next two functions.
    p.setMirrored(true);
    drawBackOne(p);
}

void drawNextSet(IconPainter& p) {
    p.setMirrored(true);
    drawPreviousSet(p);
}

void drawLatest(IconPainter& p) {
    p.setMirrored(true);
    drawOldest(p);
}

// Snapshot columns along the foot, darker where `from` <= column <= `to`.
void drawColumns(IconPainter& p, int from, int to) {
    // Column i spans x 2+2i..3+2i and rises heights[i] from y 15. For example, with from 3 and to
    // 5, the columns at x 8, 10 and 12 are blue.
    const double heights[] = {4, 6, 3, 5, 7, 4};
    for (int i = 0; i < 6; ++i) {
        double x = 2 + i * 2;
        p.fillRect(x, 15 - heights[i], x + 1, 15, i >= from && i <= to ? kBlue : kGreyLight);
    }
}

// A square bracket pair around x0..x1, from y0 to y1, with ends `serif`
// units long.
void drawBrackets(IconPainter& p, double x0, double x1, double y0, double y1, double serif = 2) {
    // The left bracket opens to the right and the right bracket opens to the left. Each end stroke
    // is `serif` long.
    p.polyline({{x0 + serif, y0}, {x0, y0}, {x0, y1}, {x0 + serif, y1}}, kBlueDark);
    p.polyline({{x1 - serif, y0}, {x1, y0}, {x1, y1}, {x1 - serif, y1}}, kBlueDark);
}

void drawFullSet(IconPainter& p) {
    drawColumns(p, 0, 5);
    // The brackets span all six columns, all of them blue, with a bar across at y 4.
    drawBrackets(p, 0.5, 14.5, 1.5, 6.5);
    p.polyline({{3, 4}, {12, 4}}, kBlueDark);
}

void drawIntraDaySet(IconPainter& p) {
    drawColumns(p, 3, 5);
    // The brackets span only the last three columns (x 8..13), which are the blue ones, with a
    // small clock at the left.
    drawBrackets(p, 7.5, 14.5, 1.5, 6.5);
    p.ellipse({3.5, 4}, 3, 3, kPaper, kInk);
    p.polyline({{3.5, 2.5}, {3.5, 4.5}, {5, 4.5}}, kInk);
}

void drawSetTen(IconPainter& p) {
    drawBrackets(p, 0.5, 15.5, 1.5, 14.5);
    p.polyline({{3.5, 5}, {5.5, 3.5}, {5.5, 12.5}}, kInk, 1.5);
    p.ellipse({10.25, 8}, 2.5, 4.5, QColor(), kInk, 1.5);
}

// `count` small arrowheads from x, pointing left (`left`) or right.
void drawArrowheads(IconPainter& p, double x, bool left, int count, const QColor& fill,
                    const QColor& stroke) {
    for (int i = 0; i < count; ++i) {
        // Each head is 2.5 wide and starts 2.5 after the previous one, so two heads starting at 0
        // cover 0..5.
        double at = x + i * 2.5;
        if (left) {
            p.polygon({{at + 2.5, 4.5}, {at + 2.5, 11.5}, {at, 8}}, fill, stroke, 0.5);
        } else {
            p.polygon({{at, 4.5}, {at, 11.5}, {at + 2.5, 8}}, fill, stroke, 0.5);
        }
    }
}

void drawSetAndArrowheads(IconPainter& p, bool outward, int count) {
    const QColor fill = outward ? kGreen : kRed;
    const QColor stroke = outward ? kGreenDark : kRedDark;
    drawBrackets(p, 6.5, 9.5, 2.5, 13.5, 1);
    // With the brackets at x 6.5..9.5, one head per side lands at 2.5..5 and 11..13.5, and two per
    // side at 0..5 and 11..16. When outward, the left heads point left and the right heads point
    // right, away from the brackets. Contracting flips both sides.
    double leftStart = count == 1 ? 2.5 : 0;
    double rightStart = count == 1 ? 11 : 11;
    drawArrowheads(p, leftStart, outward, count, fill, stroke);
    drawArrowheads(p, rightStart, !outward, count, fill, stroke);
}

void drawExpandOne(IconPainter& p) {
    drawSetAndArrowheads(p, true, 1);
}

void drawExpandOneSet(IconPainter& p) {
    drawSetAndArrowheads(p, true, 2);
}

void drawContractOne(IconPainter& p) {
    drawSetAndArrowheads(p, false, 1);
}

void drawContractOneSet(IconPainter& p) {
    drawSetAndArrowheads(p, false, 2);
}

struct CommandArt {
    int id;
    Draw draw;
};

// Each id appears once. findArt takes the first match, so a repeated id would never reach its
// later entry.
const CommandArt kArt[] = {
    {kCommandNew, drawNew},
    {kCommandOpen, drawOpen},
    {kCommandSave, drawSave},
    {kCommandSaveAll, drawSaveAll},
    {kCommandHistoryMid, drawHistoryMid},
    {kCommandHistoryBid, drawHistoryBid},
    {kCommandHistoryOffer, drawHistoryOffer},
    {kCommandHistoryVolume, drawHistoryVolume},
    {kCommandGraph, drawGraph},
    {kCommandSnapshot, drawSnapshot},
    {kCommandPortfolio, drawPortfolio},
    {kCommandAlerts, drawAlerts},
    {kCommandTogglePercent, drawPercent},
    {kCommandToggleHistoryDiffs, drawPlusMinus},
    {kCommandProfitCalculator, drawCalculator},
    {kCommandRemoteUpdate, drawRemoteUpdate},
    {kCommandRemoteUpdateAll, drawRemoteUpdateAll},
    {kCommandStartAutoUpdate, drawStartAutoUpdate},
    {kCommandEndAutoUpdate, drawEndAutoUpdate},
    {kCommandRangeOldest, drawOldest},
    {kCommandRangePreviousSet, drawPreviousSet},
    {kCommandRangeBackOne, drawBackOne},
    {kCommandRangeForwardOne, drawForwardOne},
    {kCommandRangeNextSet, drawNextSet},
    {kCommandRangeLatest, drawLatest},
    {kCommandRangeFullSet, drawFullSet},
    {kCommandRangeIntraDaySet, drawIntraDaySet},
    {kCommandRangeExpandOneSet, drawExpandOneSet},
    {kCommandRangeExpandOne, drawExpandOne},
    {kCommandRangeContractOne, drawContractOne},
    {kCommandRangeContractOneSet, drawContractOneSet},
    {kCommandRangeSet10, drawSetTen},
    {kCommandToggleFtseOverlay, drawFtseOverlay},
};

const CommandArt* findArt(int id) {
    // A linear scan over kArt that returns nullptr for an id with no picture.
    for (const CommandArt& art : kArt) {
        if (art.id == id) {
            return &art;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<int>& drawnCommandIds() {
    // Built once on the first call, in kArt's order. A function-local static is initialised only
    // once, even when several threads call at the same time.
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const CommandArt& art : kArt) {
            all.push_back(art.id);
        }
        return all;
    }();
    return ids;
}

bool paintCommandIcon(QPainter& painter, int id, int size) {
    const CommandArt* art = findArt(id);
    // For an id with no art, the painter is left untouched and false is returned.
    if (art == nullptr) {
        return false;
    }
    IconPainter iconPainter(painter, size);
    art->draw(iconPainter);
    return true;
}

QIcon drawnCommandIcon(int id) {
    // An id without art gets an empty QIcon, not a set of blank pixmaps.
    if (findArt(id) == nullptr) {
        return {};
    }
    QIcon icon;
    // Each size gets its own pixmap, painted from the vector art rather than scaled from another
    // size.
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        // A new QPixmap's contents are undefined, and the pictures leave much of the square
        // unpainted, so the pixmap is cleared to transparent first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintCommandIcon(painter, id, size);
        // Painting is ended before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace quotarium
