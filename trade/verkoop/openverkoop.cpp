#include "trade/verkoop/openverkoop.h"

namespace {
struct OpenVerkoop
{
    int fouten = 0;
    int geprobeerd = 0;
    QList<OnbekendeStap> onbekend;
};

std::optional<OpenVerkoop> &openVerkoop()
{
    static std::optional<OpenVerkoop> open;
    return open;
}
} // namespace

void HoudOpenVerkoop(int fouten, int geprobeerd, const QList<OnbekendeStap> &onbekend)
{
    openVerkoop() = OpenVerkoop{fouten, geprobeerd, onbekend};
}

bool VerkoopOpen()
{
    return openVerkoop().has_value();
}

void VergeetOpenVerkoop()
{
    openVerkoop().reset();
}

std::optional<OpenVerkoopUitkomst> KijkOpenVerkoopNa()
{
    auto &open = openVerkoop();
    if (!open)
        return std::nullopt;
    for (qsizetype i = 0; i < open->onbekend.size();) {
        OnbekendeStap &stap = open->onbekend[i];
        const BoekUitkomst uitkomst = ZoekUitkomstOp(stap.merk);
        if (uitkomst == BoekUitkomst::Onbekend)
            return std::nullopt; // the server can't say yet: the rest waits as well
        if (uitkomst == BoekUitkomst::Gemaakt)
            open->fouten &= ~stap.stap;
        open->onbekend.removeAt(i);
    }
    const OpenVerkoopUitkomst uitkomst{open->fouten, (open->geprobeerd & ~open->fouten) == 0};
    open.reset();
    return uitkomst;
}
