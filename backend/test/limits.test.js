// Allowances per client address, on a server of the test's own with small
// limits: every count starts from nothing, whatever ran before.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { request, call, uniqueEmail, newAccount, ownServer, hasOwnServer } = require('./helpers');
const { clientKey } = require('../gate');

const LIMIT = 3;
const REPORTS = 2;
let server = null;

const skip = !hasOwnServer() && 'no server.env or master key beside the env file';

before(async () => {
  if (skip) return;
  server = await ownServer({
    TOLVINAR_BACKEND_RATE_WINDOW_MS: '600000',
    TOLVINAR_BACKEND_RATE_SIGNIN: String(LIMIT),
    TOLVINAR_BACKEND_RATE_SEARCH: String(LIMIT),
    TOLVINAR_BACKEND_RATE_CREATE: String(LIMIT),
    TOLVINAR_BACKEND_RATE_REPORT: String(REPORTS),
    TOLVINAR_BACKEND_RATE_LASTLEVEL: String(LIMIT),
    TOLVINAR_BACKEND_RATE_HEALTH: String(LIMIT),
    TOLVINAR_BACKEND_TRUSTED_PROXY: '127.0.0.1',
  });
});
after(() => server && server.stop());

const on = (opts = {}) => ({ base: server.base, ...opts });

// The name as sent: plain, or with its first letter percent-encoded.
const encoded = (fn) => `%${fn.charCodeAt(0).toString(16)}${fn.slice(1)}`;

const report = () => ({
  message: 'Kelime Uyumsuz ',
  mainlang: 'Turkish',
  learninglang: 'English',
  level: 1,
  usermail: uniqueEmail('report'),
  sira: 2,
});

const cases = [
  ['signIn', () => ({ email: uniqueEmail('flood'), password: 'x', learninglang: 7 }), '127.0.0.11', LIMIT],
  ['registrationSearch', () => ({ email: uniqueEmail('flood'), usertype: 'form', learninglang: 7 }), '127.0.0.12', LIMIT],
  ['createUser', () => newAccount(), '127.0.0.13', LIMIT],
];

for (const [fn, params, from, limit] of cases) {
  test(`${fn}: the allowance holds however the name is spelled`, { skip }, async () => {
    for (let i = 1; i <= limit; i++) {
      const name = i % 2 ? encoded(fn) : fn;
      const res = await call(name, params(), on({ localAddress: from }));
      assert.equal(res.status, 200, `${name} request ${i}: ${res.text}`);
    }
    for (const name of [fn, encoded(fn)]) {
      const res = await call(name, params(), on({ localAddress: from }));
      assert.equal(res.status, 429, res.text);
      assert.equal(res.body.code, 155);
    }
    // Another address has its own allowance.
    assert.equal((await call(fn, params(), on({ localAddress: '127.0.0.14' }))).status, 200);
  });
}

test('progress updates and the health check have allowances too', { skip }, async (t) => {
  const routes = [
    ['setLastLevel', () => call('setLastLevel', { objectId: 'NoSuchId12', lastlevel: 3 }, on({ localAddress: '127.0.0.18' }))],
    ['health', () => request('GET', '/health', undefined, on({ localAddress: '127.0.0.19' }))],
  ];
  for (const [name, send] of routes) {
    await t.test(name, async () => {
      for (let i = 0; i < LIMIT; i++) assert.notEqual((await send()).status, 429, `${name} call ${i + 1}`);
      const res = await send();
      assert.equal(res.status, 429, res.text);
      assert.equal(res.body.code, 155);
    });
  }
});

test('report creation has an allowance', { skip }, async () => {
  const from = '127.0.0.15';
  for (let i = 1; i <= REPORTS; i++) {
    const res = await request('POST', '/classes/reports', report(), on({ localAddress: from }));
    assert.equal(res.status, 201, res.text);
  }
  const res = await request('POST', '/classes/reports', report(), on({ localAddress: from }));
  assert.equal(res.status, 429, res.text);
});

test('a batch of sign-ins is refused and uses no allowance', { skip }, async () => {
  const from = '127.0.0.16';
  const requests = Array.from({ length: 30 }, () => ({
    method: 'POST',
    path: '/parse/functions/signIn',
    body: { email: uniqueEmail('batch'), password: 'guess', learninglang: 7 },
  }));
  const res = await request('POST', '/batch', { requests }, on({ localAddress: from }));
  assert.equal(res.status, 403, res.text);
  assert.equal((await call('signIn', requests[0].body, on({ localAddress: from }))).status, 200);
});

test('behind the configured proxy each client has its own allowance', { skip }, async (t) => {
  const via = (forwarded) => ({ localAddress: '127.0.0.1', headers: { 'X-Forwarded-For': forwarded } });
  const signIn = (opts) => call('signIn', { email: uniqueEmail('proxy'), password: 'x', learninglang: 7 }, on(opts));

  await t.test('one client through the proxy runs out', async () => {
    for (let i = 0; i < LIMIT; i++) assert.equal((await signIn(via('203.0.113.1'))).status, 200);
    assert.equal((await signIn(via('203.0.113.1'))).status, 429);
  });
  await t.test('another client through the proxy does not', async () => {
    assert.equal((await signIn(via('203.0.113.2'))).status, 200);
  });
  await t.test('an address the client wrote in front of the proxy\'s is not believed', async () => {
    assert.equal((await signIn(via('198.51.100.9, 203.0.113.1'))).status, 429);
  });
  await t.test('a client that is not the proxy cannot name itself', async () => {
    const from = '127.0.0.17';
    const direct = (n) => signIn({ localAddress: from, headers: { 'X-Forwarded-For': `192.0.2.${n}` } });
    for (let i = 0; i < LIMIT; i++) assert.equal((await direct(i)).status, 200);
    assert.equal((await direct(99)).status, 429);
  });
});

test('client addresses', () => {
  const cases = [
    ['203.0.113.5', '203.0.113.5'],
    ['::ffff:203.0.113.5', '203.0.113.5'],
    ['2001:db8:1:2:3:4:5:6', '2001:db8:1:2::/64'],
    ['2001:db8:1:2::9', '2001:db8:1:2::/64'],
    ['2001:0db8:0001:0002:ffff::', '2001:db8:1:2::/64'],
    ['::1', '0:0:0:0::/64'],
  ];
  for (const [address, key] of cases) assert.equal(clientKey(address), key, address);
});

test('a failing call is logged once and without its body', { skip }, async () => {
  const secret = `never-logged-${process.pid}-${Date.now()}`;
  const lines = (needle) => server.output().split('\n').filter((l) => l.includes(needle));
  const waitFor = async (needle) => {
    for (let i = 0; i < 200 && lines(needle).length === 0; i++) await new Promise((r) => setTimeout(r, 25));
  };
  const res = await call('setLastLevel', { objectId: 'NoSuchId99', lastlevel: 3, note: secret }, on());
  assert.equal(res.status, 400, res.text);
  const mine = 'setLastLevel" from 127.0.0.1:';
  await waitFor(mine);
  // A later failing call's line shows the first one's lines are all out.
  await request('GET', '/users/me', undefined, on());
  await waitFor('/users/me');
  assert.equal(lines(mine).length, 1, server.output());
  assert.ok(!server.output().includes(secret), server.output());
  assert.ok(!server.output().includes('NoSuchId99'), server.output());
});
