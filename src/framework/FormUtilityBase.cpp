/*
 * Provides the helpers shared by the form utility objects: reading a control's text, showing coded
 * Err_Msg statuses on a footer, field and duplicate checks, key look-ups, existence checks and row
 * deletion, all on the main connection. Table and column names pass through ident before they are
 * joined into SQL, while values always go as bound parameters. A failed check calls DisplayStatus,
 * which reads the message row, sets the footer's picture from Err_Type and then its text, and
 * finally tells the status observer when one is set. DeleteRecord locks the matched rows, deletes
 * them in a transaction and turns lock, link and missing-row failures into result strings.
 */
#include "FormUtilityBase.h"
#include "FormBase.h"
#include "FrameworkErrors.h"
#include "clsFooterToolBar.h"
#include "core/modCommon.h"
#include "platform/db/Connection.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWidget>
#include <memory>
#include <vector>

using zv::db::DbError;
namespace err = zv::db::err;

namespace {
// A function-local static, built on first use; setStatusObserver writes it and DisplayStatus reads
// it.
zv::fw::StatusObserver &statusObserver() {
    static zv::fw::StatusObserver observer;
    return observer;
}
} // namespace

void zv::fw::setStatusObserver(StatusObserver observer) { statusObserver() = std::move(observer); }

zv::db::Connection &FormUtilityBase::conn() { return modCommon::MainConnection(); }

// Accepts a letter or '_' followed by letters, digits or '_': "Err_Msg" passes, while "Err Msg" or
// "1abc" throws SyntaxError. It returns the same reference, so callers can use it inline while
// concatenating.
const QString &FormUtilityBase::ident(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(err::SyntaxError, QStringLiteral("Not a table or column name: '%1'").arg(name),
                      QStringLiteral("zv.framework"));
    return name;
}

// A footer with an empty status keeps its current picture, because only a non-empty status is
// cleared.
void FormUtilityBase::clearStatus(clsFooterToolBar *footer) {
    if (!footer)
        zv::fw::raiseObjectNotSet("footer");
    if (!footer->Status().isEmpty()) {
        footer->setSelectPicture(clsFooterToolBar::NoPicture);
        footer->setStatus(QString());
    }
}

void FormUtilityBase::DisplayStatus(const QString &Code, clsFooterToolBar *footer, const QString &Prefix,
                                    const QString &Suffix) {
    // The look-up runs before the footer check, so an unknown code returns quietly even when
    // footer is null.
    auto rs = conn().query(QStringLiteral("SELECT Err_Code, Err_Msg, Err_Type FROM Err_Msg WHERE Err_Code = ?"),
                           {Code});
    if (rs.isEmpty())
        return;
    if (!footer)
        zv::fw::raiseObjectNotSet("footer");
    rs.moveFirst();
    static const QString types = QStringLiteral("SWIEF");   // index = picture kind
    const QString type = rs.text(QStringLiteral("Err_Type")).trimmed();
    // Err_Type must be a single character; its index in "SWIEF" is the picture kind, e.g. "W"
    // gives 1 and "F" gives 4, while a blank or longer type gives -1 and leaves the picture.
    const int kind = type.size() == 1 ? types.indexOf(type.at(0)) : -1;
    if (kind >= 0)
        footer->setSelectPicture(kind);
    // No yielding to pending events here: a queued click must not run
    // between the picture and the text.
    footer->setStatusVisible(true);
    // Prefix and Suffix are always joined with spaces, so with prefix "Pswd" and no suffix the
    // text is "ZVE022 - Pswd <Err_Msg> ", with a trailing space.
    footer->setStatus(rs.text(QStringLiteral("Err_Code")) + QStringLiteral(" - ") + Prefix + QLatin1Char(' ') +
                      rs.text(QStringLiteral("Err_Msg")) + QLatin1Char(' ') + Suffix);
    // The observer is called only after the footer shows the text, and it gets the footer's form.
    if (const auto &observer = statusObserver())
        observer(footer->formname(), Code, Prefix, Suffix);
}

