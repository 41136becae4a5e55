// Starts the Parse Server app. Every address, key and limit comes from the
// environment; nothing secret lives in the repository.
//   TOLVINAR_BACKEND_APP_ID, _CLIENT_KEY (REST key), _MASTER_KEY, _DATABASE_URI,
//     _PASSWORD_KEY (key of the passwords' digest, 32 characters or more): required
//   TOLVINAR_BACKEND_HOST (127.0.0.1), _PORT (1337)
//   TOLVINAR_BACKEND_RATE_WINDOW_MS (60000) and, per client address and window,
//     _RATE_SIGNIN, _RATE_SEARCH, _RATE_CREATE, _RATE_CHAT (30 each), _RATE_REPORT (10),
//     _RATE_LASTLEVEL (60), _RATE_HEALTH (600)
//   TOLVINAR_BACKEND_REDIS_URL (none: allowances in this process only): the
//     store the allowances of all instances share; _RATE_PREFIX its key prefix
//   TOLVINAR_BACKEND_TRUSTED_PROXY (none): comma-separated addresses of the
//     reverse proxies whose X-Forwarded-For names the client
//   TOLVINAR_BACKEND_MAX_BODY_BYTES (16384), _MAX_JSON_DEPTH (4), _MAX_JSON_WIDTH (32)
//   TOLVINAR_BACKEND_HEADERS_TIMEOUT_MS (10000), _REQUEST_TIMEOUT_MS (20000):
//     longest a client may take to send a request's headers, and all of it
//   TOLVINAR_BACKEND_MAX_CONNECTIONS (1024, fewer when the open-file limit
//     is low), _MAX_CONNECTIONS_PER_CLIENT (64): open connections at once
//   TOLVINAR_BACKEND_HASH_THREADS (cores - 1, at most 4): password hashes at once
//   TOLVINAR_BACKEND_FACEBOOK_APP_ID, _FACEBOOK_APP_SECRET (none: the Facebook
//     road is closed), _FACEBOOK_GRAPH_URL (https://graph.facebook.com/v19.0):
//     where and as whom Facebook tokens are checked
//   TOLVINAR_BACKEND_LOGS_FOLDER (none), _LOG_LEVEL (warn)
const fs = require('fs');
const http = require('http');
const path = require('path');

// Parse Server makes its default logger when it is loaded, writing to
// ./logs unless told otherwise: no log files unless asked for.
process.env.PARSE_SERVER_LOGS_FOLDER = process.env.TOLVINAR_BACKEND_LOGS_FOLDER || 'null';

const express = require('express');
const { ParseServer } = require('parse-server');
const { WinstonLoggerAdapter } = require('parse-server/lib/Adapters/Logger/WinstonLoggerAdapter');
const { definitions, uniqueKeys, droppedIndexes } = require('./schema');
const { keyOlderAccounts } = require('./migrate');
const { gate, clientKey } = require('./gate');
const { Allowances } = require('./ratelimit');
const { startParse } = require('./startup');

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`backend: ${name} is not set`);
    process.exit(2);
  }
  return value;
}

function positiveInt(name, fallback) {
  const raw = process.env[name];
  if (raw === undefined || raw === '') return fallback;
  const n = Number(raw);
  if (!Number.isInteger(n) || n <= 0) {
    console.error(`backend: ${name} must be a positive whole number, not "${raw}"`);
    process.exit(2);
  }
  return n;
}

const host = process.env.TOLVINAR_BACKEND_HOST || '127.0.0.1';
const port = positiveInt('TOLVINAR_BACKEND_PORT', 1337);
const mountPath = '/parse';

