#pragma once
#include "platform/db/ErrorText.h"
#include "platform/ui/ErrorBox.h"
#include <QString>
#include <utility>

namespace zv::query {

// How a query window tells a failure: in its own box, the failure's text laid
// out as the window lays it out (a held file is the in-use box). It reads
// nothing and throws nothing; it is the window's teller as it stands.
struct WindowBox {
    zv::db::ErrorLayout layout;
    int buttons;
    QString title;

    void operator()(const std::exception &e, const QString &where = QString()) const {
        zv::ui::ErrorBox(e, layout, buttons, title, where);
    }
    // Each press in the window is one action, told in the window's box.
    template <class F>
    auto pressed(F step) const {
        return zv::ui::asAction(std::move(step), zv::ui::Teller(*this));
    }
};

} // namespace zv::query
