#pragma once

#include <QString>
#include <optional>

// Where the voucher history lives: the SQLite file History.db in the data
// folder, or a PostgreSQL database shared by several counters.
struct HistoryLocation
{
    enum class Engine
    {
        SQLite,
        PostgreSQL
    };

    Engine engine = Engine::SQLite;
    QString file; // SQLite
    QString host; // PostgreSQL, with the next ones
    int port = 5432;
    QString user;
    QString password;
    QString database;
};

// History.db in the data folder.
QString historyFilePath(const QString &dataFolder);

// The location named by the "HistoryDatabase" setting: empty for the SQLite
// file in the data folder, or "postgresql://user:password@host:port/dbname"
// (user, password and port optional; percent-escapes allowed). Nothing when the
// text names neither.
std::optional<HistoryLocation> parseHistoryLocation(const QString &setting, const QString &dataFolder);
