#pragma once

#include <QDate>
#include <QLineEdit>

// A date typed outside a grid ("BTW data van", a period, an export date): typed as text the
// Dutch way and read by the same reader as a grid's date cell, so "1-2-2027" is the first of
// February 2027 and never another date a section editor made of it. A calendar beside the text
// picks a date too.
class DateField : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    // The name the refusal gives the field, as its label says it.
    void setFieldName(const QString &name) { m_name = name; }
    QString fieldName() const { return m_name; }

    void setDate(QDate date);
    // The date typed; invalid when the text is no date.
    QDate date() const;
    // Why the text is no date, naming the field; empty when it is one.
    QString refusal() const;

private:
    void showCalendar();

    QString m_name;
};
