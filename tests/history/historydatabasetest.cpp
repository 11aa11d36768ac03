#include "historybackend.h"
#include "scriptedinteraction.h"
#include "testfolder.h"
#include "testmain.h"

#include "generation/voucherprofile.h"
#include "history/historydatabase.h"
#include "history/historyschema.h"
#include "history/historysearch.h"
#include "history/historyserial.h"
#include "history/historystore.h"
#include "history/openhistory.h"
#include "history/pendinghistory.h"
#include "session/appstate.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <memory>

using namespace Qt::StringLiterals;

// The backend's fresh database, or the test is skipped (PostgreSQL not set up
// here) or fails (set up but unreachable).
#define FRESH_HISTORY(location, backend, folder)                                                             \
    const std::optional<HistoryLocation> location = freshHistory(backend, folder);                           \
    if (!location) {                                                                                         \
        if (historySetting(backend).isEmpty() && backend != u"sqlite")                                       \
            QSKIP("WIFITICKETER_TEST_POSTGRES names no PostgreSQL database");                                \
        QFAIL("the history database of the backend cannot be reached");                                      \
    }

namespace {

QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
}

HistoryRow row(const QString &user, const QString &created, const QString &generator = u"ana"_s,
               const QString &router = u"Loja"_s, qint32 price = 500)
{
    HistoryRow r;
    r.UserName = user;
    r.Password = u"pw-"_s + user;
    r.Profile = u"!#1 Hora"_s;
    r.Router = router;
    r.Created = at(created);
    r.Generator = generator;
    r.Validity = u"1h"_s;
    r.Price = price;
    r.Serial = 7;
    r.Email = user + u"@example.com"_s;
    return r;
}

QStringList names(const QList<HistoryRow> &rows)
{
    QStringList out;
    for (const HistoryRow &r : rows)
        out << r.UserName;
    return out;
}

QStringList columnsOf(const QSqlDatabase &db)
{
    QStringList out;
    // PostgreSQL knows the table by its folded name.
    QSqlRecord record = db.record(u"History"_s);
    if (record.isEmpty())
        record = db.record(u"history"_s);
    for (int i = 0; i < record.count(); ++i)
        out << record.fieldName(i).toLower();
    return out;
}

// A trigger that makes the database refuse rows of the user name "bad".
QStringList refuseBadRows(HistoryLocation::Engine engine)
{
    if (engine == HistoryLocation::Engine::SQLite)
        return {u"CREATE TRIGGER refuse_bad_rows BEFORE INSERT ON History WHEN NEW.UserName = 'bad' "
                u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s};
    return {u"CREATE FUNCTION refuse_bad_rows() RETURNS trigger AS $$ BEGIN IF NEW.UserName = 'bad' THEN "
            u"RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s,
            u"CREATE TRIGGER refuse_bad_rows BEFORE INSERT ON History FOR EACH ROW "
            u"EXECUTE FUNCTION refuse_bad_rows()"_s};
}

// The History table held locked by another connection in an open transaction,
// as another counter's long transaction would hold it: taken on a thread of its
// own, released when this object goes, or after `maxHoldMs` at the latest.
class HeldTableLock
{
public:
    HeldTableLock(const HistoryLocation &location, int maxHoldMs)
    {
        m_thread.reset(QThread::create([this, location, maxHoldMs] {
            const QString name = u"history-test-lock"_s;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
                db.setHostName(location.host);
                db.setPort(location.port);
                db.setUserName(location.user);
                db.setPassword(location.password);
                db.setDatabaseName(location.database);
                QSqlQuery lock(db);
                m_locked = db.open() && db.transaction() &&
                           lock.exec(u"LOCK TABLE History IN ACCESS EXCLUSIVE MODE"_s);
                m_taken.release();
                m_release.tryAcquire(1, maxHoldMs);
                lock.finish();
                db.rollback();
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }));
        m_thread->start();
        m_taken.acquire();
    }
    ~HeldTableLock()
    {
        m_release.release();
        m_thread->wait();
    }
    HeldTableLock(const HeldTableLock &) = delete;
    HeldTableLock &operator=(const HeldTableLock &) = delete;

    bool isLocked() const { return m_locked; }

private:
    QSemaphore m_taken;
    QSemaphore m_release;
    bool m_locked = false;
    std::unique_ptr<QThread> m_thread;
};

