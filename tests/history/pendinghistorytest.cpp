#include "historybackend.h"
#include "runrecorder.h"
#include "scriptedinteraction.h"
#include "testfolder.h"
#include "testmain.h"

#include "history/historydatabase.h"
#include "history/historysearch.h"
#include "history/openhistory.h"
#include "history/pendinghistory.h"
#include "history/pendingjournal.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Unreachable = u"Erro: Não foi possível acessar o banco de dados de histórico."_s;

// A PostgreSQL server address where nothing listens: connections are refused at once.
const QString NowhereSetting = u"postgresql://nobody:secret@127.0.0.1:1/history"_s;

struct HistoryFixture
{
    explicit HistoryFixture(const QString &setting) : place{setting, folder.dataFolder()}
    {
        profile = makeVoucherProfile(u"1 Hora"_s, 300, u"1h"_s, PriceFormat{u"%c"_s, {}});
    }

    // A batch of vouchers as a run leaves it.
    void makeBatch(const QStringList &names, qint64 created)
    {
        clearBatch(batch);
        for (const QString &name : names) {
            VoucherRecord &record = newVoucherRecord(batch, profile);
            record.UserName = name;
            record.Password = u"pw"_s;
            record.Created = created;
            record.Serial = 1;
            record.Generator = u"caixa"_s;
        }
    }

    // The batch recorded as a run on the router "Loja" records it.
    void insert() { recordAsRun(batch, u"Loja"_s, place, folder.settingsFile(), warningShown, interaction); }

    std::optional<HistorySearchResult> search(const QDate &day)
    {
        HistoryDatabase history;
        if (!openHistory(history, place))
            return std::nullopt;
        return searchHistory(history, {day, day, {}, {}});
    }

    QStringList storedNames(const QDate &day)
    {
        std::optional<HistorySearchResult> found = search(day);
        if (!found)
            return {u"<unreachable>"_s};
        QStringList names;
        for (const HistoryRow &row : found->rows)
            names << row.UserName;
        return names;
    }

    QStringList pendingNames() const
    {
        QStringList names;
        for (const HistoryRow &row : readJournal(folder.dataFolder()).value_or(JournalState{}).waiting)
            names << row.UserName;
        return names;
    }

    TestFolder folder;
    HistoryPlace place;
    BatchList batch;
    bool warningShown = false;
    ScriptedInteraction interaction;
    std::shared_ptr<VoucherProfile> profile;
};

} // namespace

class PendingHistoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pendingUntilReachable_data();
    void pendingUntilReachable();
    void longTextsAreKept();
    void pendingFile();
};

void PendingHistoryTest::pendingUntilReachable_data()
{
    QTest::addColumn<QString>("backend");
    for (const QString &backend : historyBackends())
        QTest::newRow(qPrintable(backend)) << backend;
}

