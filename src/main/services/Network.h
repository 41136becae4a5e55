#pragma once

class QNetworkAccessManager;

// The process-wide network access manager (one thread, shared connections).
QNetworkAccessManager *sharedNetwork();

// Inactivity limit of a transfer: a server that stops answering ends the request.
inline constexpr int kTransferTimeoutMs = 30000;
