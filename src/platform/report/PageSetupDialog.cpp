/*
 * A modal dialog that edits the paper size and orientation of a page layout. The constructor fills
 * the paper list from a fixed set of sizes, adds the layout's own size when it is not in that set,
 * checks the radio button for the layout's orientation, and wires OK and Cancel to accept and
 * reject. pageLayout() copies the layout the dialog was given and sets the chosen orientation and
 * paper on it, so the caller reads it after the dialog is accepted.
 */
#include "PageSetupDialog.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zv::report {

PageSetupDialog::PageSetupDialog(const QPageLayout &layout, QWidget *parent) : QDialog(parent), m_layout(layout) {
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    setModal(true);

    cboPaper = new QComboBox(this);
    cboPaper->setObjectName(QStringLiteral("cboPaper"));
    const QPageSize::PageSizeId sizes[] = {QPageSize::A4,     QPageSize::A3,    QPageSize::A5,
                                           QPageSize::Letter, QPageSize::Legal, QPageSize::B5};
    // Each entry carries its PageSizeId as an int, which pageLayout() turns back into a QPageSize.
    for (QPageSize::PageSizeId id : sizes)
        cboPaper->addItem(QPageSize::name(id), int(id));
    // As wide as the names of these papers: no list box follows its entries
    // (zv::ui::keepDesignedWidth), a report's own paper's among them.
    cboPaper->setMinimumWidth(cboPaper->minimumSizeHint().width());
    // A paper of the report that is not among these is offered as well.
    int current = cboPaper->findData(int(layout.pageSize().id()));
    // findData gives -1 when the report's paper, a custom size for example, is not in the list. It
    // is appended with the data -1, which no PageSizeId uses, so pageLayout() knows to keep the
    // layout's own size.
    if (current < 0) {
        cboPaper->addItem(layout.pageSize().name(), -1);
        current = cboPaper->count() - 1;
    }
    cboPaper->setCurrentIndex(current);

    auto *orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    optPortrait = new QRadioButton(QStringLiteral("Portrait"), orientation);
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optLandscape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    optLandscape->setObjectName(QStringLiteral("optLandscape"));
    (layout.orientation() == QPageLayout::Landscape ? optLandscape : optPortrait)->setChecked(true);
    auto *row = new QHBoxLayout(orientation);
    row->addWidget(optPortrait);
    row->addWidget(optLandscape);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Paper size:"), cboPaper);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(orientation);
    main->addWidget(buttons);
}

QPageLayout PageSetupDialog::pageLayout() const {
    QPageLayout out = m_layout;
    out.setOrientation(optLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int id = cboPaper->currentData().toInt();
    // An id of -1 is the appended entry: m_layout.pageSize() brings back the report's own size,
    // custom dimensions included.
    out.setPageSize(id < 0 ? m_layout.pageSize() : QPageSize(QPageSize::PageSizeId(id)));
    return out;
}

} // namespace zv::report
