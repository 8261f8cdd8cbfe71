#include "core/database/querycatalogus.h"

#include "core/database/querycatalogusdata.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/sqlpaging.h"

#include <QRegularExpression>
#include <QStringList>

std::array<TZelkSQL, QueryCatalogusGrootte> QueryCatalogus;
int MaxQueryNr = -1;

static_assert(AantalQueryCatalogusRegels <= QueryCatalogusGrootte);

void VulQueryCatalogus(bool isMySQL, bool isFirebird)
{
    // Start from empty records, so that a refill for another server kind leaves nothing behind
    // (the runner rewrites the texts of some entries at run time).
    QueryCatalogus.fill(TZelkSQL{});
    for (const QueryCatalogusRegel &regel : QueryCatalogusRegels) {
        TZelkSQL &q = QueryCatalogus[regel.nr];
        q.Omschr = QString::fromUtf8(regel.omschr);
        q.Tabellen = QString::fromUtf8(regel.tabellen);
        q.Soort = regel.soort;
        q.Params = regel.params;
        q.Begrens = 0;
        // A statement written per server kind has no common text and stays empty unless the
        // server kind is known; when both flags are set the Firebird text is the one that stays.
        const char *tekst = regel.sql;
        if (isMySQL && regel.mysql)
            tekst = regel.mysql;
        if (isFirebird && regel.firebird)
            tekst = regel.firebird;
        q.SQL = QString::fromUtf8(tekst);
        if (isFirebird)
            q.SQL = MetRuimeZoekParameters(q.SQL);
        q.IndexVelden = QString::fromUtf8(regel.indexVelden);
        q.MasterVelden = QString::fromUtf8(regel.masterVelden);
        if (regel.vanAchteren)
            q.SQLVanAchteren = MetOmgekeerdeVolgorde(q.SQL);
    }
    MaxQueryNr = AantalQueryCatalogusRegels - 1;
}

QString MetRuimeZoekParameters(const QString &sql)
{
    static const QRegularExpression parameter(QStringLiteral(R"(\blike\s+:(\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    return QString(sql).replace(
        parameter, QStringLiteral("like cast(:\\1 as varchar(%1))").arg(ZoekPatroonRuimte));
}

QString MetOmgekeerdeVolgorde(const QString &sql)
{
    static const QRegularExpression richting(QStringLiteral(R"(\s+(asc|desc)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const qsizetype begin = sqlOrderTermsStart(sql);
    if (begin < 0)
        return {};
    QStringList termen;
    for (QString term : sql.mid(begin).split(QLatin1Char(','))) {
        term = term.trimmed();
        const QRegularExpressionMatch m = richting.match(term);
        const bool aflopend =
            m.hasMatch() && m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        if (m.hasMatch())
            term.truncate(m.capturedStart());
        termen << (aflopend ? term : term + QStringLiteral(" desc"));
    }
    return sql.left(begin) + termen.join(QStringLiteral(", "));
}

void VulQueryCatalogus()
{
    VulQueryCatalogus(IsMySQL, IsFirebird);
}
