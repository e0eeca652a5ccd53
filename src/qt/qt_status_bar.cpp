/*
 * Fills a QStatusBar with a stretching message pane, five fixed-width indicator panes and three
 * lock indicators, all QLabels owned by the bar, and keeps them in m_panes and m_locks by pane
 * number. Each setter changes a label's text or enabled state and renames the label for assistive
 * technology in the same step. Every touch of a label is guarded by m_bar, a QPointer that turns
 * null once the bar is destroyed, and every label with it. Lock states live in m_lockOn apart from
 * the labels, and noteKeyEvent derives caps and num lock from X11 key events.
 */
#include "qt/qt_status_bar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include "display/status_panes.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

// Pane i+1 is made just wide enough for entry i in the bar's font, so the widest value it is meant
// to hold fits.
constexpr const char* kPaneSizingTexts[QtStatusBar::kIndicatorPanes] = {
    "portfolio", "Current", "% ", "Values ", "000/000/000"};
// Each lock text both sizes its indicator and is the text the indicator always shows.
constexpr const char* kLockTexts[] = {"CAP", "NUM", "SCRL"};

// The status pane of lock indicator `index` (caps, num, scroll).
int lockPane(std::size_t index) {
    // Lock pane numbers run on from kCapsLockPane in the order of the Lock enum, so index 2
    // (scroll) is pane kCapsLockPane + 2.
    return kCapsLockPane + static_cast<int>(index);
}

// X11's modifier bits for the caps and num locks.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10;

QLabel* addPane(QStatusBar& bar, const QString& sizingText) {
    auto* label = new QLabel(&bar);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    // Polishing applies the style now, so the frame measured below is the one the label will be
    // drawn with.
    label->ensurePolished();
    // What the frame and margins take, measured on the label as it is styled.
    const int frame = label->width() - label->contentsRect().width() + 2 * label->margin();
    // A fixed width keeps the panes from shifting as their texts change; a longer text does not
    // widen its pane.
    label->setFixedWidth(QFontMetrics(bar.font()).horizontalAdvance(sizingText) + frame);
    // Permanent widgets sit to the right of the message pane in the order they are added, and
    // QStatusBar::showMessage does not hide them.
    bar.addPermanentWidget(label);
    return label;
}

// Assistive technology reads a pane's name, which says what the pane is for
// and what it shows now.
void nameTextPane(QLabel& label, int pane, const std::string& text) {
    label.setAccessibleName(toQString(spokenStatusPane(pane, text)));
}

void nameLockIndicator(QLabel& label, int pane, bool on) {
    label.setAccessibleName(toQString(spokenLockIndicator(pane, on)));
}

void setPaneToolTip(QLabel& label, int pane) {
    label.setToolTip(toQString(statusPaneMeaning(pane).toolTip));
}

}  // namespace

QtStatusBar::QtStatusBar(QStatusBar& bar) : m_bar(&bar) {
    auto* message = new QLabel(&bar);
    message->setFrameShape(QFrame::Panel);
    message->setFrameShadow(QFrame::Sunken);
    // A minimum width of 1 lets a long message be cut off instead of making the bar wider than its
    // window.
    message->setMinimumWidth(1);
    // Stretch 1 gives the message pane all the width the fixed panes leave.
    bar.addWidget(message, 1);
    m_panes[0] = message;
    setPaneToolTip(*message, kMessagePane);
    nameTextPane(*message, kMessagePane, "");
    for (int i = 0; i < kIndicatorPanes; ++i) {
        QLabel* pane = addPane(bar, QString::fromLatin1(kPaneSizingTexts[i]));
        // Indicator i goes to slot i+1 and has pane number i+1, so setPaneText and pane() index
        // m_panes by pane number directly.
        m_panes[static_cast<std::size_t>(i + 1)] = pane;
        setPaneToolTip(*pane, i + 1);
        nameTextPane(*pane, i + 1, "");
    }
    for (std::size_t i = 0; i < m_locks.size(); ++i) {
        m_locks[i] = addPane(bar, QString::fromLatin1(kLockTexts[i]));
        m_locks[i]->setText(QString::fromLatin1(kLockTexts[i]));
        // Disabled, and so greyed, until a state is known to be on.
        m_locks[i]->setEnabled(false);
        setPaneToolTip(*m_locks[i], lockPane(i));
        nameLockIndicator(*m_locks[i], lockPane(i), false);
    }
}

void QtStatusBar::setStatusMessage(const std::string& text) {
    // The labels are children of the bar and die with it; the QPointer is null by then, so the
    // text is dropped instead.
    if (m_bar) {
        m_panes[0]->setText(toQString(text));
        nameTextPane(*m_panes[0], kMessagePane, text);
    }
}

void QtStatusBar::setPaneText(int pane, const std::string& text) {
    // Pane 0 belongs to setStatusMessage; a pane of 6 or -1, for example, does nothing.
    if (m_bar && pane >= 1 && pane <= kIndicatorPanes) {
        QLabel* label = m_panes[static_cast<std::size_t>(pane)];
        label->setText(toQString(text));
        nameTextPane(*label, pane, text);
    }
}

void QtStatusBar::setLockState(Lock lock, bool on) {
    const auto index = static_cast<std::size_t>(lock);
    // Stored before the bar check, so lockState still answers after the bar is gone.
    m_lockOn[index] = on;
    if (m_bar) {
        m_locks[index]->setEnabled(on);
        nameLockIndicator(*m_locks[index], lockPane(index), on);
    }
}

bool QtStatusBar::lockState(Lock lock) const {
    return m_lockOn[static_cast<std::size_t>(lock)];
}

void QtStatusBar::noteKeyEvent(const QKeyEvent& event) {
    // Only the xcb platform gives native modifiers in X11's bits; elsewhere the lock states stay
    // as they were.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const quint32 modifiers = event.nativeModifiers();
    bool caps = (modifiers & kX11LockMask) != 0;
    bool num = (modifiers & kX11NumLockMask) != 0;
    // The event reports the state before a lock key's own press takes effect.
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_CapsLock) {
        // So a press of Caps Lock while it is off, reported without 0x02, turns the indicator on.
        caps = !caps;
    }
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_NumLock) {
        num = !num;
    }
    // Both are set on every X11 key event, press or release; scroll lock is never touched here.
    setLockState(Lock::Caps, caps);
    setLockState(Lock::Num, num);
}

QLabel* QtStatusBar::pane(int index) const {
    // Null for a negative index, for one past 5, or once the bar is destroyed.
    if (!m_bar || index < 0 || index > kIndicatorPanes) {
        return nullptr;
    }
    return m_panes[static_cast<std::size_t>(index)];
}

QLabel* QtStatusBar::lockIndicator(Lock lock) const {
    // Null once the bar is destroyed, while the stored state stays readable through lockState.
    return m_bar ? m_locks[static_cast<std::size_t>(lock)] : nullptr;
}

}  // namespace quotarium
