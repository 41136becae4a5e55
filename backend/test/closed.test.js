// What the application does not use is closed, and what it uses takes only
// bounded input. Against the fixture's server.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { request, call, masterKey, uniqueEmail, newAccount } = require('./helpers');

const refused = (res) => {
  assert.equal(res.status, 403, res.text);
  assert.equal(res.body.code, 119, res.text);
};

test('endpoints the application does not use are refused', async (t) => {
  const cases = [
    ['POST', '/users', { username: 'mallory', password: 'x', email: 'm@example.test' }],
    ['POST', '/%75sers', { username: 'mallory2', password: 'x' }],
    ['POST', '/classes/_User', { username: 'mallory3', password: 'x' }],
    ['GET', '/users/me'],
    ['POST', '/login', { username: 'mallory', password: 'x' }],
    ['POST', '/installations', { deviceType: 'android', installationId: '0c1b3d2a-1111-2222-3333-444455556666' }],
    ['POST', '/classes/_Installation', { deviceType: 'ios', installationId: '0c1b3d2a-1111-2222-3333-444455557777' }],
    ['GET', '/sessions'],
    ['POST', '/requestPasswordReset', { email: 'm@example.test' }],
    ['POST', '/verificationEmailRequest', { email: 'm@example.test' }],
    ['POST', '/files/note.txt', { text: 'x' }],
    ['GET', '/schemas'],
    ['GET', '/config'],
    ['GET', '/serverInfo'],
    ['POST', '/push', { where: {}, data: { alert: 'x' } }],
    ['POST', '/events/AppOpened', {}],
    ['GET', '/aggregate/user'],
    ['DELETE', '/purge/reports'],
    ['POST', '/jobs/anything', {}],
    ['POST', '/hooks/functions', { functionName: 'x', url: 'http://127.0.0.1:1/' }],
    ['POST', '/batch', { requests: [] }],
    ['POST', '/functions/noSuchFunction', {}],
    ['GET', '/functions/signIn'],
    ['POST', '/functions/signIn/', { email: 'a@example.test', password: 'x', learninglang: 7 }],
    ['POST', '/Functions/signIn', { email: 'a@example.test', password: 'x', learninglang: 7 }],
    ['POST', '/functions/%2573ignIn', { email: 'a@example.test', password: 'x', learninglang: 7 }],
    ['POST', '/functions/signIn?email=a%40example.test', { password: 'x', learninglang: 7 }],
    ['POST', '/classes/reports?x=1', {}],
  ];
  for (const [method, route, body] of cases) {
    await t.test(`${method} ${route}`, async () => refused(await request(method, route, body)));
  }
  await t.test('nothing was made by them', { skip: !masterKey() && 'no master key file' }, async () => {
    for (const route of ['/users?count=1&limit=0', '/installations?count=1&limit=0', '/sessions?count=1&limit=0']) {
      const res = await request('GET', route, undefined, { key: 'master' });
      assert.equal(res.status, 200, res.text);
      assert.equal(res.body.count, 0, route);
    }
  });
  await t.test('the health check stays open', async () => {
    const res = await request('GET', '/health');
    assert.equal(res.status, 200, res.text);
  });
});

test('bodies and fields are bounded', async (t) => {
  const long = (n) => 'x'.repeat(n);
  const fieldCases = [
    ['username', long(101)],
    ['email', `${long(250)}@example.test`],
    ['password', long(201)],
    ['os', long(101)],
    ['manufacturer', long(101)],
    ['model', long(101)],
    ['defaultlang', long(101)],
    ['learninglang', 1001],
    ['mainlang', -1],
  ];
  for (const [field, value] of fieldCases) {
    await t.test(`createUser refuses a ${field} past its bound`, async () => {
      const account = newAccount({ [field]: value });
      const res = await call('createUser', account);
      assert.equal(res.status, 400, res.text);
      assert.equal(res.body.code, 102);
    });
  }
  await t.test('a field at its bound is stored', async () => {
    const res = await call('createUser', newAccount({ username: long(100), model: long(100) }));
    assert.equal(res.status, 200, res.text);
  });

  const email = uniqueEmail('big');
  const bodyCases = [
    ['with its length given', {}],
    ['sent in chunks', { chunked: true }],
  ];
  for (const [name, opts] of bodyCases) {
    await t.test(`a body over the cap is refused, ${name}`, async () => {
      const raw = JSON.stringify(newAccount({ email, username: long(1 << 20) }));
      const res = await request('POST', '/functions/createUser', undefined, { raw, ...opts });
      // The server may close the connection before the whole body is sent.
      if (res.status !== 0) assert.equal(res.status, 413, res.text);
      const count = await call('registrationSearch', { email, usertype: 'form', learninglang: 7 });
      assert.deepEqual(count.body.result, { count: 0 });
    });
  }
  await t.test('a body that is not a JSON object is refused', async () => {
    for (const raw of ['[1,2]', '"text"', '{"email":', '{"_method":"GET","message":"x"}']) {
      const res = await request('POST', '/classes/reports', undefined, { raw });
      assert.equal(res.status, 400, `${raw}: ${res.text}`);
      assert.equal(res.body.code, 107);
    }
  });

  const report = { message: 'Ses Uyumsuz ', mainlang: 'Turkish', learninglang: 'English', level: 3, usermail: 'r@example.test', sira: 1 };
  const reportCases = [
    ['message', long(2001)],
    ['usermail', long(255)],
    ['mainlang', long(65)],
    ['sira', 41],
    ['sira', 0],
    ['level', 2.5],
    ['message', { $gt: '' }],
  ];
  for (const [field, value] of reportCases) {
    await t.test(`a report with ${field} ${JSON.stringify(value).slice(0, 20)} is refused`, async () => {
      const res = await request('POST', '/classes/reports', { ...report, [field]: value });
      assert.equal(res.status, 400, res.text);
    });
  }
  await t.test('a report missing a field is refused', async () => {
    const { sira, ...partial } = report;
    assert.equal((await request('POST', '/classes/reports', partial)).status, 400);
  });
});
