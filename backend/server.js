// Starts the Parse Server app. Every address, key and limit comes from the
// environment; nothing secret lives in the repository.
//   TOLVINAR_BACKEND_APP_ID, _CLIENT_KEY (REST key), _MASTER_KEY, _DATABASE_URI,
//     _PASSWORD_KEY (key of the passwords' digest, 32 characters or more): required
//   TOLVINAR_BACKEND_HASH_THREADS (cores - 1, at most 4): password hashes at once
//   TOLVINAR_BACKEND_HOST (127.0.0.1), _PORT (1337)
//   TOLVINAR_BACKEND_RATE_WINDOW_MS (60000) and, per client address and window,
//   TOLVINAR_BACKEND_RATE_SIGNIN, _RATE_SEARCH, _RATE_CREATE (30 each), _RATE_REPORT (10)
//   TOLVINAR_BACKEND_TRUSTED_PROXY (none): comma-separated addresses of the
//     reverse proxies whose X-Forwarded-For names the client
//   TOLVINAR_BACKEND_MAX_BODY_BYTES (16384)
//   TOLVINAR_BACKEND_FACEBOOK_APP_ID, _FACEBOOK_APP_SECRET (none: the Facebook
//     road is closed), _FACEBOOK_GRAPH_URL (https://graph.facebook.com/v19.0):
//     where and as whom Facebook tokens are checked
//   TOLVINAR_BACKEND_LOGS_FOLDER (none), _LOG_LEVEL (warn)
const path = require('path');

// Parse Server makes its default logger when it is loaded, writing to
// ./logs unless told otherwise: no log files unless asked for.
process.env.PARSE_SERVER_LOGS_FOLDER = process.env.TOLVINAR_BACKEND_LOGS_FOLDER || 'null';

const { ParseServer } = require('parse-server');
const { WinstonLoggerAdapter } = require('parse-server/lib/Adapters/Logger/WinstonLoggerAdapter');
const { definitions, uniqueKeys, droppedIndexes } = require('./schema');
const { keyOlderAccounts } = require('./migrate');
const { gate } = require('./gate');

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

// Requests per client address and time window, for each limited call.
const window = positiveInt('TOLVINAR_BACKEND_RATE_WINDOW_MS', 60000);
const limits = {
  signIn: positiveInt('TOLVINAR_BACKEND_RATE_SIGNIN', 30),
  registrationSearch: positiveInt('TOLVINAR_BACKEND_RATE_SEARCH', 30),
  createUser: positiveInt('TOLVINAR_BACKEND_RATE_CREATE', 30),
  reports: positiveInt('TOLVINAR_BACKEND_RATE_REPORT', 10),
};
const maxBodyBytes = positiveInt('TOLVINAR_BACKEND_MAX_BODY_BYTES', 16384);

// The calls the application makes, each with its allowance (null: none).
const routes = {
  'GET /health': null,
  'POST /functions/registrationSearch': 'registrationSearch',
  'POST /functions/signIn': 'signIn',
  'POST /functions/createUser': 'createUser',
  'POST /functions/setLastLevel': null,
  'POST /classes/reports': 'reports',
};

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

const options = {
  appId: required('TOLVINAR_BACKEND_APP_ID'),
  restAPIKey: required('TOLVINAR_BACKEND_CLIENT_KEY'),
  masterKey,
  databaseURI: required('TOLVINAR_BACKEND_DATABASE_URI'),
  cloud: path.join(__dirname, 'cloud', 'main.js'),
  host,
  port,
  mountPath,
  serverURL: `http://${host}:${port}${mountPath}`,
  schema: { definitions, lockSchemas: true, strict: true },
  allowClientClassCreation: false,
  mountGraphQL: false,
  mountPlayground: false,
  middleware: gate({
    mountPath,
    masterKey,
    windowMs: window,
    limits,
    routes,
    trustedProxies: (process.env.TOLVINAR_BACKEND_TRUSTED_PROXY || '').split(',').map((s) => s.trim()).filter(Boolean),
    maxBodyBytes,
  }),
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

// One account per e-mail, type and learning language, held by the database
// itself so that two creates at once cannot both pass the function's check.
async function ensureUnique(server) {
  const adapter = server.config.databaseController.adapter;
  for (const name of droppedIndexes) await adapter._client.none('DROP INDEX IF EXISTS $1:name', [name]);
  for (const [className, fields] of uniqueKeys) {
    await adapter.ensureUniqueness(className, null, [...fields]);
  }
}

ParseServer.startApp(options)
  .then(async (server) => {
    await ensureUnique(server);
    const { keyed, left } = await keyOlderAccounts(global.Parse);
    if (keyed || left) console.log(`backend: ${keyed} older e-mail accounts keyed, ${left} left to their exact e-mail`);
    console.log(`backend: listening on http://${host}:${port}${mountPath}`);
  })
  .catch((err) => {
    console.error('backend: start failed:', err);
    process.exit(1);
  });

for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => process.exit(0));