// The specific widget types are tried first and the generic "text" property last; a widget without
// one throws 438. For an item view the text is the current index's data, which is empty when there
// is no current item.
QString FormUtilityBase::textOf(QWidget *control) {
    if (!control)
        zv::fw::raiseObjectNotSet("control");
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto *view = qobject_cast<QAbstractItemView *>(control))
        return view->currentIndex().data().toString();
    const QVariant text = control->property("text");
    if (!text.isValid())
        throw DbError(438, QStringLiteral("Object doesn't support this property or method"),
                      QStringLiteral("zv.framework"));
    return text.toString();
}

// Whitespace-only text counts as empty. Mode indexes the codes: 0 gives ZVE007, 1 ZVE164, 2
// ZVE165; any other mode still answers true and moves the focus but shows nothing.
bool FormUtilityBase::CheckNullText(QWidget *Control, clsFooterToolBar *footer, const QString &Prefix, int Mode) {
    if (!textOf(Control).trimmed().isEmpty())
        return false;
    static const char *const codes[] = {"ZVE007", "ZVE164", "ZVE165"};
    if (Mode >= 0 && Mode <= 2)
        DisplayStatus(QString::fromLatin1(codes[Mode]), footer, Prefix, QString());
    if (Control->isEnabled())
        Control->setFocus();
    return true;
}

bool FormUtilityBase::ChequePswdLengthTest(QWidget *Control, clsFooterToolBar *footer, const QString &Prefix) {
    // The length counts untrimmed characters, so "ab  " (four characters) passes.
    if (textOf(Control).size() >= 4)
        return false;
    DisplayStatus(QStringLiteral("ZVE022"), footer, Prefix, QString());
    if (Control->isEnabled())
        Control->setFocus();
    return true;
}

bool FormUtilityBase::ChequeDuplicateRecord(const QString &Table, const QString &Condition,
                                            const QVariantList &Params, clsFooterToolBar *footer,
                                            const QString &Prefix, const QString &AltCondition,
                                            const QVariantList &AltParams, const QString & /*FieldName*/) {
    // A non-empty AltCondition replaces Condition, and AltParams replace Params entirely; LIMIT 1
    // because only existence matters.
    const bool alt = !AltCondition.isEmpty();
    const QString sql = QStringLiteral("SELECT 1 FROM ") + ident(Table) + QStringLiteral(" WHERE ") +
                        (alt ? AltCondition : Condition) + QStringLiteral(" LIMIT 1");
    const bool found = !conn().query(sql, alt ? AltParams : Params).isEmpty();
    if (found)
        DisplayStatus(QStringLiteral("ZVE006"), footer, Prefix, QString());
    return found;
}

// With numeric false, a non-null value becomes its string and a null stays null. With numeric
// true, only strings change: trimmed, they are read as an integer first and then as a double, so "
// 42 " gives 42, "4.5" gives 4.5 and "abc" stays a string.
QVariant FormUtilityBase::keyValue(const QVariant &value, bool numeric) {
    if (!numeric)
        return value.isNull() ? value : QVariant(value.toString());
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    bool ok = false;
    if (const qlonglong n = text.toLongLong(&ok); ok)
        return n;
    if (const double d = text.toDouble(&ok); ok)
        return d;
    return value;   // not a number: matches no numeric key
}

// With a blank Query it builds "SELECT Field FROM Table WHERE KeyField = ? LIMIT 1" from checked
// names; otherwise Query runs as given, and Field is used only to read the answer by name. out is
// left untouched when there is no row.
bool FormUtilityBase::lookUp(const QString &Field, const QVariant &Value, const QString &KeyField,
                             const QString &Table, const QString &Query, const QVariantList &QueryParams,
                             LookUpKind kind, QVariant &out) {
    zv::db::Recordset rs;
    if (Query.trimmed().isEmpty())
        rs = conn().query(QStringLiteral("SELECT ") + ident(Field) + QStringLiteral(" FROM ") + ident(Table) +
                              QStringLiteral(" WHERE ") + ident(KeyField) + QStringLiteral(" = ? LIMIT 1"),
                          {keyValue(Value, kind.numericKey)});
    else
        rs = conn().query(Query, QueryParams);
    if (rs.isEmpty())
        return false;
    rs.moveFirst();
    out = kind.byName ? rs.value(Field) : rs.value(0);
    return true;
}