// Calls per client address and time window, for each allowance.
const windowMs = positiveInt('TOLVINAR_BACKEND_RATE_WINDOW_MS', 60000);
const limits = {
  signIn: positiveInt('TOLVINAR_BACKEND_RATE_SIGNIN', 30),
  registrationSearch: positiveInt('TOLVINAR_BACKEND_RATE_SEARCH', 30),
  createUser: positiveInt('TOLVINAR_BACKEND_RATE_CREATE', 30),
  reports: positiveInt('TOLVINAR_BACKEND_RATE_REPORT', 10),
  setLastLevel: positiveInt('TOLVINAR_BACKEND_RATE_LASTLEVEL', 60),
  health: positiveInt('TOLVINAR_BACKEND_RATE_HEALTH', 600),
  chatCredential: positiveInt('TOLVINAR_BACKEND_RATE_CHAT', 30),
};
const maxBodyBytes = positiveInt('TOLVINAR_BACKEND_MAX_BODY_BYTES', 16384);

// The calls the application makes, each with its allowance.
const routes = {
  'GET /health': 'health',
  'POST /functions/registrationSearch': 'registrationSearch',
  'POST /functions/signIn': 'signIn',
  'POST /functions/createUser': 'createUser',
  'POST /functions/setLastLevel': 'setLastLevel',
  'POST /functions/chatCredential': 'chatCredential',
  'POST /classes/reports': 'reports',
};

// Open files this process may have; connections must leave room for the
// database's and the log's.
function openFileLimit() {
  try {
    const m = /^Max open files\s+(\d+)/m.exec(fs.readFileSync('/proc/self/limits', 'utf8'));
    return m ? Number(m[1]) : Infinity;
  } catch {
    return Infinity;
  }
}
const maxConnections = positiveInt('TOLVINAR_BACKEND_MAX_CONNECTIONS', Math.max(16, Math.min(1024, openFileLimit() - 128)));
const maxPerClient = positiveInt('TOLVINAR_BACKEND_MAX_CONNECTIONS_PER_CLIENT', 64);
const headersTimeout = positiveInt('TOLVINAR_BACKEND_HEADERS_TIMEOUT_MS', 10000);
const requestTimeout = Math.max(headersTimeout, positiveInt('TOLVINAR_BACKEND_REQUEST_TIMEOUT_MS', 20000));

const logLevel = process.env.TOLVINAR_BACKEND_LOG_LEVEL || 'warn';
const logsFolder = process.env.TOLVINAR_BACKEND_LOGS_FOLDER || null;

// The gate logs each failing call once, without its body; Parse's own
// "Parse error" line for the same call would repeat it.
class OnceLogger extends WinstonLoggerAdapter {
  log(level, message, ...rest) {
    if (typeof message === 'string' && message.startsWith('Parse error: ')) return undefined;
    return super.log(level, message, ...rest);
  }
}

const masterKey = required('TOLVINAR_BACKEND_MASTER_KEY');
// The key of the passwords' keyed digest (passwords.js); Cloud Code reads it.
if (required('TOLVINAR_BACKEND_PASSWORD_KEY').length < 32) {
  console.error('backend: TOLVINAR_BACKEND_PASSWORD_KEY must be at least 32 characters');
  process.exit(2);
}
const trustedProxies = (process.env.TOLVINAR_BACKEND_TRUSTED_PROXY || '')
  .split(',')
  .map((s) => s.trim())
  .filter(Boolean);

const allowances = new Allowances({
  windowMs,
  redisUrl: process.env.TOLVINAR_BACKEND_REDIS_URL || '',
  prefix: process.env.TOLVINAR_BACKEND_RATE_PREFIX || undefined,
});

const options = {
  appId: required('TOLVINAR_BACKEND_APP_ID'),
  restAPIKey: required('TOLVINAR_BACKEND_CLIENT_KEY'),
  masterKey,
  databaseURI: required('TOLVINAR_BACKEND_DATABASE_URI'),
  cloud: path.join(__dirname, 'cloud', 'main.js'),
  mountPath,
  serverURL: `http://${host}:${port}${mountPath}`,
  schema: { definitions, lockSchemas: true, strict: true },
  allowClientClassCreation: false,
  mountGraphQL: false,
  mountPlayground: false,
  maxUploadSize: `${maxBodyBytes}b`,
  loggerAdapter: new OnceLogger({ logsFolder, logLevel }),
  logLevel,
  logsFolder,
  // Failures are logged by the gate; these would add the call's input,
  // which may hold a password.
  logLevels: {
    cloudFunctionError: 'silent',
    cloudFunctionSuccess: 'silent',
    triggerBeforeError: 'silent',
    triggerBeforeSuccess: 'silent',
    triggerAfter: 'silent',
  },
  verifyServerUrl: false,
  // Settled now rather than left to a future default.
  encodeParseObjectInCloudFunction: true,
  enableInsecureAuthAdapters: false,
  databaseOptions: { allowPublicExplain: false },
};

