/*
 * Lets the user pick up to three grid columns and one direction, then re-sorts the grid's
 * recordset by them. ShowForm fills the three lists from the grid's usable columns and runs the
 * dialog modally. cmdOK_Click builds the order text with sortText, hands it to the recordset and
 * refreshes the grid. The recordset and grid are held only while the dialog is open. Enter moves
 * focus through the lists and presses OK from the order buttons.
 */
#include "frmNewSort.h"
#include "platform/ui/WindowSize.h"
#include "WindowBox.h"
#include "platform/ui/ErrorBox.h"
#include "RecordsetGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zv::query {

namespace {
// Not editable, so a choice can only be one of the captions ShowForm adds.
QComboBox *makeList(const char *name, QWidget *parent) {
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    return c;
}
// The dialog's box for a failure: its description.
const WindowBox windowBox{zv::db::ErrorLayout::Description, zv::ui::vbOKOnly + zv::ui::vbCritical,
                         QStringLiteral("Error")};

QGroupBox *frame(const QString &title, QWidget *content, QWidget *parent) {
    auto *g = new QGroupBox(title, parent);
    auto *l = new QVBoxLayout(g);
    l->addWidget(content);
    return g;
}
} // namespace

frmNewSort::frmNewSort(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewSort"));
    setWindowTitle(QStringLiteral("Sort"));
    setModal(true);

    cmbSort1 = makeList("cmbSort1", this);
    cmbSort2 = makeList("cmbSort2", this);
    cmbSort3 = makeList("cmbSort3", this);
    optAsc = new QRadioButton(QStringLiteral("Ascending"), this);
    optAsc->setObjectName(QStringLiteral("optAsc"));
    optDesc = new QRadioButton(QStringLiteral("Descending"), this);
    optDesc->setObjectName(QStringLiteral("optDesc"));
    optAsc->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // With auto-default off, a focused push button never becomes the dialog's default, so Enter in
    // the lists and order buttons is left to eventFilter.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *order = new QGroupBox(QStringLiteral("Order :"), this);
    auto *orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(optAsc);
    orderLayout->addWidget(optDesc);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame(QStringLiteral("Sort By :"), cmbSort1, this));
    layout->addWidget(frame(QStringLiteral("Then By :"), cmbSort2, this));
    layout->addWidget(frame(QStringLiteral("Then By :"), cmbSort3, this));
    layout->addWidget(order);
    layout->addLayout(buttons);

    setTabOrder(cmbSort1, cmbSort2);
    setTabOrder(cmbSort2, cmbSort3);
    setTabOrder(cmbSort3, optAsc);
    setTabOrder(optAsc, optDesc);
    setTabOrder(optDesc, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Enter in these five widgets is handled by eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(cmbSort1), static_cast<QWidget *>(cmbSort2),
                       static_cast<QWidget *>(cmbSort3), static_cast<QWidget *>(optAsc),
                       static_cast<QWidget *>(optDesc)})
        w->installEventFilter(this);

    // The press runs inside windowBox, so a failure thrown during cmdOK_Click appears in the
    // dialog's error box.
    connect(cmdOK, &QPushButton::clicked, this, windowBox.pressed([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The design size and position are given in twips and converted to pixels.
    const int w = zv::ui::twipsToPixels(3960), h = zv::ui::twipsToPixels(4470);
    move(zv::ui::twipsToPixels(4100), zv::ui::twipsToPixels(3100));
    zv::ui::sizeToDesign(this, {w, h}, true);
}

void frmNewSort::ShowForm(std::shared_ptr<zv::db::Recordset> rs, RecordsetGrid *grid) {
    // Fields and lists are emptied first, so a reused dialog never keeps the columns of an earlier
    // grid.
    m_fields.clear();
    for (QComboBox *c : {cmbSort1, cmbSort2, cmbSort3})
        c->clear();
    m_grid = grid;
    if (grid) {
        for (int i = 0; i < grid->columnCount(); ++i) {
            const QString caption = grid->columnCaption(i).trimmed();
            // A column is offered only when it is visible, has text in the current row and has a
            // non-blank caption. A skipped column leaves no gap, so list index k always names
            // m_fields[k].
            if (grid->isColumnHidden(i) || grid->currentText(i).isEmpty() || caption.isEmpty())
                continue;
            m_fields << grid->columnDataField(i);
            for (QComboBox *c : {cmbSort1, cmbSort2, cmbSort3})
                c->addItem(caption);
        }
    }
    // No list starts with a choice, so the user must pick at least one.
    for (QComboBox *c : {cmbSort1, cmbSort2, cmbSort3})
        c->setCurrentIndex(-1);
    m_rs = std::move(rs);
    exec();
    // Released once the dialog closes, so the dialog keeps neither the recordset nor the grid
    // alive.
    m_rs.reset();
    m_grid = nullptr;
}

QString frmNewSort::sortText() const {
    // One direction applies to every chosen key.
    const QString order = optAsc->isChecked() ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QString text;
    for (const QComboBox *c : {cmbSort1, cmbSort2, cmbSort3}) {
        const int k = c->currentIndex();
        // An unset list (index -1) is skipped, so any of the three may stay empty. E.g. list 1 on
        // field Emp_Name, list 3 on Emp_Code and Descending give "[Emp_Name] DESC,[Emp_Code]
        // DESC".
        if (k < 0 || k >= m_fields.size())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QLatin1Char('[') + m_fields.at(k) + QLatin1Char(']') + order;
    }
    return text;
}

void frmNewSort::cmdOK_Click() {
    const QString text = sortText();
    // Empty text means no list has a choice.
    if (text.isEmpty()) {
        zv::ui::MsgBox(QStringLiteral("Sorting field has to be selected"), zv::ui::vbOKOnly + zv::ui::vbInformation,
                       QStringLiteral("Information"));
        cmbSort1->setFocus();
        return;
    }
    if (m_rs) {
        // An order the recordset refuses ends the press before the dialog
        // closes: told, and the user chooses again.
        m_rs->sort(text);
        if (m_grid)
            m_grid->refresh();
    }
    accept();
}

bool frmNewSort::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // Enter on an order button confirms as OK does, with any failure shown in the error
            // box. On a list it moves focus to the next control.
            if (watched == optAsc || watched == optDesc)
                zv::ui::runAction([this] { cmdOK_Click(); }, windowBox);
            else
                zv::ui::sendTab(static_cast<QWidget *>(watched));
            // The key is consumed in both cases, so it reaches neither the widget nor the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zv::query
