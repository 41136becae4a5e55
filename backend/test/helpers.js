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

// opts: { key: 'client' | 'master' | 'none', localAddress }
function request(method, route, body, opts = {}) {
  const target = new URL(url.replace(/\/$/, '') + route);
  const headers = { 'X-Parse-Application-Id': appId };
  const key = opts.key || 'client';
  if (key === 'client') headers['X-Parse-REST-API-Key'] = clientKey;
  if (key === 'master') headers['X-Parse-Master-Key'] = masterKey();
  const payload = body === undefined ? undefined : JSON.stringify(body);
  if (payload !== undefined) headers['Content-Type'] = 'application/json';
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
    req.on('error', reject);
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

module.exports = { request, call, masterKey, bodies, uniqueEmail, newAccount };
