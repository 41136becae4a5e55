#pragma once

#include "BackendEnv.h"

#include <QString>

// Points this process at the room server that the "chat" fixture started:
// sets the TOLVINAR_CHAT_* variables from the env file its start script wrote.
inline bool loadChatEnv(const QString &envFile)
{
    return loadFixtureEnv(envFile, "TOLVINAR_CHAT_");
}
