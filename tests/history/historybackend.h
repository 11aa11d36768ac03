#pragma once

#include "history/historylocation.h"

#include <QString>
#include <QStringList>
#include <optional>

// The history tests run on SQLite and, when WIFITICKETER_TEST_POSTGRES names a
// database ("postgresql://user:password@host:port/dbname"), on PostgreSQL too.
// CI starts a server and sets it; without it the PostgreSQL rows are skipped.
QStringList historyBackends();

// The "HistoryDatabase" setting for the backend: empty for SQLite.
QString historySetting(const QString &backend);

// The backend's database, emptied of the history tables; nothing when the
// backend is not available here (the test then skips) or cannot be emptied.
std::optional<HistoryLocation> freshHistory(const QString &backend, const QString &dataFolder);

// Runs statements on the backend's database through a connection of its own.
bool executeOn(const HistoryLocation &location, const QStringList &statements);
