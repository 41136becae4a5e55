// Shared by the back-end tests: where the server is and a small REST client
// that remembers every answer body, so a test can check none of them leaked
// a password hash.
const fs = require('fs');
const http = require('http');
const path = require('path');

function loadEnvFile(file) {
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^(TOLVINAR_BACKEND_[A-Z_]+)=(.*)$/.exec(line.trim());
    if (m && !process.env[m[1]]) process.env[m[1]] = m[2];
  }
}

const envFile = process.env.TOLVINAR_BACKEND_ENV_FILE;
if (envFile) loadEnvFile(envFile);

// The fake Facebook provider, where the fixture runs one.
const facebookEnv = {};
if (process.env.TOLVINAR_FACEBOOK_ENV_FILE && fs.existsSync(process.env.TOLVINAR_FACEBOOK_ENV_FILE)) {
  for (const line of fs.readFileSync(process.env.TOLVINAR_FACEBOOK_ENV_FILE, 'utf8').split('\n')) {
    const m = /^(TOLVINAR_FACEBOOK_[A-Z_]+)=(.*)$/.exec(line.trim());
    if (m) facebookEnv[m[1]] = m[2];
  }
}

const url = process.env.TOLVINAR_BACKEND_URL;
const appId = process.env.TOLVINAR_BACKEND_APP_ID;
const clientKey = process.env.TOLVINAR_BACKEND_CLIENT_KEY;
if (!url || !appId || !clientKey) {
  throw new Error('set TOLVINAR_BACKEND_URL, _APP_ID and _CLIENT_KEY (or TOLVINAR_BACKEND_ENV_FILE)');
}

// The start script leaves the master key beside the env file, readable by
// its owner only; tests that look at stored values need it.
function masterKey() {
  const file =
    process.env.TOLVINAR_BACKEND_MASTER_KEY_FILE ||
    (envFile ? path.join(path.dirname(envFile), 'master.key') : '');
  return file && fs.existsSync(file) ? fs.readFileSync(file, 'utf8').trim() : '';
}

const bodies = [];

// opts: { key: 'client' | 'master' | 'none', localAddress, base (another
// server's address), headers (added), raw (a body string sent as it is),
// chunked (no Content-Length) }
function request(method, route, body, opts = {}) {
  const target = new URL((opts.base || url).replace(/\/$/, '') + route);
  const headers = { 'X-Parse-Application-Id': appId };
  const key = opts.key || 'client';
  if (key === 'client') headers['X-Parse-REST-API-Key'] = clientKey;
  if (key === 'master') headers['X-Parse-Master-Key'] = masterKey();
  const payload = opts.raw !== undefined ? opts.raw : body === undefined ? undefined : JSON.stringify(body);
  if (payload !== undefined) {
    headers['Content-Type'] = 'application/json';
    if (!opts.chunked) headers['Content-Length'] = Buffer.byteLength(payload);
  }
  Object.assign(headers, opts.headers || {});
  return new Promise((resolve, reject) => {
    const req = http.request(
      {
        host: target.hostname,
        port: target.port,
        path: target.pathname + target.search,
        method,
        headers,
        localAddress: opts.localAddress,
        agent: false,
      },
      (res) => {
        let text = '';
        res.setEncoding('utf8');
        res.on('data', (d) => (text += d));
        res.on('end', () => {
          if (key !== 'master') bodies.push(text);
          let json = null;
          try {
            json = JSON.parse(text);
          } catch {
            // left null; the status tells
          }
          resolve({ status: res.statusCode, body: json, text });
        });
      },
    );
    req.setTimeout(15000, () => req.destroy(new Error('timeout')));
    req.on('error', (err) => {
      // A server that answers before reading a refused body may close the
      // connection while it is still being sent.
      if (err.code === 'EPIPE' || err.code === 'ECONNRESET') resolve({ status: 0, body: null, text: '', error: err });
      else reject(err);
    });
    if (payload !== undefined) req.write(payload);
    req.end();
  });
}

const call = (fn, params, opts) => request('POST', `/functions/${fn}`, params, opts);

let serial = 0;
// An e-mail no other test (or earlier run) uses.
const uniqueEmail = (tag) => `${tag}.${process.pid}.${Date.now()}.${++serial}@example.test`;

function newAccount(overrides = {}) {
  return {
    username: 'Ayse',
    password: 'correct horse',
    email: uniqueEmail('acct'),
    mainlang: 1,
    learninglang: 7,
    usertype: 'form',
    os: 'Linux',
    manufacturer: 'Tester',
    model: '6.4.2',
    defaultlang: 'tr',
    ...overrides,
  };
}

// A server of our own, started by the test on the fixture's database with
// the given settings, so that what the test counts (allowances, log lines)
// starts from nothing whatever ran before. Needs the server.env file that
// scripts/backend leaves beside the env file.
function serverEnvFile() {
  return envFile ? path.join(path.dirname(envFile), 'server.env') : '';
}

async function ownServer(settings) {
  const { spawn } = require('child_process');
  const env = { ...process.env };
  for (const line of fs.readFileSync(serverEnvFile(), 'utf8').split('\n')) {
    const m = /^(TOLVINAR_BACKEND_[A-Z_]+)=(.*)$/.exec(line.trim());
    if (m) env[m[1]] = m[2];
  }
  const port = await new Promise((resolve) => {
    const probe = http.createServer().listen(0, '127.0.0.1', () => {
      const p = probe.address().port;
      probe.close(() => resolve(p));
    });
  });
  // Allowances of its own in the shared store, unless the test names a prefix.
  env.TOLVINAR_BACKEND_RATE_PREFIX = `test:${process.pid}:${port}:`;
  Object.assign(env, settings, {
    TOLVINAR_BACKEND_PORT: String(port),
    TOLVINAR_BACKEND_MASTER_KEY: masterKey(),
    TOLVINAR_BACKEND_LOGS_FOLDER: '',
  });
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js')], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const base = `http://127.0.0.1:${port}/parse`;
  await new Promise((resolve, reject) => {
    let ended = false;
    child.on('exit', (code) => {
      ended = true;
      reject(new Error(`own server ended (${code}): ${output}`));
    });
    const poll = () => {
      if (/backend: listening/.test(output)) resolve();
      else if (!ended) setTimeout(poll, 50);
    };
    poll();
  });
  child.removeAllListeners('exit');
  return {
    base,
    output: () => output,
    stop: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.on('exit', resolve);
        child.kill('SIGTERM');
      }),
  };
}

const hasOwnServer = () => fs.existsSync(serverEnvFile()) && masterKey() !== '';

// POST to the fake provider's test door; answers the parsed body.
async function fakeFacebook(route, body) {
  const res = await fetch(facebookEnv.TOLVINAR_FACEBOOK_FAKE_URL + route, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body || {}),
  });
  return res.json();
}

module.exports = {
  request,
  call,
  masterKey,
  bodies,
  uniqueEmail,
  newAccount,
  ownServer,
  hasOwnServer,
  facebookEnv,
  fakeFacebook,
};
