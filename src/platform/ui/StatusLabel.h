#pragma once
#include <QLabel>

namespace zv::ui {

// A form's status line. A message longer than the line wraps onto further
// lines, and the line asks for the height of all of them at the width it
// has: no word of a message is hidden while the screen has room for them.
// The width is the window's to give: a message never widens the window.
//
// A message shown with setStatus on a window that is on the screen makes the
// window taller by what the line needs beyond what it has, so that the rest
// of the window keeps the room it had: nothing is squeezed to make room for
// the message. The line then keeps that room for the messages that follow,
// so that the window does not jump at each message. The window grows no
// further than its screen allows (growWithinScreen); where that is not
// enough, the window's body gives way by the rest (bodyGivesWay) and
// scrolls. Only a message that needs more than both could give shows its
// first lines.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget *parent = nullptr);

    // Shows the message, making the window taller when the line needs it.
    void setStatus(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // All the lines of the message at width w, and at least one line; no
    // more than the screen left room for (setStatus).
    int heightForWidth(int w) const override;

    // The height the line asks for at its width, margins included.
    int neededHeight() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The height the line keeps for the messages to come (setStatus).
    int m_kept = 0;
    // The most the line may ask for: what the window could grow by for the
    // message shown, where its screen stopped it short.
    int m_most = QWIDGETSIZE_MAX;
    int m_sizedWidth = -1;
};

} // namespace zv::ui
