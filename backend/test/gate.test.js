// The gate and the server around it under hostile input: nested bodies,
// held connections, slow senders, error texts from below, and allowances
// that several instances share. Each part on a server of its own with
// small settings.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const http = require('http');
const net = require('net');
const { request, call, uniqueEmail, ownServer, hasOwnServer } = require('./helpers');
const { gate } = require('../gate');
const { Allowances } = require('../ratelimit');
const { startParse } = require('../startup');

const skip = !hasOwnServer() && 'no server.env or master key beside the env file';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Resolves with how long until the server closed the socket (or null when
// it had not after `ms`).
function closedWithin(socket, ms) {
  const t0 = Date.now();
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), ms);
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      resolve(Date.now() - t0);
    });
  });
}

function connect(base, localAddress) {
  const u = new URL(base);
  return new Promise((resolve, reject) => {
    const s = net.connect({ host: u.hostname, port: Number(u.port), localAddress }, () => resolve(s));
    s.on('error', reject);
  });
}

test('bodies nested too deep or too wide are refused before parsing, in one log line', { skip }, async (t) => {
  const server = await ownServer({});
  t.after(() => server.stop());
  const on = { base: server.base };
  const report = { message: 'x', mainlang: 'Turkish', learninglang: 'English', level: 1, usermail: 'r@example.test', sira: 1 };
  const cases = [
    ['5,000 nested arrays', `{"message":${'['.repeat(5000)}${']'.repeat(5000)}}`],
    ['nested objects', `{"a":${'{"a":'.repeat(10)}1${'}'.repeat(10)}}`],
    ['a wide array', `{"message":[${Array(1000).fill(1).join(',')}]}`],
    ['a wide object', `{${Array.from({ length: 1000 }, (_, i) => `"k${i}":1`).join(',')}}`],
  ];
  for (const [name, raw] of cases) {
    await t.test(name, async () => {
      const res = await request('POST', '/classes/reports', undefined, { ...on, raw });
      assert.equal(res.status, 400, res.text);
      assert.equal(res.body.code, 107, res.text);
    });
  }
  await t.test('brackets inside strings are text', async () => {
    const res = await request('POST', '/classes/reports', { ...report, message: '[{'.repeat(900) }, on);
    assert.equal(res.status, 201, res.text);
  });
  await t.test('each refused call left one short line', async () => {
    for (let i = 0; i < 100 && server.output().split('\n').filter((l) => / 400 in /.test(l)).length < cases.length; i++) await sleep(20);
    const lines = server.output().split('\n').filter(Boolean);
    assert.equal(lines.filter((l) => / 400 in /.test(l)).length, cases.length, server.output());
    for (const line of lines) assert.ok(line.length < 200, line);
    assert.doesNotMatch(server.output(), /RangeError|stack|\n\s+at /);
  });
});

test('connections are bounded per address and in all; slow senders are cut off', { skip }, async (t) => {
  const server = await ownServer({
    TOLVINAR_BACKEND_MAX_CONNECTIONS_PER_CLIENT: '3',
    TOLVINAR_BACKEND_MAX_CONNECTIONS: '6',
    TOLVINAR_BACKEND_HEADERS_TIMEOUT_MS: '300',
    TOLVINAR_BACKEND_REQUEST_TIMEOUT_MS: '600',
  });
  t.after(() => server.stop());
  const health = (localAddress) => request('GET', '/health', undefined, { base: server.base, localAddress });

  await t.test('an address holds at most its share', async () => {
    const held = await Promise.all([1, 2, 3].map(() => connect(server.base, '127.0.0.31')));
    const extra = await connect(server.base, '127.0.0.31');
    assert.notEqual(await closedWithin(extra, 3000), null, 'a fourth connection stays open');
    assert.equal((await health('127.0.0.32')).status, 200);
    held[0].destroy();
    await sleep(100);
    assert.equal((await health('127.0.0.31')).status, 200);
    for (const s of held) s.destroy();
  });
  await t.test('all addresses together hold at most the total', async () => {
    const held = await Promise.all([41, 42, 43, 44, 45, 46].map((n) => connect(server.base, `127.0.0.${n}`)));
    const extra = await connect(server.base, '127.0.0.47');
    assert.notEqual(await closedWithin(extra, 3000), null, 'a connection past the total stays open');
    for (const s of held) s.destroy();
    await sleep(100);
    assert.equal((await health('127.0.0.47')).status, 200);
  });
  const slow = [
    ['headers that never end', 'POST /parse/functions/signIn HTTP/1.1\r\nHost: x\r\n'],
    ['a body that never ends', 'POST /parse/functions/signIn HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{"email":'],
  ];
  for (const [name, sent] of slow) {
    await t.test(`${name}: cut off`, async () => {
      const s = await connect(server.base, '127.0.0.51');
      s.write(sent);
      // Node's own defaults would hold it for a minute or more.
      const ms = await closedWithin(s, 4000);
      assert.notEqual(ms, null, 'still open');
    });
  }
});

