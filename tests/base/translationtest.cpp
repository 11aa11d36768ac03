#include "routerharness.h"
#include "runrecorder.h"
#include "scriptedinteraction.h"
#include "testfolder.h"
#include "testmain.h"

#include "config/appuser.h"
#include "config/hotspotprofile.h"
#include "config/routersfile.h"
#include "design/designsharing.h"
#include "design/voucherdesign.h"
#include "generation/voucherprofile.h"
#include "generation/voucherrecord.h"
#include "history/historysearch.h"
#include "history/openhistory.h"
#include "router/hotspotusers.h"
#include "router/routerinfo.h"
#include "router/routersession.h"
#include "routeros/session.h"
#include "session/appstate.h"
#include "session/programlogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Makes the core tell the operator something; gives the texts the operator got.
using Trigger = std::function<QStringList()>;
Q_DECLARE_METATYPE(Trigger)

namespace {

// Gives every text its source between brackets, so what the operator gets
// shows which parts went through the translation and that the source came in
// unchanged.
class BracketTranslator : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return u"⟦"_s + QString::fromUtf8(sourceText) + u"⟧"_s;
    }
    bool isEmpty() const override { return false; }
};

// A folder where the data folder should be is a file: nothing can be written
// into it.
QString blockedDataFolder(const TestFolder &folder)
{
    QDir().mkpath(folder.path());
    QFile blocker(folder.dataFolder());
    if (blocker.open(QIODevice::WriteOnly))
        blocker.write("keep");
    return folder.dataFolder();
}

QStringList unreachableRouterTexts()
{
    ScriptedInteraction interaction;
    ApiConnection connection;
    openSession(connection, unreachableRouter(u"Loja"_s), interaction);
    return interaction.texts();
}

QStringList refusedLoginTexts()
{
    RouterHarness h;
    if (!h.start())
        return {u"<no router>"_s};
    h.state.routers[0].ApiPassword = u"errada"_s;
    h.openSession();
    return h.interaction.texts();
}

QStringList refusedHotSpotUserTexts()
{
    routersim::RouterBehaviour behaviour;
    behaviour.refuseAdds = true;
    RouterHarness h(routersim::defaultRouterState(), behaviour);
    if (!h.start() || !h.openSession())
        return {u"<no session>"_s};
    HotSpotProfile hotSpot;
    hotSpot.Name = u"1 hora"_s;
    hotSpot.Validity = 3600;
    hotSpot.RouterProfile = u"1hora"_s;
    createHotSpotVoucher(h.voucherContext(), hotSpotProfile(hotSpot), std::nullopt);
    h.closeSession();
    return h.interaction.texts();
}

QStringList noHotSpotRouterTexts()
{
    ScriptedInteraction interaction;
    listHotSpotNames({}, interaction);
    return interaction.texts();
}

QStringList programLoginTexts(const QString &password, bool needSettings)
{
    TestFolder folder;
    AppState state(folder.storagePaths());
    state.users = {{u"caixa"_s, u"certa"_s, false, false, false}};
    ScriptedInteraction interaction;
    checkProgramUser(state, u"caixa"_s, password, needSettings, interaction);
    return interaction.texts();
}

QStringList unreachableHistoryTexts()
{
    TestFolder folder;
    BatchList batch;
    VoucherRecord &record =
        newVoucherRecord(batch, makeVoucherProfile(u"1 Hora"_s, 300, u"1h"_s, PriceFormat{u"%c"_s, {}}));
    record.UserName = u"abc123"_s;
    record.Password = u"pw"_s;
    bool warningShown = false;
    ScriptedInteraction interaction;
    recordAsRun(batch, u"Loja"_s, {u"postgresql://nobody:secret@127.0.0.1:1/history"_s, folder.dataFolder()},
                folder.settingsFile(), warningShown, interaction);
    return interaction.texts();
}

QStringList historyTotalsTexts()
{
    HistorySearchResult result;
    result.rows.resize(3);
    result.total = 1000;
    result.suppressed = 250;
    return {historyTotalsLine(result, {QDate(2026, 12, 8), QDate(2026, 12, 9), {}, {}},
                              PriceFormat{u"%c"_s, {}})};
}