void addBackendRows()
{
    QTest::addColumn<QString>("backend");
    for (const QString &backend : historyBackends())
        QTest::newRow(qPrintable(backend)) << backend;
}

} // namespace

class HistoryDatabaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void locations_data();
    void locations();
    void upgradeStatements_data();
    void upgradeStatements();
    void createsNewDatabase_data() { addBackendRows(); }
    void createsNewDatabase();
    void upgradesOldDatabase_data();
    void upgradesOldDatabase();
    void storesAndFinds_data() { addBackendRows(); }
    void storesAndFinds();
    void failedRowKeepsEarlierRows_data() { addBackendRows(); }
    void failedRowKeepsEarlierRows();
    void marksRemoved_data() { addBackendRows(); }
    void marksRemoved();
    void lockedTableFailsInTime_data() { addBackendRows(); }
    void lockedTableFailsInTime();
    void highestSerial_data();
    void highestSerial();
};

void HistoryDatabaseTest::locations_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");

    QTest::newRow("empty: SQLite") << u""_s << true << u""_s << 0 << u""_s << u""_s << u""_s;
    QTest::newRow("full URL") << u"postgresql://wt:secret@db.local:5433/history"_s << true << u"db.local"_s
                              << 5433 << u"wt"_s << u"secret"_s << u"history"_s;
    QTest::newRow("default port, escapes") << u"postgresql://w%40t:p%2Fw@10.0.0.2/h"_s << true
                                           << u"10.0.0.2"_s << 5432 << u"w@t"_s << u"p/w"_s << u"h"_s;
    QTest::newRow("postgres scheme") << u"postgres://h/db"_s << true << u"h"_s << 5432 << u""_s << u""_s
                                     << u"db"_s;
    QTest::newRow("no database") << u"postgresql://h:5432/"_s << false << u""_s << 0 << u""_s << u""_s
                                 << u""_s;
    QTest::newRow("no host") << u"postgresql:///db"_s << false << u""_s << 0 << u""_s << u""_s << u""_s;
    QTest::newRow("other scheme") << u"mysql://h/db"_s << false << u""_s << 0 << u""_s << u""_s << u""_s;
    QTest::newRow("a path") << u"/var/lib/history.db"_s << false << u""_s << 0 << u""_s << u""_s << u""_s;
}

void HistoryDatabaseTest::locations()
{
    QFETCH(QString, setting);
    QFETCH(bool, valid);
    const std::optional<HistoryLocation> location = parseHistoryLocation(setting, u"/data"_s);
    QCOMPARE(location.has_value(), valid);
    if (!valid)
        return;
    if (setting.isEmpty()) {
        QCOMPARE(location->engine, HistoryLocation::Engine::SQLite);
        QCOMPARE(location->file, u"/data/History.db"_s);
        return;
    }
    QCOMPARE(location->engine, HistoryLocation::Engine::PostgreSQL);
    QTEST(location->host, "host");
    QTEST(location->port, "port");
    QTEST(location->user, "user");
    QTEST(location->password, "password");
    QTEST(location->database, "database");
}

void HistoryDatabaseTest::upgradeStatements_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("expected");
    const QStringList customer = {
        u"ALTER TABLE History ADD FirstName varchar(50)"_s, u"ALTER TABLE History ADD LastName varchar(50)"_s,
        u"ALTER TABLE History ADD Phone varchar(50)"_s,     u"ALTER TABLE History ADD Location varchar(50)"_s,
        u"ALTER TABLE History ADD Comment varchar(50)"_s,   u"ALTER TABLE History ADD Email varchar(50)"_s};
    QTest::newRow("2") << 2
                       << QStringList{u"UPDATE Version SET Version=3 WHERE Version=2"_s,
                                      u"ALTER TABLE History ADD Router varchar(50)"_s,
                                      u"UPDATE Version SET Version=4 WHERE Version=3"_s} +
                              customer;
    QTest::newRow("0 starts with the version table")
        << 0
        << QStringList{u"CREATE TABLE Version (Version int)"_s,
                       u"INSERT INTO Version VALUES (1)"_s,
                       u"ALTER TABLE History ADD Serial int"_s,
                       u"UPDATE Version SET Version=2 WHERE Version=1"_s,
                       u"ALTER TABLE History ADD Validity varchar(50)"_s,
                       u"UPDATE Version SET Version=3 WHERE Version=2"_s,
                       u"ALTER TABLE History ADD Router varchar(50)"_s,
                       u"UPDATE Version SET Version=4 WHERE Version=3"_s} +
               customer;
    QTest::newRow("4: nothing") << 4 << QStringList();
    QTest::newRow("unknown: nothing") << 9 << QStringList();
}

