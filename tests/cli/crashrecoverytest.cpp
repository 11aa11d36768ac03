#include "clirun.h"
#include "clisimulator.h"
#include "journalfiles.h"
#include "salesbytes.h"
#include "testfolder.h"
#include "testmain.h"

#include "base/regvalue.h"
#include "base/settingskey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Runs the command line with the process stopped dead at the crash point
// (WIFITICKETER_CRASH_AT); "" runs it to its end. True when it ended the way
// asked: killed at the point, or exited by itself.
bool runCrashing(const TestFolder &folder, const QStringList &arguments, const QString &crashAt,
                 int &exitCode)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"WIFITICKETER_SETTINGS"_s, folder.settingsFile());
    env.insert(u"WIFITICKETER_DATA_DIR"_s, folder.dataFolder());
    env.insert(u"WIFITICKETER_API_TIMEOUT_MS"_s, u"5000"_s);
    if (!crashAt.isEmpty())
        env.insert(u"WIFITICKETER_CRASH_AT"_s, crashAt);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(WIFITICKETER_CLI_PATH), Operator + QStringList{u"--no"_s} + arguments);
    if (!cli.waitForFinished(120000))
        return false;
    exitCode = cli.exitCode();
    const bool killed = cli.exitStatus() == QProcess::CrashExit;
    return crashAt.isEmpty() ? !killed : killed;
}

// What the router holds, read from the simulator's state: the users made
// that log in (hotspot users; User Manager users with their profile activated
// or assigned), and those that would not.
struct RouterUsers
{
    QStringList working;
    QStringList incomplete;
};

RouterUsers routerUsers(const SimProcess &sim, const QString &kind)
{
    const routersim::RouterState state = sim.state();
    RouterUsers users;
    if (kind == u"hotspot") {
        for (const auto &user : state.hotspotUsers)
            users.working << user.name;
        return users;
    }
    QSet<QString> assigned;
    for (const auto &assignment : state.userProfiles)
        assigned.insert(assignment.user);
    for (const auto &user : state.userManagerUsers) {
        const bool works = kind == u"7.12" ? assigned.contains(user.name) : !user.actualProfile.isEmpty();
        (works ? users.working : users.incomplete) << user.name;
    }
    return users;
}

// Vouchers sold, from PosHistory.bin's records.
int soldCount(const TestFolder &folder)
{
    const QList<int> counts = saleCountsOf(folder.readDataFile(u"PosHistory.bin"_s));
    return std::accumulate(counts.begin(), counts.end(), 0);
}

} // namespace

class CrashRecoveryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAnywhereSellsEachVoucherOnce_data();
    void killedAnywhereSellsEachVoucherOnce();
};

void CrashRecoveryTest::killedAnywhereSellsEachVoucherOnce_data()
{
    QTest::addColumn<QString>("kind"); // "hotspot", or the User Manager router's version
    QTest::addColumn<bool>("pipelined");
    QTest::addColumn<QString>("runCrash");
    QTest::addColumn<QString>("recoveryCrash");
    QTest::addColumn<bool>("historyDown"); // the history database cannot be reached until the end

    const QList<std::pair<QString, QString>> kinds = {
        {u"hotspot"_s, u"3 horas"_s}, {u"6.48.6"_s, u"1dia"_s}, {u"7.12"_s, u"1dia"_s}};
    // Every moment between two writes of a run: the vouchers written down, the
    // history stored, the sale confirmed, PosHistory.bin written; and, on User
    // Manager, a user added whose profile step never left.
    const QStringList runPoints = {u"run-recorded:2"_s, u"run-stored:2"_s, u"run-confirmed:2"_s,
                                   u"sales-written:1"_s};
    for (const auto &[kind, title] : kinds) {
        for (const bool pipelined : {false, true}) {
            const QString path = pipelined ? u"pipelined"_s : u"one by one"_s;
            QStringList points = runPoints;
            if (kind != u"hotspot")
                points << u"um-added:3"_s;
            for (const QString &point : points)
                QTest::addRow("%s, %s, %s", qPrintable(kind), qPrintable(path), qPrintable(point))
                    << kind << pipelined << point << QString() << false;
        }
        // The start that settles the killed run is killed in turn, at each of
        // its own moments, and a third start finishes the work.
        for (const QString &recovery :
             {u"recovery-asked"_s, u"recovery-stored"_s, u"recovery-confirmed"_s, u"sales-written"_s})
            QTest::addRow("%s, killed again at %s", qPrintable(kind), qPrintable(recovery))
                << kind << true << (kind == u"hotspot" ? u"run-stored:2"_s : u"um-added:3"_s) << recovery
                << false;
        // Rows that wait in the journal for the database, both in the run and
        // in the start that settles it.
        QTest::addRow("%s, history unreachable", qPrintable(kind))
            << kind << true << (kind == u"hotspot" ? u"run-stored:2"_s : u"um-added:3"_s)
            << u"recovery-confirmed"_s << true;
    }
}