// One account per key and learning language, held by the database itself
// so that two creates at once cannot both pass the function's check.
async function ensureUnique(server) {
  const adapter = server.config.databaseController.adapter;
  for (const name of droppedIndexes) await adapter._client.none('DROP INDEX IF EXISTS $1:name', [name]);
  for (const [className, fields] of uniqueKeys) {
    await adapter.ensureUniqueness(className, null, [...fields]);
  }
}

// Open connections per client address (a proxy's are its clients'), and
// deadlines for each request's headers and for all of it, counted from the
// moment the connection may send it. Node's own request timeouts are not
// relied on: one idle connection keeps them from firing for the others.
function guardConnections(server) {
  const trusted = new Set(trustedProxies.map(clientKey));
  const open = new Map();
  server.on('connection', (socket) => {
    const client = clientKey(socket.remoteAddress);
    if (!trusted.has(client)) {
      const n = (open.get(client) || 0) + 1;
      if (n > maxPerClient) {
        socket.destroy();
        return;
      }
      open.set(client, n);
      socket.once('close', () => {
        const left = open.get(client) - 1;
        if (left > 0) open.set(client, left);
        else open.delete(client);
      });
    }
    socket.guard = { headers: null, whole: null };
    awaitRequest(socket);
    socket.once('close', () => clearDeadlines(socket));
  });
  server.on('request', (req, res) => {
    const socket = req.socket;
    if (!socket.guard) return;
    clearTimeout(socket.guard.headers);
    req.once('end', () => clearTimeout(socket.guard.whole));
    // The next request on a kept-alive connection gets its own deadlines.
    res.once('finish', () => {
      if (!socket.destroyed) awaitRequest(socket);
    });
  });
}

function awaitRequest(socket) {
  clearDeadlines(socket);
  const cut = () => socket.destroy();
  socket.guard.headers = setTimeout(cut, headersTimeout);
  socket.guard.whole = setTimeout(cut, requestTimeout);
  socket.guard.headers.unref();
  socket.guard.whole.unref();
}

function clearDeadlines(socket) {
  clearTimeout(socket.guard.headers);
  clearTimeout(socket.guard.whole);
}

async function start() {
  await allowances.connect();
  const parseServer = new ParseServer(options);
  await startParse(parseServer, ensureUnique);

  const app = express();
  app.set('env', 'production');
  app.disable('x-powered-by');
  app.use(
    gate({
      mountPath,
      masterKey,
      allowances,
      limits,
      routes,
      trustedProxies,
      maxBodyBytes,
      maxJsonDepth: positiveInt('TOLVINAR_BACKEND_MAX_JSON_DEPTH', 4),
      maxJsonWidth: positiveInt('TOLVINAR_BACKEND_MAX_JSON_WIDTH', 32),
    }),
  );
  app.use(mountPath, parseServer.app);
  // Whatever falls through answers plainly, never with a stack.
  app.use((err, req, res, next) => {
    if (res.headersSent) return next(err);
    res.status(500).json({ code: 1, error: 'Internal server error.' });
  });

  const server = http.createServer({ headersTimeout, requestTimeout }, app);
  server.maxConnections = maxConnections;
  guardConnections(server);
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  // Cloud Code's own queries go through the server: once it listens.
  const { keyed, left } = await keyOlderAccounts(global.Parse);
  if (keyed || left) console.log(`backend: ${keyed} older e-mail accounts keyed, ${left} left to their exact e-mail`);
  console.log(`backend: listening on http://${host}:${port}${mountPath}`);
}

start().catch((err) => {
  console.error('backend: start failed:', err);
  process.exit(1);
});

for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => process.exit(0));