void HistoryDatabaseTest::upgradeStatements()
{
    QFETCH(int, from);
    QTEST(historyUpgradeStatements(from), "expected");
}

void HistoryDatabaseTest::createsNewDatabase()
{
    QFETCH(QString, backend);
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());

    HistoryDatabase history;
    QVERIFY2(history.open(*location), qPrintable(history.lastError()));
    const QSqlDatabase db = history.connection();
    QCOMPARE(readHistoryVersion(db), 4);
    QCOMPARE(columnsOf(db),
             (QStringList{u"username"_s, u"password"_s, u"profile"_s, u"router"_s, u"created"_s,
                          u"generator"_s, u"validity"_s, u"price"_s, u"serial"_s, u"firstname"_s,
                          u"lastname"_s, u"phone"_s, u"location"_s, u"comment"_s, u"email"_s}));
    QSqlQuery versions(db);
    QVERIFY(versions.exec(u"SELECT COUNT(*) FROM Version"_s) && versions.next());
    QCOMPARE(versions.value(0).toInt(), 1);
    if (location->engine == HistoryLocation::Engine::SQLite) {
        QSqlQuery index(db);
        QVERIFY(index.exec(u"SELECT name FROM sqlite_master WHERE type = 'index'"_s) && index.next());
        QCOMPARE(index.value(0).toString(), u"HistoryIndex"_s);
        // It holds voucher passwords.
        QCOMPARE(permissionBits(location->file), 0600);
    } else {
        QSqlQuery index(db);
        QVERIFY(index.exec(u"SELECT indexname FROM pg_indexes WHERE tablename = 'history'"_s) &&
                index.next());
        QCOMPARE(index.value(0).toString(), u"historyindex"_s);
    }
    // Opening again changes nothing.
    history.close();
    QVERIFY(history.open(*location));
    QCOMPARE(readHistoryVersion(history.connection()), 4);
    QCOMPARE(columnsOf(history.connection()).size(), 15);
}

void HistoryDatabaseTest::upgradesOldDatabase_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("old");
    const QString original = u"CREATE TABLE History (UserName varchar(50), Password varchar(50), "
                             u"Profile varchar(50), Created %1, Generator varchar(50), Price int)"_s;
    for (const QString &backend : historyBackends()) {
        const QString created = backend == u"sqlite" ? u"datetime"_s : u"timestamp"_s;
        QTest::addRow("%s: version table missing", qPrintable(backend))
            << backend
            << QStringList{original.arg(created),
                           u"INSERT INTO History (UserName, Price) VALUES ('old', 300)"_s};
        QTest::addRow("%s: version 2", qPrintable(backend))
            << backend
            << QStringList{original.arg(created),
                           u"ALTER TABLE History ADD Serial int"_s,
                           u"ALTER TABLE History ADD Validity varchar(50)"_s,
                           u"CREATE TABLE Version (Version int)"_s,
                           u"INSERT INTO Version VALUES (2)"_s,
                           u"INSERT INTO History (UserName, Price, Serial) VALUES ('old', 300, 5)"_s};
    }
}

void HistoryDatabaseTest::upgradesOldDatabase()
{
    QFETCH(QString, backend);
    QFETCH(QStringList, old);
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());
    QDir().mkpath(folder.dataFolder());
    QVERIFY(executeOn(*location, old));

    HistoryDatabase history;
    QVERIFY2(history.open(*location), qPrintable(history.lastError()));
    QCOMPARE(readHistoryVersion(history.connection()), 4);
    const QStringList columns = columnsOf(history.connection());
    for (const char *column : {"serial", "validity", "router", "firstname", "email"})
        QVERIFY2(columns.contains(QLatin1StringView(column)), column);

    // The old row is still there and new rows go in beside it.
    QVERIFY(storeHistoryRows(history.connection(), {row(u"new"_s, u"2026-12-10 10:00:00"_s)}) == 1);
    QSqlQuery query(history.connection());
    QVERIFY(query.exec(u"SELECT UserName, Price FROM History ORDER BY UserName DESC"_s));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), u"old"_s);
    QCOMPARE(query.value(1).toInt(), 300);
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), u"new"_s);
}

