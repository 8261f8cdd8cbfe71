/*
 * Converts between doubles and ini text, and moves settings between variables and an IniDocument
 * in either direction. Numbers are read with a comma or a dot as decimal sign and written with the
 * system locale's sign. Each IniKoppeling method reads into, or writes from, the variable it is
 * given according to m_lezen, so one list of calls serves both loading and saving.
 */
#include "core/userinst.h"

#include <QLocale>

#include <cmath>

namespace {
// The locale's decimal sign as one character, or '.' when the locale gives none.
QChar decimaalteken()
{
    const QString punt = QLocale::system().decimalPoint();
    return punt.isEmpty() ? QLatin1Char('.') : punt.front();
}
} // namespace

double LeesKommagetal(const IniDocument &ini, const QString &sectie, const QString &sleutel,
                      double standaard)
{
    QString tekst = ini.readString(sectie, sleutel).trimmed();
    tekst.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double waarde = tekst.toDouble(&ok);
    return ok && std::isfinite(waarde) ? waarde : standaard;
}

QString KommagetalTekst(double waarde)
{
    QString tekst = QString::number(waarde, 'g', 15);
    tekst.replace(QLatin1Char('.'), decimaalteken());
    return tekst;
}

QString VastKommagetalTekst(double waarde, int breedte, int decimalen)
{
    QString tekst = QString::number(waarde, 'f', decimalen).rightJustified(breedte, QLatin1Char(' '));
    tekst.replace(QLatin1Char('.'), decimaalteken());
    return tekst;
}

void IniKoppeling::tekst(const QString &sectie, const QString &sleutel, QString &waarde,
                         int maxLengte)
{
    // Reading uses the variable's current value as the default, so a missing key leaves it as it
    // was.
    if (m_lezen)
        waarde = m_ini.readString(sectie, sleutel, waarde).left(maxLengte);
    else
        m_ini.writeString(sectie, sleutel, waarde);
}

void IniKoppeling::geheel(const QString &sectie, const QString &sleutel, int &waarde)
{
    if (m_lezen)
        waarde = m_ini.readInteger(sectie, sleutel, waarde);
    else
        m_ini.writeInteger(sectie, sleutel, waarde);
}

void IniKoppeling::kleur(const QString &sectie, const QString &sleutel, std::int32_t &waarde)
{
    int w = waarde;
    geheel(sectie, sleutel, w);
    waarde = w;
}

void IniKoppeling::vlag(const QString &sectie, const QString &sleutel, bool &waarde)
{
    if (m_lezen)
        waarde = m_ini.readBool(sectie, sleutel, waarde);
    else
        m_ini.writeString(sectie, sleutel, waarde ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniKoppeling::kommagetal(const QString &sectie, const QString &sleutel, double &waarde,
                              double schaal)
{
    if (m_lezen) {
        // NaN marks a missing or unreadable value, which leaves waarde unchanged. Otherwise the
        // stored number is divided by schaal: with schaal 100, a stored "25" reads as 0.25, and
        // 0.25 is written as "25".
        const double gelezen = LeesKommagetal(m_ini, sectie, sleutel, std::nan(""));
        if (!std::isnan(gelezen))
            waarde = gelezen / schaal;
    } else
        m_ini.writeString(sectie, sleutel, KommagetalTekst(waarde * schaal));
}