// A database that cannot be reached during two runs and can at the third: the
// operator hears of it once, the vouchers wait in the pending file, and all of
// them are stored, in order, at the third run.
void PendingHistoryTest::pendingUntilReachable()
{
    QFETCH(QString, backend);
    HistoryFixture f(NowhereSetting);
    const std::optional<HistoryLocation> location = freshHistory(backend, f.folder.dataFolder());
    if (!location) {
        if (backend != u"sqlite" && historySetting(backend).isEmpty())
            QSKIP("WIFITICKETER_TEST_POSTGRES names no PostgreSQL database");
        QFAIL("the history database of the backend cannot be reached");
    }
    const QDateTime noon(QDate(2026, 12, 10), QTime(12, 0));

    f.makeBatch({u"a1"_s, u"a2"_s}, noon.toSecsSinceEpoch());
    f.insert();
    QCOMPARE(f.interaction.texts(), QStringList{Unreachable});
    QCOMPARE(f.interaction.events[0].icon, MessageIcon::Warning);
    QCOMPARE(f.pendingNames(), (QStringList{u"a1"_s, u"a2"_s}));
    QCOMPARE(permissionBits(pendingHistoryPath(f.folder.dataFolder())), 0600);

    f.makeBatch({u"b1"_s}, noon.toSecsSinceEpoch() + 60);
    f.insert();
    QCOMPARE(f.interaction.texts().size(), 1); // told once
    QCOMPARE(f.pendingNames(), (QStringList{u"a1"_s, u"a2"_s, u"b1"_s}));

    f.place.database = historySetting(backend);
    f.makeBatch({u"c1"_s}, noon.toSecsSinceEpoch() + 120);
    f.insert();
    QCOMPARE(f.interaction.texts().size(), 1);
    QVERIFY(f.pendingNames().isEmpty());
    QCOMPARE(f.storedNames(noon.date()), (QStringList{u"a1"_s, u"a2"_s, u"b1"_s, u"c1"_s}));

    // Unreachable again: the operator is told again.
    f.place.database = NowhereSetting;
    f.makeBatch({u"d1"_s}, noon.toSecsSinceEpoch() + 180);
    f.insert();
    QCOMPARE(f.interaction.texts(), (QStringList{Unreachable, Unreachable}));

    // Rows waiting are stored by any use of the history, a search too.
    f.place.database = historySetting(backend);
    QCOMPARE(f.storedNames(noon.date()), (QStringList{u"a1"_s, u"a2"_s, u"b1"_s, u"c1"_s, u"d1"_s}));
    QVERIFY(f.pendingNames().isEmpty());
}

void PendingHistoryTest::longTextsAreKept()
{
    HistoryFixture f{QString()};
    f.profile->Title = QString(60, u'T');
    f.makeBatch({QString(70, u'n')}, QDateTime(QDate(2026, 12, 10), QTime(9, 0)).toSecsSinceEpoch());
    VoucherRecord &record = f.batch.front();
    record.HotSpotUser = true;
    record.Comment = QString(49, u'c') + u"😀"_s; // a surrogate pair across the column's end
    f.insert();
    QVERIFY(f.interaction.events.isEmpty());

    const std::optional<HistorySearchResult> found = f.search(QDate(2026, 12, 10));
    QVERIFY(found && found->rows.size() == 1);
    const HistoryRow &row = found->rows[0];
    QCOMPARE(row.UserName, QString(50, u'n'));
    QCOMPARE(row.Profile, u"!#"_s + QString(48, u'T'));
    QCOMPARE(row.Comment, QString(49, u'c'));
}

void PendingHistoryTest::pendingFile()
{
    HistoryRow row;
    row.UserName = u"ana \"x\"\nb"_s;
    row.Password = u"p,w"_s;
    row.Profile = u"!#1 Hora"_s;
    row.Created = QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7));
    row.Price = -20;
    row.Serial = 4294967295u;
    row.Email = u"é@x"_s;
    HistoryRow noSerial = row;
    noSerial.Serial.reset();

    JournalState pending;
    pending.waiting = {row, noSerial};
    pending.unreadable = {"{\"UserName\": 3}", "not json"};
    const JournalState back = replayJournal(compactJournal(pending));
    QCOMPARE(back.waiting.size(), 2);
    QCOMPARE(back.waiting[0].UserName, row.UserName);
    QCOMPARE(back.waiting[0].Password, row.Password);
    QCOMPARE(back.waiting[0].Created, row.Created);
    QCOMPARE(back.waiting[0].Price, -20);
    QCOMPARE(back.waiting[0].Serial, row.Serial);
    QCOMPARE(back.waiting[0].Email, row.Email);
    QVERIFY(!back.waiting[1].Serial);
    // What cannot be read is kept as it is, never dropped.
    QCOMPARE(back.unreadable, pending.unreadable);

    const JournalState damaged =
        replayJournal("{\"UserName\":\"a\",\"Created\":\"2026-12-10 09:00:00\","
                             "\"Price\":1,\"Serial\":-1}\n\n{\"UserName\":\"b\"}\n");
    QCOMPARE(damaged.waiting.size(), 0);
    QCOMPARE(damaged.unreadable.size(), 2);
}

WIFITICKETER_TEST(PendingHistoryTest)
#include "pendinghistorytest.moc"
