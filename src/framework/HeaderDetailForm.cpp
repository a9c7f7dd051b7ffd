/*
 * Builds the header/detail form base on DataForm. Toolbar clicks are routed to the form's steps,
 * or to its ok and cancel, inside tellingFailures. The detail mode feeds editStateChanged and so
 * decides the toolbar set. Static helpers bind line recordsets to a grid and place its current
 * row, and writeTogether runs a group of writes in one transaction, turning a Refused or any other
 * failure into a shown status and a false result.
 */
#include "HeaderDetailForm.h"
#include "platform/ui/BoxGuards.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include <QLabel>
#include <QLineEdit>

using namespace zv::ui;

namespace zv::fw {

HeaderDetailForm::HeaderDetailForm(const QString &caption, QWidget *parent, FormServices services)
    : DataForm(caption, parent, std::move(services)) {}

HeaderDetailForm::~HeaderDetailForm() = default;

QString HeaderDetailForm::statusText() const { return tlbFooter.Status(); }

void HeaderDetailForm::tlbHeader_HeaderClick(const QString &Key) {
    tellingFailures([&] { runHeaderKey(Key); });
}

void HeaderDetailForm::tlbFooter_FooterClick(const QString &Key) {
    // Any footer key other than Ok and Cancel is ignored.
    tellingFailures([&] {
        if (Key == QLatin1String("Ok"))
            ok();
        else if (Key == QLatin1String("Cancel"))
            cancel();
    });
}

void HeaderDetailForm::exitForm() {
    setMode(Mode::None);
    unload();
}

// Without bars, editStateChanged lets barsOfMode pick the set; the two-argument overload forces
// the given one.
void HeaderDetailForm::setDetailMode(DetailMode mode) {
    m_detailMode = mode;
    editStateChanged();
}

void HeaderDetailForm::setDetailMode(DetailMode mode, Bars bars) {
    m_detailMode = mode;
    editStateChanged(bars);
}

// Adding, modifying or viewing a line gives Lines; DetailDelete and None fall back to the choice
// DataForm makes from the header mode.
HeaderDetailForm::Bars HeaderDetailForm::barsOfMode() const {
    if (m_detailMode == DetailMode::DetailAdd || m_detailMode == DetailMode::DetailModify ||
        m_detailMode == DetailMode::View)
        return Bars::Lines;
    return DataForm::barsOfMode();
}

void HeaderDetailForm::applyBars(Bars bars) {
    // applyCommonBars handles the sets shared with other forms and answers true when it did; only
    // the rest reach the utility object's calls here.
    if (applyCommonBars(utility, tlbHeader, bars))
        return;
    if (bars == Bars::Lock)
        utility.ToolBarsForLock(&tlbHeader, &tlbFooter);
    else
        utility.ToolBarsForDetailsAdd(&tlbHeader, &tlbFooter);
}

HeaderDetailForm::DamageBox HeaderDetailForm::unsupportedBox() {
    return {kUnsupported, QStringLiteral("Information"), false};
}

void HeaderDetailForm::guardBox(QLineEdit *box, int mode, const QString &chars) {
    filterKeys(box, mode, chars);
    zv::ui::refusePaste(box);
    zv::ui::selectAllOnFocus(box);
}

bool HeaderDetailForm::showLines(LineView *grid, std::shared_ptr<zv::db::Recordset> rs, int keep,
                                 bool lastWhenShort) {
    // With 5 rows, keep 3 gives row 3; keep 7 gives the last row with lastWhenShort, else the
    // first; keep 0 gives the first. A null or empty recordset is bound without moving.
    if (rs && !rs->isEmpty()) {
        if (keep > 0 && keep <= rs->recordCount())
            rs->setAbsolutePosition(keep);
        else if (keep > 0 && lastWhenShort)
            rs->moveLast();
        else
            rs->moveFirst();
    }
    grid->bindLines(std::move(rs));
    return hasCurrentRow(grid);
}

void HeaderDetailForm::clearLines(LineView *grid) { grid->bindLines(nullptr); }

bool HeaderDetailForm::hasCurrentRow(const LineView *grid) {
    const auto rs = grid->boundLines();
    // A recordset at bof or eof has no current row, just as a missing recordset has none.
    return rs && !rs->bof() && !rs->eof();
}

int HeaderDetailForm::currentPosition(const LineView *grid) {
    const auto rs = grid->boundLines();
    return rs ? rs->absolutePosition() : 0;
}

void HeaderDetailForm::setHeightTwips(QWidget *widget, int twips) { widget->setFixedHeight(twipsToPixels(twips)); }

bool HeaderDetailForm::writeTogether(const std::function<void(zv::db::Connection &)> &steps,
                                     const QString &failureCode) {
    try {
        auto &c = db();
        zv::db::Transaction t(c);
        steps(c);
        t.commit();
        return true;
    } catch (const Refused &r) {
        status(r.code, r.prefix);
        return false;
    } catch (const std::exception &e) {
        saveFailed(e, failureCode);
        return false;
    }
}

} // namespace zv::fw
