#pragma once

#include "appuser.h"
#include "base/regvalue.h"
#include "routerconfig.h"

#include <QList>
#include <QString>

class OperatorInteraction;
class SettingsKey;

// Values of installations from before the router list and the program user
// list existed. They are read, never written, and seed the first router(s) and
// the first program user.
struct LegacySettings
{
    QString MikrotikAddress = QStringLiteral("127.0.0.1");
    QString MikrotikApiPort = QStringLiteral("8728");
    QString MikrotikUser = QStringLiteral("admin"); // stored scrambled, as are the next ones
    QString MikrotikPassword;
    QString MikrotikCustomer;
    bool MacBinding = false;
    bool EnableUserManager = true;
    bool OneRouter = true; // one router serves both kinds of profiles
    QString MikrotikHotSpotAddress = QStringLiteral("127.0.0.1");
    QString MikrotikHotSpotApiPort = QStringLiteral("8728");
    QString MikrotikHotSpotUser = QStringLiteral("admin");
    QString MikrotikHotSpotPassword;
    QString UserName;
    QString UserPassword;
};

// The operator's generation rules and display preferences.
struct AppSettings
{
    QString GenerateUserPrefix = QStringLiteral("user"); // random User Manager names
    bool CreateRandomUserName = true;
    bool UseUserDatabase = false;
    bool VerifyCreatedUser = false;
    bool CreateRandomPassword = true;
    bool UseOnlyNumbers = false;
    bool QueryPassword = false;
    bool QueryUserData = false;
    QString GenerateHotSpotUserPrefix = QStringLiteral("usr"); // random hotspot names
    qint64 HotSpotScheduleInterval = 600;                      // seconds between expiry script runs
    bool MinimizeToTray = true;
    qint32 GenerateUserSize = 6;
    QString UseCurrency = QStringLiteral("\u20AC"); // currency pattern
    qint32 GeneratePasswordSize = 6;
    quint32 VoucherSerial = 1; // next voucher serial
    bool AutoPrint = true;
    // Batches of random-name vouchers send their commands without waiting for
    // each reply (the router matches replies by tag); off: one command at a time.
    // Set in the settings file only; saving the settings keeps it as it is.
    bool PipelinedGeneration = true;
    // Where the voucher history is kept: empty for History.db in the data
    // folder, or "postgresql://user:password@host:port/dbname" for a database
    // several counters share.
    QString HistoryDatabase;

    // The key existed at start-up, or settings have been saved since.
    bool SettingsPresent = false;
    LegacySettings Legacy;
};

// Fills the settings and the program user list from the key; values that are
// missing or unreadable keep their defaults. Afterwards there is at least one
// program user.
void loadSettings(const SettingsKey &key, AppSettings &settings, QList<AppUser> &users);

// Writes the generation rules and the program users. When the key cannot be
// written (also when the settings file is one that is never replaced: not
// readable whole, too large or not understood) the operator is told, the file
// stays as it was and `SettingsPresent` stays as it was.
bool saveSettings(const SettingsKey &key, AppSettings &settings, const QList<AppUser> &users,
                  OperatorInteraction &interaction);

// Writes one value on its own ("AutoPrint", "VoucherSerial", "UsersData");
// failures are silent (a file that is never replaced stays as it was), the
// caller carries on.
void saveValue(const SettingsKey &key, const QString &name, const RegValue &value);

// "HotSpotScheduleInterval" as stored: 8 bytes, little-endian seconds.
RegValue intervalValue(qint64 seconds);

// The first routers of an installation without Routers.bin, from the legacy
// values: router A, and router B for hotspots when one router did not serve both.
QList<RouterConfig> legacyRouters(const LegacySettings &legacy);