QStringList routersNotSavedTexts()
{
    TestFolder folder;
    ScriptedInteraction interaction;
    saveRouters(blockedDataFolder(folder), {}, interaction);
    return interaction.texts();
}

QStringList designNotExportedTexts()
{
    TestFolder folder;
    ScriptedInteraction interaction;
    shareDesign(blockedDataFolder(folder) + u"/Padrão.vcd"_s, makeDefaultDesign(), interaction);
    return interaction.texts();
}

} // namespace

class TranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void operatorTextsAreTranslated_data();
    void operatorTextsAreTranslated();

private:
    std::unique_ptr<BracketTranslator> m_translator;
};

void TranslationTest::init()
{
    m_translator = std::make_unique<BracketTranslator>();
    QVERIFY(QCoreApplication::installTranslator(m_translator.get()));
}

void TranslationTest::cleanup()
{
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

void TranslationTest::operatorTextsAreTranslated_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("router cannot be reached")
        << Trigger(unreachableRouterTexts)
        << QStringList{
               u"⟦Ocorreu um erro ao conectar ao roteador Mikrotik Loja.\nVerifique se digitou o IP e a "
               u"porta API corretos.\n\nCertifique que o serviço API está habilitado no roteador.⟧"_s};
    QTest::addRow("router refuses the login")
        << Trigger(refusedLoginTexts)
        << QStringList{
               u"⟦Ocorreu um erro durante autentição no router 127.0.0.1 .\nVerifique o usuário e senha.⟧"_s};
    // The fixed text and the router's answer are translated each on its own;
    // the line break between them stays.
    QTest::addRow("router refuses the hotspot user")
        << Trigger(refusedHotSpotUserTexts)
        << QStringList{u"⟦Ocorreu um erro durante a criação do usuário.⟧\n"
                       u"⟦Resposta do router \"not enough permissions (9)\".⟧"_s};
    QTest::addRow("no router with hotspot profiles")
        << Trigger(noHotSpotRouterTexts)
        << QStringList{u"⟦Ele não encontrou um roteador com perfis hotspot ativado.⟧"_s};
    QTest::addRow("wrong program password")
        << Trigger([] { return programLoginTexts(u"errada"_s, false); })
        << QStringList{u"⟦Nome de usuário ou senha inválido.\n\nPor padrão os campos Nome de usuário e senha "
                       u"são vazios.⟧"_s};
    QTest::addRow("no access to the settings")
        << Trigger([] { return programLoginTexts(u"certa"_s, true); })
        << QStringList{
               u"⟦Este usuário não está autorizado para acessar as configurações.\n\nEntre em contato com "
               u"o administrador para detalhes.⟧"_s};
    QTest::addRow("history cannot be reached")
        << Trigger(unreachableHistoryTexts)
        << QStringList{u"⟦Erro: Não foi possível acessar o banco de dados de histórico.⟧"_s};
    // LC_ALL=C.UTF-8: dates as month/day/year.
    QTest::addRow("history totals line")
        << Trigger(historyTotalsTexts)
        << QStringList{u"⟦3 usuário gerados de 12/08/26 até 12/09/26. Total: 10,00, suprimido: 2,50⟧"_s};
    QTest::addRow("routers cannot be saved")
        << Trigger(routersNotSavedTexts)
        << QStringList{u"⟦Ocorreu um erro inesperado salvar as definições do router.⟧"_s};
    QTest::addRow("design cannot be exported")
        << Trigger(designNotExportedTexts)
        << QStringList{
               u"⟦Não foi possível exportar o design do voucher. Um erro ocorreu ao salvar o arquivo.⟧"_s};
    QTest::addRow("program user without a name")
        << Trigger([] { return QStringList{userDisplayName(AppUser{})}; }) << QStringList{u"⟦< vazio >⟧"_s};
}

void TranslationTest::operatorTextsAreTranslated()
{
    QFETCH(Trigger, trigger);
    QFETCH(QStringList, expected);
    QCOMPARE(trigger(), expected);
}

WIFITICKETER_TEST(TranslationTest)
#include "translationtest.moc"
