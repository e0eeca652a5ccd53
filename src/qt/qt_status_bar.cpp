#include "qt/qt_status_bar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include "qt/qt_text.h"

namespace quotarium {

namespace {

constexpr const char* kPaneSizingTexts[QtStatusBar::kIndicatorPanes] = {
    "portfolio", "Current", "% ", "Values ", "000/000/000"};
constexpr const char* kLockTexts[] = {"CAP", "NUM", "SCRL"};

// X11's modifier bits for the caps and num locks.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10;

QLabel* addPane(QStatusBar& bar, const QString& sizingText) {
    auto* label = new QLabel(&bar);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->ensurePolished();
    // What the frame and margins take, measured on the label as it is styled.
    const int frame = label->width() - label->contentsRect().width() + 2 * label->margin();
    label->setFixedWidth(QFontMetrics(bar.font()).horizontalAdvance(sizingText) + frame);
    bar.addPermanentWidget(label);
    return label;
}

}  // namespace

QtStatusBar::QtStatusBar(QStatusBar& bar) : m_bar(&bar) {
    auto* message = new QLabel(&bar);
    message->setFrameShape(QFrame::Panel);
    message->setFrameShadow(QFrame::Sunken);
    message->setMinimumWidth(1);
    bar.addWidget(message, 1);
    m_panes[0] = message;
    for (int i = 0; i < kIndicatorPanes; ++i) {
        m_panes[static_cast<std::size_t>(i + 1)] =
            addPane(bar, QString::fromLatin1(kPaneSizingTexts[i]));
    }
    for (std::size_t i = 0; i < m_locks.size(); ++i) {
        m_locks[i] = addPane(bar, QString::fromLatin1(kLockTexts[i]));
        m_locks[i]->setText(QString::fromLatin1(kLockTexts[i]));
        m_locks[i]->setEnabled(false);
    }
}

void QtStatusBar::setStatusMessage(const std::string& text) {
    if (m_bar) {
        m_panes[0]->setText(toQString(text));
    }
}

void QtStatusBar::setPaneText(int pane, const std::string& text) {
    if (m_bar && pane >= 1 && pane <= kIndicatorPanes) {
        m_panes[static_cast<std::size_t>(pane)]->setText(toQString(text));
    }
}

void QtStatusBar::setLockState(Lock lock, bool on) {
    const auto index = static_cast<std::size_t>(lock);
    m_lockOn[index] = on;
    if (m_bar) {
        m_locks[index]->setEnabled(on);
    }
}

bool QtStatusBar::lockState(Lock lock) const {
    return m_lockOn[static_cast<std::size_t>(lock)];
}

void QtStatusBar::noteKeyEvent(const QKeyEvent& event) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const quint32 modifiers = event.nativeModifiers();
    bool caps = (modifiers & kX11LockMask) != 0;
    bool num = (modifiers & kX11NumLockMask) != 0;
    // The event reports the state before a lock key's own press takes effect.
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_CapsLock) {
        caps = !caps;
    }
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_NumLock) {
        num = !num;
    }
    setLockState(Lock::Caps, caps);
    setLockState(Lock::Num, num);
}

QLabel* QtStatusBar::pane(int index) const {
    if (!m_bar || index < 0 || index > kIndicatorPanes) {
        return nullptr;
    }
    return m_panes[static_cast<std::size_t>(index)];
}

QLabel* QtStatusBar::lockIndicator(Lock lock) const {
    return m_bar ? m_locks[static_cast<std::size_t>(lock)] : nullptr;
}

}  // namespace quotarium