test('error answers from below carry no address or stack text', async (t) => {
  // The gate in front of a stand-in for Parse that fails as a lost
  // database connection does.
  const answers = {
    '/parse/functions/signIn': [400, { code: 141, error: 'connect EMFILE 127.0.0.1:5432 - Local (undefined:undefined)' }],
    '/parse/functions/createUser': [500, { code: 1, error: 'Error: boom\n    at Object.<anonymous> (/srv/backend/cloud/accounts.js:12:3)' }],
    '/parse/functions/registrationSearch': [400, { code: 100, error: 'connect ECONNREFUSED [::1]:6379' }],
    '/parse/functions/setLastLevel': [404, { code: 101, error: 'Object not found.' }],
  };
  const allowances = new Allowances({ windowMs: 60000 });
  const front = gate({
    mountPath: '/parse',
    masterKey: 'k'.repeat(32),
    allowances,
    limits: { any: 100 },
    routes: Object.fromEntries(Object.keys(answers).map((p) => [`POST ${p.slice('/parse'.length)}`, 'any'])),
    trustedProxies: [],
    maxBodyBytes: 1024,
    maxJsonDepth: 4,
    maxJsonWidth: 32,
    log: () => {},
  });
  const stub = http.createServer((req, res) =>
    front(req, res, () => {
      const [status, body] = answers[req.url];
      res.statusCode = status;
      res.setHeader('Content-Type', 'application/json');
      res.end(JSON.stringify(body));
    }),
  );
  await new Promise((r) => stub.listen(0, '127.0.0.1', r));
  t.after(() => stub.close());
  const base = `http://127.0.0.1:${stub.address().port}/parse`;
  for (const route of Object.keys(answers)) {
    await t.test(route, async () => {
      const res = await request('POST', route.slice('/parse'.length), {}, { base });
      assert.equal(res.status, answers[route][0]);
      assert.doesNotMatch(res.text, /127\.0\.0\.1|5432|6379|EMFILE|ECONN|\bat |\/srv|\n/, res.text);
      assert.equal(res.body.code, answers[route][1].code);
    });
  }
  await t.test('a message of our own stays', async () => {
    const res = await request('POST', '/functions/setLastLevel', {}, { base });
    assert.equal(res.body.error, 'Object not found.');
  });
});

test('allowances refill steadily instead of all at once', { skip }, async () => {
  const server = await ownServer({ TOLVINAR_BACKEND_RATE_HEALTH: '3', TOLVINAR_BACKEND_RATE_WINDOW_MS: '3000' });
  try {
    const burst = async () => {
      const res = await Promise.all([1, 2, 3].map(() => request('GET', '/health', undefined, { base: server.base, localAddress: '127.0.0.61' })));
      return res.filter((r) => r.status === 200).length;
    };
    assert.equal(await burst(), 3);
    assert.equal(await burst(), 0);
    // A third of the window gives back a third of the allowance: about one
    // call. A fixed window would give none here, or all three at its turn.
    await sleep(1100);
    const passed = await burst();
    assert.ok(passed >= 1 && passed <= 2, `${passed} passed`);
  } finally {
    await server.stop();
  }
});

test('a start that loses a schema race is tried again; other failures end it', async () => {
  const raced = Object.assign(new Error('tuple concurrently updated'), { code: 'XX000' });
  const cases = [
    { name: 'raced once', errors: [raced], attempts: 2 },
    { name: 'raced twice, then a duplicate function', errors: [raced, raced, Object.assign(new Error('dup'), { code: '23505' })], attempts: 4 },
    { name: 'a refused password', errors: [Object.assign(new Error('auth'), { code: '28P01' })], rejects: /auth/, attempts: 1 },
    { name: 'raced every time', errors: Array(5).fill(raced), rejects: /concurrently/, attempts: 5 },
  ];
  for (const c of cases) {
    let starts = 0;
    const server = { start: async () => { const e = c.errors[starts++]; if (e) throw e; } };
    const run = startParse(server, async () => {}, { pauseMs: 1 });
    if (c.rejects) await assert.rejects(run, c.rejects, c.name);
    else assert.equal(await run, c.attempts, c.name);
    assert.equal(starts, c.attempts, c.name);
  }
});

test('instances started together on one database all come up', { skip }, async () => {
  // Their schema statements race; a start that loses is tried again.
  const started = await Promise.allSettled(Array.from({ length: 4 }, () => ownServer({})));
  try {
    for (const s of started) assert.equal(s.status, 'fulfilled', s.reason && String(s.reason).slice(0, 300));
    for (const s of started) assert.equal((await request('GET', '/health', undefined, { base: s.value.base })).status, 200);
  } finally {
    await Promise.all(started.filter((s) => s.status === 'fulfilled').map((s) => s.value.stop()));
  }
});

test('instances sharing the store share each allowance', { skip }, async () => {
  const prefix = `test:shared:${process.pid}:${Date.now()}:`;
  const settings = { TOLVINAR_BACKEND_RATE_HEALTH: '3', TOLVINAR_BACKEND_RATE_WINDOW_MS: '600000', TOLVINAR_BACKEND_RATE_PREFIX: prefix };
  const [a, b] = await Promise.all([ownServer(settings), ownServer(settings)]);
  try {
    const on = (s) => request('GET', '/health', undefined, { base: s.base, localAddress: '127.0.0.62' });
    assert.equal((await on(a)).status, 200);
    assert.equal((await on(b)).status, 200);
    assert.equal((await on(a)).status, 200);
    assert.equal((await on(b)).status, 429);
    assert.equal((await on(a)).status, 429);
  } finally {
    await Promise.all([a.stop(), b.stop()]);
  }
});

test('without its store an instance keeps allowances of its own', { skip }, async () => {
  const closed = await new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
  const server = await ownServer({ TOLVINAR_BACKEND_REDIS_URL: `redis://127.0.0.1:${closed}`, TOLVINAR_BACKEND_RATE_HEALTH: '2' });
  try {
    const on = () => request('GET', '/health', undefined, { base: server.base, localAddress: '127.0.0.63' });
    assert.deepEqual([(await on()).status, (await on()).status, (await on()).status], [200, 200, 429]);
    const signIn = await call('signIn', { email: uniqueEmail('nostore'), password: 'x', learninglang: 7 }, { base: server.base });
    assert.equal(signIn.status, 200, signIn.text);
    assert.match(server.output(), /allowance store cannot be reached/);
  } finally {
    await server.stop();
  }
});

