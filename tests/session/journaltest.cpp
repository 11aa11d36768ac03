#include "journalfiles.h"
#include "recordbuilders.h"
#include "routerharness.h"
#include "testmain.h"

#include "base/regvalue.h"
#include "session/sessionfacade.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

const QString CreationError = u"Ocorreu um erro durante a criação do usuário."_s;

std::shared_ptr<VoucherProfile> oneHour()
{
    return hotSpotProfile(defaultHotSpot(u"1 Hora"_s, 3600, 300));
}

QString wordValue(const routersim::LoggedSentence &sentence, const QByteArray &key)
{
    for (const QByteArray &word : sentence.words) {
        if (word.startsWith(key))
            return QString::fromUtf8(word.mid(key.size()));
    }
    return {};
}

} // namespace

class JournalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void journalledBeforeItsAdd();
    void interruptedVoucherSettledAtNextStart_data();
    void interruptedVoucherSettledAtNextStart();
    void nothingRecordableStopsTheRun_data();
    void nothingRecordableStopsTheRun();
    void settlingWhileRowsWait();
};

// When the router receives a voucher's add, the voucher is already in the
// pending file as unconfirmed and its serial is already taken in the settings;
// once the run is over every voucher is settled.
void JournalTest::journalledBeforeItsAdd()
{
    RouterHarness h;
    QVERIFY(h.start());
    h.state.settings.VoucherSerial = 20;
    const QString dataFolder = h.folder.dataFolder();
    const QString settingsFile = h.folder.settingsFile();
    QMutex mutex;
    QStringList seenAtAdd;
    h.router().setObserver([&](const routersim::LoggedSentence &sentence, const routersim::RouterState &) {
        if (sentence.words.value(0) != "/ip/hotspot/user/add")
            return;
        const QString name = wordValue(sentence, "=name=");
        QString seen = u"%1 not journalled"_s.arg(name);
        for (const QJsonObject &line : pendingLines(dataFolder)) {
            if (line[u"UserName"_s] == name && line[u"Journal"_s] == u"unconfirmed"_s) {
                const quint32 serial = quint32(line[u"Serial"_s].toInteger());
                seen = storedSerial(settingsFile).value_or(0) > serial ? u"journalled"_s
                                                                       : u"%1 serial not taken"_s.arg(name);
            }
        }
        QMutexLocker lock(&mutex);
        seenAtAdd << seen;
    });
    SessionFacade session(h.state, h.interaction);

    QVERIFY(session.runGeneration({oneHour(), 3, std::nullopt}, h.prompt));
    h.router().setObserver({});
    QCOMPARE(seenAtAdd, QStringList(3, u"journalled"_s));
    QVERIFY(!session.lastRunFailed());
    // Only the counter's sales are left in the journal.
    for (const QJsonObject &line : pendingLines(dataFolder))
        QVERIFY(line[u"Journal"_s] == u"sales"_s || line[u"Journal"_s] == u"posted"_s);
    QCOMPARE(h.historyOfToday().size(), 3);
    QCOMPARE(storedSerial(settingsFile), std::optional<quint32>(23));
}

void JournalTest::interruptedVoucherSettledAtNextStart_data()
{
    QTest::addColumn<int>("closeAfter");
    QTest::addColumn<bool>("onRouter");
    // The login takes two sentences; the connection closes before the add is
    // answered (the router never ran it), or after (its read-back is lost).
    QTest::addRow("add never answered") << 2 << false;
    QTest::addRow("read-back never answered") << 3 << true;
}

// A voucher whose confirmation never arrived stays in the journal as
// unconfirmed with its serial; the next session start asks the router and
// records it (history and sale) or drops it.
void JournalTest::interruptedVoucherSettledAtNextStart()
{
    QFETCH(int, closeAfter);
    QFETCH(bool, onRouter);
    routersim::RouterBehaviour cut;
    cut.closeAfter = closeAfter;
    RouterHarness h(routersim::defaultRouterState(), cut);
    QVERIFY(h.start());
    // The sentence counts are the one-by-one path's.
    h.state.settings.PipelinedGeneration = false;
    h.state.settings.VoucherSerial = 7;
    SessionFacade session(h.state, h.interaction);

    QVERIFY(session.runGeneration({oneHour(), 5, std::nullopt}, h.prompt));
    QVERIFY(h.state.batch.empty());
    QCOMPARE(h.interaction.texts().last(), CreationError);
    QCOMPARE(hotSpotUserNames(h.router().state()).size(), onRouter ? 1 : 0);
    const QStringList unconfirmed = unconfirmedNames(h.folder.dataFolder());
    QCOMPARE(unconfirmed.size(), 1);
    // Its serial is never given again.
    QCOMPARE(storedSerial(h.folder.settingsFile()), std::optional<quint32>(8));
    QCOMPARE(h.state.posHistory.size(), 0);

    h.router().setBehaviour({});
    QVERIFY(session.logIn(u"caixa"_s, QString(), 0));
    QVERIFY(unconfirmedNames(h.folder.dataFolder()).isEmpty());
    const QList<HistoryRow> rows = h.historyOfToday();
    if (onRouter) {
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].UserName, unconfirmed[0]);
        QCOMPARE(rows[0].Serial, std::optional<quint32>(7));
        QCOMPARE(h.state.posHistory.size(), 1);
        QCOMPARE(h.state.posHistory.entry(0).count, 1);
        QCOMPARE(h.state.posHistory.entry(0).title, u"1 Hora"_s);
        QCOMPARE(h.state.posHistory.total(), 300);
    } else {
        QVERIFY(rows.isEmpty());
        QCOMPARE(h.state.posHistory.size(), 0);
    }

    // The next run goes on after the interrupted voucher's serial.
    QVERIFY(session.runGeneration({oneHour(), 1, std::nullopt}, h.prompt));
    QCOMPARE(h.state.batch.front().Serial, 8u);
}

