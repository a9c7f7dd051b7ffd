#pragma once
// Header only: the test executables that include it link Qt Widgets.
#include <QApplication>
#include <QFont>

// The application's font for a while: windows made meanwhile take it.
class FontFor {
public:
    explicit FontFor(const QFont &font) : m_was(QApplication::font()) { QApplication::setFont(font); }
    ~FontFor() { QApplication::setFont(m_was); }
    FontFor(const FontFor &) = delete;
    FontFor &operator=(const FontFor &) = delete;

    // The largest font the tests show windows at: half as large again as the platform's.
    static QFont largest() {
        QFont larger = QApplication::font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        return larger;
    }

private:
    QFont m_was;
};
