/*
 * A line edit for a date typed the Dutch way: text is read by readDateTime, a text with a time
 * counts as no date, a valid date is rewritten through formatDate when editing ends, and a popup
 * calendar kept within the screen picks a date too.
 */
#include "platform/dbwidgets/datefield.h"

#include "platform/text/dutchdates.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QScreen>
#include <QStyle>

DateField::DateField(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
    // As wide as a date and its calendar button, not as wide as the row it stands in.
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 40);
    QAction *calendar =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("Kalender"));
    connect(calendar, &QAction::triggered, this, &DateField::showCalendar);
    // A date read is shown as every date is, so what is used is what is seen.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (const QDate d = date(); d.isValid())
            setDate(d);
    });
}

void DateField::setDate(QDate date)
{
    setText(date.isValid() ? formatDate(date) : QString());
}

QDate DateField::date() const
{
    const TypedMoment typed = readDateTime(text());
    // A text read with a time gives an invalid date rather than its date part alone, so refusal()
    // can say the field takes no time.
    return typed.withTime ? QDate() : typed.moment.date();
}

QString DateField::refusal() const
{
    const QString t = text().trimmed();
    // The time case is checked first so it gets its own message; any other unreadable text falls
    // to the general one.
    if (readDateTime(t).withTime)
        return QStringLiteral("\"%1\": het veld %2 bevat alleen een datum, zonder tijd; typ de "
                              "datum als dd-mm-jjjj.")
            .arg(t, m_name);
    if (!date().isValid())
        return QStringLiteral("\"%1\" is geen geldige datum voor het veld %2; typ de datum als "
                              "dd-mm-jjjj.")
            .arg(t, m_name);
    return {};
}

void DateField::showCalendar()
{
    auto *calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    // The popup deletes itself when closed, whether by a pick or by a click elsewhere.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setGridVisible(true);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    if (const QDate d = date(); d.isValid())
        calendar->setSelectedDate(d);
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](QDate picked) {
        setDate(picked);
        calendar->close();
        setFocus();
    });
    calendar->adjustSize();
    // Below the field, or above it where the screen ends; always whole on the screen.
    const QRect screenArea = screen()->availableGeometry();
    QRect place(mapToGlobal(QPoint(0, height())), calendar->size());
    // When the calendar would run past the screen's bottom, it moves up to end one pixel above the
    // field.
    if (place.bottom() > screenArea.bottom())
        place.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    // Both edges are then clamped into the available area; the bound is right() minus width plus
    // one because a QRect's right() is left() plus width minus one.
    place.moveLeft(qBound(screenArea.left(), place.left(), screenArea.right() - place.width() + 1));
    place.moveTop(qBound(screenArea.top(), place.top(), screenArea.bottom() - place.height() + 1));
    calendar->move(place.topLeft());
    calendar->show();
}
