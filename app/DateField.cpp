#include "app/DateField.h"

#include "calc/AppendixJ.h"
#include "calc/CivilDate.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace app {

QDate ToQDate(const calc::CivilDate& d) {
    return QDate(d.year, d.month, d.day);
}

calc::CivilDate ToCivilDate(const QDate& d) {
    return {d.year(), d.month(), d.day()};
}

DateField::DateField(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(format());
    setDateRange(ToQDate(calc::kFirstDate), ToQDate(calc::kLastDate));
}

QString DateField::format() {
    // A two-digit year would be read in one century.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

void DateField::keyPressEvent(QKeyEvent* event) {
    // F4 or Alt+Down opens the calendar, as on a drop-down list: the arrow is clicked.
    if (calendarPopup() && (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down &&
                                                           event->modifiers() & Qt::AltModifier))) {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                .center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QDateEdit::mousePressEvent(&press);
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool separator = text.size() == 1 && !text.at(0).isLetterOrNumber() &&
                           text.at(0).isPrint() && !text.at(0).isSpace();
    if (separator && advanced_) {
        advanced_ = false;
        event->accept();
        return;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    advanced_ = text.size() == 1 && text.at(0).isDigit() && currentSection() != before;
}

} // namespace app
