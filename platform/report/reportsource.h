#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The rows a report walks. The engine only moves through them and reads fields by name, so a
// page feeds it from its own dataset through a small adapter.
class ReportSource
{
public:
    virtual ~ReportSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Field names compare without regard to case; an unknown field is an invalid QVariant.
    virtual QVariant value(const QString &field) const = 0;
    // Reading the rows stopped at an error: what was read is not all there is.
    virtual bool failed() const { return false; }
};

// Rows held in memory, for reports built from computed data and for tests.
class ListSource : public ReportSource
{
public:
    ListSource() = default;
    explicit ListSource(QList<QVariantMap> rows);
    void setRows(QList<QVariantMap> rows);
    void first() override { pos_ = 0; }
    void next() override { ++pos_; }
    bool eof() const override { return pos_ >= rows_.size(); }
    QVariant value(const QString &field) const override;
    qsizetype rowCount() const { return rows_.size(); }

private:
    QList<QVariantMap> rows_;
    qsizetype pos_ = 0;
};

// An executed, scrollable select.
class SqlQuerySource : public ReportSource
{
public:
    explicit SqlQuerySource(QSqlQuery &query)
        : query_(query)
    {}
    void first() override { atEnd_ = !query_.first(); }
    void next() override { atEnd_ = !query_.next(); }
    bool eof() const override { return atEnd_; }
    QVariant value(const QString &field) const override;

private:
    QSqlQuery &query_;
    bool atEnd_ = true;
};
