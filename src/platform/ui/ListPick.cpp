#include "ListPick.h"
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QTabWidget>

namespace zv::ui {

namespace {

// Notes what the list shows when the user starts to change it: a key, a
// press of a mouse button (which also opens a drop-down's list) or the wheel
// over the list or one of its parts.
template <class List>
class ShownBefore : public QObject {
public:
    explicit ShownBefore(List *list) : QObject(list), m_list(list), m_index(list->currentIndex()) {
        watch(list);
    }
    void putBack() {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentIndex(m_index);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            m_index = m_list->currentIndex();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watch(QWidget *w) {
        w->installEventFilter(this);
        for (QObject *child : w->children())
            if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
                watch(static_cast<QWidget *>(child));
    }
    List *m_list;
    int m_index;
};

template <class List, class Signal>
void connectPick(List *list, Signal changed, QObject *context, std::function<void()> step, Teller tell) {
    auto *before = new ShownBefore<List>(list);
    QObject::connect(list, changed, context, [before, step = std::move(step), tell = std::move(tell)] {
        // A change the program made inside an action is that action's to undo.
        const bool picked = !actionRunning();
        if (!runSlot(step, tell) && picked)
            before->putBack();
    });
}

} // namespace

void onPick(QComboBox *list, QObject *context, std::function<void()> step, Teller tell) {
    connectPick(list, &QComboBox::currentIndexChanged, context, std::move(step), std::move(tell));
}

void onPick(QTabWidget *tabs, QObject *context, std::function<void()> step, Teller tell) {
    connectPick(tabs, &QTabWidget::currentChanged, context, std::move(step), std::move(tell));
}

} // namespace zv::ui