QString FormUtilityBase::GetCodeNum(const QString &Field, const QVariant &Value, const QString &KeyField,
                                    const QString &Table, const QString &Query, const QVariantList &QueryParams) {
    QVariant v;
    // A null cell throws InvalidUseOfNull, which sets it apart from a missing row, which gives "".
    if (!lookUp(Field, Value, KeyField, Table, Query, QueryParams, {.numericKey = true, .byName = true}, v))
        return QString();
    if (v.isNull())
        throw DbError(zv::fw::InvalidUseOfNull, QStringLiteral("Invalid use of Null"), QStringLiteral("zv.framework"));
    return v.toString();
}

// Where is appended after a space and must carry its own WHERE keyword, unlike
// ChequeDuplicateRecord's conditions.
bool FormUtilityBase::RecordExists(const QString &Table, const QString &Where, const QVariantList &Params) {
    const QString sql = QStringLiteral("SELECT 1 FROM ") + ident(Table) + QLatin1Char(' ') + Where +
                        QStringLiteral(" LIMIT 1");
    return !conn().query(sql, Params).isEmpty();
}

QString FormUtilityBase::DeleteRecord(const QString &Table, const QString &Where, const QVariantList &Params,
                                      clsFooterToolBar *footer) {
    auto &c = conn();
    const QString from = ident(Table) + QLatin1Char(' ') + Where;
    // The rowids are read first so that each matched row can be locked before the delete; with no
    // match it returns NOTDELETE and no transaction is started.
    auto rows = c.query(QStringLiteral("SELECT rowid FROM ") + from, Params);
    if (rows.isEmpty())
        return QStringLiteral("NOTDELETE");
    try {
        // Rows another user holds for editing are not deleted from under him.
        std::vector<std::unique_ptr<zv::db::RowLock>> locks;
        // The locks live in the vector until the method returns or throws; if a lock fails with
        // RowHeld, the locks taken so far are destroyed along with the vector.
        for (int i = 0; i < rows.recordCount(); ++i)
            locks.push_back(c.lockRow(Table, rows.valueAt(i, 0)));
        // The commit is reached only when the DELETE succeeded.
        zv::db::Transaction t(c);
        c.execute(QStringLiteral("DELETE FROM ") + from, Params);
        t.commit();
        return QStringLiteral("DELETE");
    } catch (const zv::db::RowHeld &) {
        DisplayStatus(QStringLiteral("ZVE028"), footer, QString(), QString());
        return QStringLiteral("NOTUPDATE");
    } catch (const DbError &e) {
        // NoCurrentRecord maps to NOTDELETE, RelatedRows shows ZVE030 and gives "Link", and any
        // other error is rethrown.
        if (e.number() == err::NoCurrentRecord)
            return QStringLiteral("NOTDELETE");
        if (e.number() != err::RelatedRows)
            throw;
        DisplayStatus(QStringLiteral("ZVE030"), footer, QString(), QString());
        return QStringLiteral("Link");
    }
}

// Unlike clearStatus, this always resets the picture and the text, even when the status is already
// empty.
void FormUtilityBase::ActivateFooterToolBar(clsFooterToolBar *footer) {
    if (!footer)
        zv::fw::raiseObjectNotSet("footer");
    footer->setSelectPicture(clsFooterToolBar::NoPicture);
    footer->setStatusVisible(true);
    footer->setRightToolbarVisible(false);
    footer->setStatus(QString());
}

