// Starts the Parse Server app. Every address, key and limit comes from the
// environment; nothing secret lives in the repository.
//   TOLVINAR_BACKEND_APP_ID, _CLIENT_KEY (REST key), _MASTER_KEY, _DATABASE_URI: required
//   TOLVINAR_BACKEND_HOST (127.0.0.1), _PORT (1337)
//   TOLVINAR_BACKEND_RATE_WINDOW_MS (60000) and, per client address and window,
//   TOLVINAR_BACKEND_RATE_SIGNIN, _RATE_SEARCH, _RATE_CREATE (30 each)
//   TOLVINAR_BACKEND_LOGS_FOLDER (none), _LOG_LEVEL (warn)
const path = require('path');

// Parse Server makes its default logger when it is loaded, writing to
// ./logs unless told otherwise: no log files unless asked for.
process.env.PARSE_SERVER_LOGS_FOLDER = process.env.TOLVINAR_BACKEND_LOGS_FOLDER || 'null';

const { ParseServer } = require('parse-server');
const { definitions } = require('./schema');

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

// Requests per client address and time window, for each limited function.
const window = positiveInt('TOLVINAR_BACKEND_RATE_WINDOW_MS', 60000);
const limits = {
  signIn: positiveInt('TOLVINAR_BACKEND_RATE_SIGNIN', 30),
  registrationSearch: positiveInt('TOLVINAR_BACKEND_RATE_SEARCH', 30),
  createUser: positiveInt('TOLVINAR_BACKEND_RATE_CREATE', 30),
};

const rateLimit = Object.entries(limits).map(([fn, count]) => ({
  requestPath: `/functions/${fn}`,
  requestTimeWindow: window,
  requestCount: count,
  // Clients reach a local server from 127.0.0.1, which Parse Server would
  // otherwise leave unlimited.
  includeInternalRequests: true,
  errorResponseMessage: 'Too many requests.',
}));

const options = {
  appId: required('TOLVINAR_BACKEND_APP_ID'),
  restAPIKey: required('TOLVINAR_BACKEND_CLIENT_KEY'),
  masterKey: required('TOLVINAR_BACKEND_MASTER_KEY'),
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
  rateLimit,
  logLevel: process.env.TOLVINAR_BACKEND_LOG_LEVEL || 'warn',
  logsFolder: process.env.TOLVINAR_BACKEND_LOGS_FOLDER || null,
  verifyServerUrl: false,
  // Settled now rather than left to a future default.
  encodeParseObjectInCloudFunction: true,
  enableInsecureAuthAdapters: false,
  databaseOptions: { allowPublicExplain: false },
};

ParseServer.startApp(options).then(
  () => console.log(`backend: listening on http://${host}:${port}${mountPath}`),
  (err) => {
    console.error('backend: start failed:', err);
    process.exit(1);
  },
);

for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => process.exit(0));