void HistoryDatabaseTest::storesAndFinds()
{
    QFETCH(QString, backend);
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());
    HistoryDatabase history;
    QVERIFY(history.open(*location));
    const QSqlDatabase db = history.connection();

    HistoryRow full = row(u"a1"_s, u"2026-12-10 00:00:00"_s);
    full.FirstName = u"Zoë"_s;
    full.Comment = u"quarto 12"_s;
    full.Serial = 4000000000u; // beyond a signed 32-bit column
    HistoryRow noSerial = row(u"a3"_s, u"2026-12-10 23:59:59"_s, u"o'brien"_s, u"Bar d'Ana"_s);
    noSerial.Serial.reset();
    const QList<HistoryRow> rows = {
        full,
        row(u"a2"_s, u"2026-12-10 12:30:00"_s, u"bia"_s),
        noSerial,
        row(u"before"_s, u"2026-12-09 23:59:59"_s),
        row(u"after"_s, u"2026-12-11 00:00:00"_s),
    };
    QCOMPARE(storeHistoryRows(db, rows), 5);

    const QDate day(2026, 12, 10);
    const auto find = [&](HistoryFilter filter) {
        std::optional<QList<HistoryRow>> found = findHistoryRows(db, filter);
        return found ? names(*found) : QStringList{u"<error>"_s};
    };
    QCOMPARE(find({day, day, {}, {}}), (QStringList{u"a1"_s, u"a2"_s, u"a3"_s}));
    QCOMPARE(find({day.addDays(-1), day.addDays(1), {}, {}}),
             (QStringList{u"before"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"after"_s}));
    QCOMPARE(find({day, day.addDays(-1), {}, {}}), QStringList());
    QCOMPARE(find({day, day, u"bia"_s, {}}), QStringList{u"a2"_s});
    // Names with an apostrophe are values like any other.
    QCOMPARE(find({day, day, u"o'brien"_s, {}}), QStringList{u"a3"_s});
    QCOMPARE(find({day, day, {}, u"Bar d'Ana"_s}), QStringList{u"a3"_s});
    QCOMPARE(find({day, day, u"ana"_s, u"Loja"_s}), QStringList{u"a1"_s});
    QCOMPARE(find({day, day, u"ANA"_s, {}}), QStringList());

    const QList<HistoryRow> found = *findHistoryRows(db, {day, day, u"ana"_s, {}});
    QCOMPARE(found.size(), 1);
    const HistoryRow &back = found[0];
    QCOMPARE(back.Password, full.Password);
    QCOMPARE(back.Profile, u"!#1 Hora"_s);
    QCOMPARE(back.Created, full.Created);
    QCOMPARE(back.Validity, u"1h"_s);
    QCOMPARE(back.Price, 500);
    QCOMPARE(back.Serial, std::optional<quint32>(4000000000u));
    QCOMPARE(back.FirstName, u"Zoë"_s);
    QCOMPARE(back.Comment, u"quarto 12"_s);
    QCOMPARE(back.Email, u"a1@example.com"_s);
    QVERIFY(!(*findHistoryRows(db, {day, day, u"o'brien"_s, {}}))[0].Serial);
}

void HistoryDatabaseTest::failedRowKeepsEarlierRows()
{
    QFETCH(QString, backend);
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());
    HistoryDatabase history;
    QVERIFY(history.open(*location));
    QVERIFY(executeOn(*location, refuseBadRows(location->engine)));

    const QList<HistoryRow> rows = {
        row(u"v1"_s, u"2026-12-10 10:00:00"_s), row(u"v2"_s, u"2026-12-10 10:00:01"_s),
        row(u"bad"_s, u"2026-12-10 10:00:02"_s), row(u"v4"_s, u"2026-12-10 10:00:03"_s),
        row(u"v5"_s, u"2026-12-10 10:00:04"_s)};
    QCOMPARE(storeHistoryRows(history.connection(), rows), 2);
    const QDate day(2026, 12, 10);
    QCOMPARE(names(*findHistoryRows(history.connection(), {day, day, {}, {}})),
             (QStringList{u"v1"_s, u"v2"_s}));
    // The connection is still good for the next run.
    QCOMPARE(storeHistoryRows(history.connection(), {rows[3]}), 1);
}

