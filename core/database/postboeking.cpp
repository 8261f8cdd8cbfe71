#include "core/database/postboeking.h"

#include "core/algemeen/meldingen.h"
#include "core/database/boekingsmerk.h"
#include "core/database/nakijker.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkdataset.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace {
const QString NietBekend = QStringLiteral(
    "Het is niet bekend of de wijziging is opgeslagen: de verbinding met de server werd "
    "verbroken voordat de server antwoordde. Zelk kijkt het na zodra de server weer antwoordt en "
    "meldt dan wat er is gebeurd; voer de wijziging tot dan niet opnieuw in.");
const QString NogNietBekend = QStringLiteral(
    "Het is nog niet bekend of de vorige wijziging is opgeslagen: de server antwoordt nog niet. "
    "Zelk kijkt het na zodra de server weer antwoordt.");
const QString Eerder =
    QStringLiteral("De wijziging waarvan niet bekend was of zij was opgeslagen, is ");

// A post whose commit got no answer, until what became of it has been said.
struct OpenPost
{
    BoekingsMerk merk;
    std::optional<BoekUitkomst> uitkomst;
    QPointer<ZelkDataset> ds;
    QString sql; // the statement the dataset held the row for
    // Found out by the next post of its row, which held it. Not stored: that post writes it now
    // and says by its own outcome what became of it, so nothing more is said.
    bool doorRij = false;
};

std::vector<std::shared_ptr<OpenPost>> &openPosts()
{
    static std::vector<std::shared_ptr<OpenPost>> open;
    return open;
}

bool nakijken = false; // KijkOpenPostsNa is looking up

// Looks the open posts up again every few seconds while any is open.
NaKijker *nakijker()
{
    static QPointer<NaKijker> kijker;
    if (!kijker && QCoreApplication::instance())
        kijker = new NaKijker([] { return OpenPosts() > 0; }, [] { KijkOpenPostsNa(); },
                              QCoreApplication::instance());
    return kijker;
}

// Said once the post has ended: a box shown inside it would let the grid act on a row that is
// still being written.
void meldNaPost(const QString &tekst)
{
    if (!QCoreApplication::instance()) {
        meldingen().toon(tekst, MeldingSoort::Fout);
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [tekst] { meldingen().toon(tekst, MeldingSoort::Fout); },
        Qt::QueuedConnection);
}

CommitOutcome alsCommit(const std::optional<BoekUitkomst> &uitkomst)
{
    if (!uitkomst)
        return CommitOutcome::Unknown;
    return *uitkomst == BoekUitkomst::Gemaakt ? CommitOutcome::Committed : CommitOutcome::Refused;
}

CommitOutcome zoekOp(OpenPost &post)
{
    if (post.uitkomst)
        return alsCommit(post.uitkomst);
    const BoekUitkomst uitkomst = ZoekUitkomstOp(post.merk);
    if (uitkomst == BoekUitkomst::Onbekend) {
        if (!nakijken)
            meldNaPost(NogNietBekend);
        return CommitOutcome::Unknown;
    }
    post.uitkomst = uitkomst;
    if (!nakijken) {
        post.doorRij = true;
        if (uitkomst == BoekUitkomst::NietGemaakt)
            std::erase_if(openPosts(), [&](const auto &open) { return open.get() == &post; });
        else
            QTimer::singleShot(0, [] { KijkOpenPostsNa(); });
    }
    return alsCommit(post.uitkomst);
}

void zeg(const OpenPost &post, bool vastgehouden)
{
    if (*post.uitkomst == BoekUitkomst::Gemaakt) {
        // A row the list no longer holds as typed (the edit was cancelled) is read again, so that
        // it shows as stored.
        if (!vastgehouden && post.ds && post.ds->isOpen() && !post.ds->isEditing() &&
            post.ds->sql() == post.sql)
            post.ds->refresh();
        meldingen().toon(Eerder + QStringLiteral("toch opgeslagen."));
        return;
    }
    meldingen().toon(Eerder + (vastgehouden ? QStringLiteral("niet opgeslagen. Zij staat nog "
                                                             "klaar: sla haar opnieuw op.")
                                            : QStringLiteral("niet opgeslagen. Voer haar "
                                                             "opnieuw in.")),
                     MeldingSoort::Waarschuwing);
}
} // namespace

void BoekPosts(ZelkDataset &ds)
{
    ds.postAsBooking = [dataset =
                            QPointer<ZelkDataset>(&ds)](const std::function<bool()> &schrijf) {
        ZelkDataset::PostBooking boeking;
        BoekingsMerk merk;
        switch (BoekMetMerk(schrijf, &merk)) {
        case BoekUitkomst::Gemaakt:
            boeking.outcome = CommitOutcome::Committed;
            break;
        case BoekUitkomst::NietGemaakt:
            boeking.outcome = CommitOutcome::Refused;
            break;
        case BoekUitkomst::Onbekend: {
            auto post = std::make_shared<OpenPost>();
            post->merk = merk;
            post->ds = dataset;
            post->sql = dataset ? dataset->sql() : QString();
            openPosts().push_back(post);
            boeking.outcome = CommitOutcome::Unknown;
            boeking.lookUp = [post] { return zoekOp(*post); };
            meldNaPost(NietBekend);
            if (NaKijker *kijker = nakijker())
                kijker->volg();
            break;
        }
        }
        return boeking;
    };
}

void KijkOpenPostsNa()
{
    // Not while a statement or a booking is under way: the look-up would wait behind it, or run
    // inside its transaction.
    if (nakijken || QueryBezig || !dmZelkDatabase ||
        Transaction::isOpenOn(dmZelkDatabase->Verbindingsnaam()))
        return;
    const QScopedValueRollback bezig(nakijken, true);
    const auto lijst = openPosts(); // a look-up handles events meanwhile
    for (const auto &post : lijst) {
        // The row still waiting in its list learns it through its dataset, and shows it.
        const bool vastgehouden = post->ds && post->ds->postOutcomeOpen();
        if (vastgehouden)
            post->ds->settleOpenPost();
        if (zoekOp(*post) == CommitOutcome::Unknown)
            continue;
        std::erase(openPosts(), post);
        zeg(*post, vastgehouden || post->doorRij);
    }
}

int OpenPosts()
{
    return int(openPosts().size());
}
