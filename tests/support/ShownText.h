#pragma once
// Header only: what a line edit shows of its text, as the user sees it.
#include <QLineEdit>
#include <QPoint>
#include <QString>

// The index of the first character the box shows at its left, once it has
// painted: 0 when it reads from its start.
inline int firstShownCharacter(QLineEdit *box) {
    box->grab();   // paints, and so scrolls the text as the screen would show it
    const QRect inside = box->contentsRect();
    return box->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y()));
}

// A text that the box cannot show whole: as long as the box takes, or as
// wide as eight boxes where it takes any length.
inline QString longerThanItsBox(const QLineEdit *box, const QString &start = QStringLiteral("Start")) {
    QString text = start;
    const int room = box->maxLength() < 32767 ? box->maxLength() : 8 * box->width() / 4;
    for (int i = 0; text.size() < room; ++i)
        text += QLatin1Char(' ') + QString::number(i % 10).repeated(3);
    return text.left(room);
}