void JournalTest::nothingRecordableStopsTheRun_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sessionOpened");
    QTest::addRow("data folder is a file")
        << u"data"_s
        << u"Erro: não foi possível gravar na pasta de dados, onde os vouchers são registrados.\n"
           "Nenhum voucher foi criado."_s
        << false;
    QTest::addRow("pending file is a folder")
        << u"data/HistoryPending.jsonl"_s
        << u"Erro: não foi possível registrar o voucher no banco de dados de histórico nem no arquivo "
           "de pendências da pasta de dados.\nA geração foi interrompida."_s
        << true;
    QTest::addRow("settings file is a folder")
        << u"settings.reg"_s
        << u"Erro: não foi possível gravar o número de série dos vouchers nas configurações.\n"
           "A geração foi interrompida para que nenhum número se repita."_s
        << true;
}

// When a voucher or its serial cannot be written down, the operator is told and
// nothing goes to the router: the run ends before the add.
void JournalTest::nothingRecordableStopsTheRun()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    QFETCH(bool, sessionOpened);
    RouterHarness h;
    QVERIFY(h.start());
    h.state.settings.VoucherSerial = 30;
    // The history database cannot be reached either.
    h.state.settings.HistoryDatabase = u"postgresql://nobody:secret@127.0.0.1:1/history"_s;
    const QString path = h.folder.path() + u'/' + blocked;
    if (blocked == u"data") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    SessionFacade session(h.state, h.interaction);

    QCOMPARE(session.runGeneration({oneHour(), 3, std::nullopt}, h.prompt), sessionOpened);
    QVERIFY(session.lastRunFailed());
    QVERIFY(h.interaction.texts().contains(message));
    QVERIFY(h.state.batch.empty());
    for (const QStringList &command : h.commands())
        QVERIFY2(command.value(0) != u"/ip/hotspot/user/add"_s, qPrintable(command.join(u' ')));
    QVERIFY(h.router().state().hotspotUsers.isEmpty());
    QCOMPARE(h.state.settings.VoucherSerial, 30u);
}

// The journal holds a row waiting for the database and a voucher a run left
// unconfirmed, which the router holds: the session start stores the row (which
// rewrites the journal) and settles the voucher in the journal as it is then,
// recording and selling it once.
void JournalTest::settlingWhileRowsWait()
{
    RouterHarness h;
    QVERIFY(h.start());
    routersim::RouterState router = h.router().state();
    routersim::HotspotUser user;
    user.name = u"usrkept1"_s;
    user.password = u"pw1"_s;
    router.hotspotUsers.append(user);
    routersim::assignMissingIds(router);
    h.router().setState(router);
    const RouterConfig &sim = h.state.routers[0];
    h.folder.writeDataFile(
        u"HistoryPending.jsonl"_s,
        "{\"UserName\":\"waited\",\"Password\":\"w\",\"Profile\":\"!#1 Hora\",\"Router\":\"Sim\","
        "\"Created\":\"2026-12-10 09:00:00\",\"Price\":300,\"Serial\":4}\n"
        "{\"Journal\":\"unconfirmed\",\"UserName\":\"usrkept1\",\"Password\":\"pw1\",\"Profile\":\"!#1 "
        "Hora\","
        "\"Router\":\"" +
            sim.Name.toUtf8() + "\",\"Created\":\"" +
            QDateTime::fromSecsSinceEpoch(h.clock.now()).toString(u"yyyy-MM-dd HH:mm:ss"_s).toUtf8() +
            "\",\"Price\":300,\"Serial\":5,\"RouterAt\":\"" + (sim.Address + u':' + sim.Port).toUtf8() +
            "\"}\n");
    SessionFacade session(h.state, h.interaction);

    QVERIFY(session.logIn(u"caixa"_s, QString(), 0));
    QVERIFY(unconfirmedNames(h.folder.dataFolder()).isEmpty());
    QVERIFY(waitingNames(h.folder.dataFolder()).isEmpty());
    QStringList stored;
    for (const HistoryRow &row : h.historyOfToday())
        stored << row.UserName;
    QCOMPARE(stored, QStringList{u"usrkept1"_s});
    QCOMPARE(h.state.posHistory.size(), 1);
    QCOMPARE(h.state.posHistory.entry(0).count, 1);
    QCOMPARE(h.state.posHistory.total(), 300);
}

WIFITICKETER_TEST(JournalTest)
#include "journaltest.moc"