// A run of 300 vouchers killed at a chosen moment, then the next start
// (itself killed, in some rows) and one more: every user on the router that
// works is in the history once and sold once, none that does not work is
// left or sold, nothing stays unconfirmed, and no serial repeats.
void CrashRecoveryTest::killedAnywhereSellsEachVoucherOnce()
{
    QFETCH(QString, kind);
    QFETCH(bool, pipelined);
    QFETCH(QString, runCrash);
    QFETCH(QString, recoveryCrash);
    QFETCH(bool, historyDown);
    const bool hotSpot = kind == u"hotspot";

    TestFolder folder;
    SimProcess sim(folder);
    QVERIFY(sim.start(hotSpot ? routersim::defaultRouterState() : routersim::routerStateOfVersion(kind)));
    QVERIFY(install(folder, sim.port()));
    if (!pipelined)
        saveValue(SettingsKey(folder.settingsFile()), u"PipelinedGeneration"_s, dwordValue(0));
    const SettingsKey settings(folder.settingsFile());
    if (historyDown)
        saveValue(settings, u"HistoryDatabase"_s,
                  stringValue(u"postgresql://nobody:secret@127.0.0.1:1/history"_s));
    const QStringList generate = {u"generate"_s, u"--profile"_s, hotSpot ? u"3 horas"_s : u"1dia"_s,
                                  u"--count"_s, u"300"_s};

    int exitCode = 0;
    QVERIFY2(runCrashing(folder, generate, runCrash, exitCode), "the run is killed at its crash point");
    if (!recoveryCrash.isEmpty()) {
        // There is something to settle: vouchers the router holds and the
        // journal has unconfirmed.
        QVERIFY(unconfirmedNames(folder.dataFolder()).size() > 0);
        QVERIFY2(runCrashing(folder, {u"profiles"_s}, recoveryCrash, exitCode),
                 "the settling start is killed at its crash point");
    }
    QVERIFY(runCrashing(folder, {u"profiles"_s}, QString(), exitCode));
    QCOMPARE(exitCode, 0);
    if (historyDown) {
        QVERIFY(!waitingNames(folder.dataFolder()).isEmpty());
        saveValue(settings, u"HistoryDatabase"_s, stringValue(QString()));
    }

    const RouterUsers users = routerUsers(sim, kind);
    QVERIFY2(users.incomplete.isEmpty(), qPrintable(users.incomplete.join(u' ')));
    QVERIFY(!users.working.isEmpty());
    QCOMPARE(unconfirmedNames(folder.dataFolder()).size(), 0);

    const CliRun history = runCli(folder, Operator + QStringList{u"history"_s, u"--format"_s, u"json"_s});
    QCOMPARE(history.exitCode, 0);
    QStringList recorded;
    QSet<QString> serials;
    for (const QJsonValue &row :
         QJsonDocument::fromJson(history.out.toUtf8()).object()[u"rows"_s].toArray()) {
        recorded << row[u"user"_s].toString();
        serials.insert(row[u"serial"_s].toString());
    }
    QCOMPARE(serials.size(), recorded.size());
    QStringList working = users.working;
    working.sort();
    recorded.sort();
    QCOMPARE(recorded, working);
    QCOMPARE(soldCount(folder), working.size());
}

WIFITICKETER_TEST(CrashRecoveryTest)
#include "crashrecoverytest.moc"
