#pragma once
// Header only: a window with a body marked to give way on a small screen.
#include "platform/ui/WindowSize.h"
#include <QBoxLayout>
#include <QDialog>
#include <QWidget>

// Lays a body ("Frame1") into the window, directly in its layout or, where
// nested, in a layout within it, where it cannot give way; and marks it.
inline void layBody(QDialog &window, bool nested) {
    auto *layout = new QVBoxLayout(&window);
    auto *body = new QWidget(&window);
    body->setObjectName(QStringLiteral("Frame1"));
    new QVBoxLayout(body);
    if (nested) {
        auto *inner = new QHBoxLayout;
        inner->addWidget(body);
        layout->addLayout(inner);
    } else {
        layout->addWidget(body);
    }
    zv::ui::setBody(body);
}