void HistoryDatabaseTest::marksRemoved()
{
    QFETCH(QString, backend);
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());
    HistoryDatabase history;
    QVERIFY(history.open(*location));
    const QSqlDatabase db = history.connection();
    HistoryRow withoutSerial = row(u"abc"_s, u"2026-12-10 09:00:00"_s);
    withoutSerial.Serial.reset();
    HistoryRow other = row(u"abc"_s, u"2026-12-10 09:30:00"_s);
    other.Serial = 8;
    QCOMPARE(storeHistoryRows(db, {row(u"abc"_s, u"2026-12-10 08:00:00"_s), withoutSerial, other}), 3);

    QVERIFY(markHistoryRowRemoved(db, u"abc"_s, 7u));
    QVERIFY(markHistoryRowRemoved(db, u"abc"_s, std::nullopt));
    QVERIFY(!markHistoryRowRemoved(db, u"abc"_s, 9u));
    const QDate day(2026, 12, 10);
    const QList<HistoryRow> rows = *findHistoryRows(db, {day, day, {}, {}});
    QCOMPARE(names(rows), (QStringList{u"|abc"_s, u"|abc"_s, u"abc"_s}));
    QVERIFY(isRemovedRow(rows[0]) && isHotSpotRow(rows[0]));
    QCOMPARE(shownUserName(rows[0]), u"abc"_s);
    QCOMPARE(shownProfile(rows[0]), u"1 Hora"_s);
}

void HistoryDatabaseTest::lockedTableFailsInTime()
{
    QFETCH(QString, backend);
    if (backend == u"sqlite")
        QSKIP("SQLite waits for a busy file for a bounded time already");
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());
    {
        HistoryDatabase creating;
        QVERIFY2(creating.open(*location), qPrintable(creating.lastError()));
    }

    const QDate day(2026, 12, 10);
    HistoryDatabase history;
    {
        // Held for 40 s at most: without a limit of its own, the program would
        // wait that long and then store the row.
        HeldTableLock lock(*location, 40000);
        QVERIFY(lock.isLocked());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(history.open(*location), qPrintable(history.lastError()));
        QCOMPARE(storeHistoryRows(history.connection(), {row(u"v1"_s, u"2026-12-10 10:00:00"_s)}), 0);
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    }
    // Nothing was stored; the connection serves the next use once the lock is gone.
    QCOMPARE(names(*findHistoryRows(history.connection(), {day, day, {}, {}})), QStringList());
    QCOMPARE(storeHistoryRows(history.connection(), {row(u"v2"_s, u"2026-12-10 10:00:01"_s)}), 1);
    QCOMPARE(names(*findHistoryRows(history.connection(), {day, day, {}, {}})), QStringList{u"v2"_s});
}

void HistoryDatabaseTest::highestSerial_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QList<qint64>>("serials"); // the Serial column's values; -1: NULL
    QTest::addColumn<quint32>("highest");

    const QList<std::tuple<const char *, QList<qint64>, quint32>> cases = {
        {"no rows", {}, 0},
        {"in any order, with rows of old versions", {3, 10, -1, 7}, 10},
        {"only rows without serial", {-1, -1}, 0},
        {"the highest a voucher gets", {999999999, 12}, 999999999},
        // The column is a signed int that anything may have written; only the
        // serials vouchers get hold the counter.
        {"numbers no voucher gets left out", {0, -5, 1000000000, 2147483647, 42}, 42},
    };
    for (const QString &backend : historyBackends()) {
        for (const auto &[name, serials, highest] : cases)
            QTest::addRow("%s, %s", qPrintable(backend), name) << backend << serials << highest;
    }
}

void HistoryDatabaseTest::highestSerial()
{
    QFETCH(QString, backend);
    QFETCH(QList<qint64>, serials);
    QFETCH(quint32, highest);
    TestFolder folder;
    FRESH_HISTORY(location, backend, folder.dataFolder());
    HistoryDatabase history;
    // Not open: nothing is known.
    QCOMPARE(highestHistorySerial(history.connection()), std::nullopt);
    QVERIFY(history.open(*location));
    // Written by a connection of its own, around the program's writer.
    QStringList inserts;
    for (qint64 serial : serials) {
        inserts << u"INSERT INTO History (UserName, Serial) VALUES ('u', %1)"_s.arg(
            serial == -1 ? u"NULL"_s : QString::number(serial));
    }
    QVERIFY(executeOn(*location, inserts));
    QCOMPARE(highestHistorySerial(history.connection()), std::optional<quint32>(highest));
}

WIFITICKETER_TEST(HistoryDatabaseTest)
#include "historydatabasetest.moc"
