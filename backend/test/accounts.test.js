const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { request, call, masterKey, bodies, uniqueEmail, newAccount, ownServer, hasOwnServer } = require('./helpers');

const okResult = (res) => {
  assert.equal(res.status, 200, res.text);
  return res.body.result;
};

async function create(overrides) {
  const account = newAccount(overrides);
  const result = okResult(await call('createUser', account));
  assert.match(result.objectId, /^[A-Za-z0-9]+$/);
  return { account, objectId: result.objectId };
}

const signIn = async (email, password, learninglang = 7) =>
  okResult(await call('signIn', { email, password, learninglang })).results;

test('account create, registration search and sign-in', async (t) => {
  const { account, objectId } = await create();

  await t.test('registration search answers the count and nothing else', async () => {
    const search = (p) => call('registrationSearch', p).then(okResult);
    const found = await search({ email: account.email, usertype: 'form', learninglang: 7 });
    assert.deepEqual(found, { count: 1 });
    assert.deepEqual(await search({ email: account.email, usertype: 'form', learninglang: 3 }), { count: 0 });
  });

  await t.test('sign-in with the right password gives the one record', async () => {
    const results = await signIn(account.email, account.password);
    assert.deepEqual(results, [
      {
        objectId,
        email: account.email,
        learninglang: 7,
        mainlang: 1,
        username: 'Ayse',
        usertype: 'form',
        lastlevel: 1,
      },
    ]);
  });

  await t.test('sign-in with a wrong password, language or e-mail gives none', async () => {
    assert.deepEqual(await signIn(account.email, 'correct horse '), []);
    assert.deepEqual(await signIn(account.email, ''), []);
    assert.deepEqual(await signIn(account.email, account.password, 3), []);
    assert.deepEqual(await signIn(uniqueEmail('nobody'), account.password), []);
  });

  await t.test('the password is stored as a marked bcrypt hash', { skip: !masterKey() && 'no master key file' }, async () => {
    const res = await request('GET', `/classes/user/${objectId}`, undefined, { key: 'master' });
    assert.equal(res.status, 200, res.text);
    assert.match(res.body.passport, /^\$h1\$2[aby]\$10\$/);
    assert.notEqual(res.body.passport, account.password);
    assert.equal(res.body.lastlevel, 1);
    assert.equal(res.body.defaultlang, 'tr');
  });
});

test('one account per e-mail, type and learning language', async (t) => {
  const email = uniqueEmail('once');
  await create({ email });

  await t.test('a second create with the same key is refused', async () => {
    const res = await call('createUser', newAccount({ email, username: 'Other', password: 'other pass' }));
    assert.equal(res.status, 400, res.text);
    assert.equal(res.body.code, 137);
    assert.deepEqual(okResult(await call('registrationSearch', { email, usertype: 'form', learninglang: 7 })), {
      count: 1,
    });
  });

  await t.test('another learning language is another account', async () => {
    await create({ email, learninglang: 3 });
  });

  await t.test('creates at the same moment make one account', async () => {
    const raced = uniqueEmail('race');
    const answers = await Promise.all(
      Array.from({ length: 6 }, (_, i) => call('createUser', newAccount({ email: raced, username: `Racer${i}` }))),
    );
    assert.equal(answers.filter((a) => a.status === 200).length, 1, answers.map((a) => a.text).join('\n'));
    for (const a of answers.filter((x) => x.status !== 200)) assert.equal(a.body.code, 137, a.text);
  });

  await t.test('the database refuses a duplicate that skips the function', { skip: !masterKey() && 'no master key file' }, async () => {
    const fields = { ...newAccount({ email }), passport: 'x', lastlevel: 1 };
    delete fields.password;
    const res = await request('POST', '/classes/user', fields, { key: 'master' });
    assert.equal(res.status, 400, res.text);
    assert.equal(res.body.code, 137);
  });
});

test('an e-mail names one account whatever its case, blanks or final dot', async (t) => {
  const local = `Ayse.${process.pid}.${Date.now()}`;
  const typed = `${local}@Example.test`;
  const { objectId } = await create({ email: typed });
  const variants = [
    `${local.toLowerCase()}@example.test`,
    ` ${typed}`,
    `${typed}.`,
    `\t${typed.toUpperCase()}\u00a0`,
    `\u200b${typed}`,
  ];
  for (const variant of variants) {
    await t.test(JSON.stringify(variant), async () => {
      const again = await call('createUser', newAccount({ email: variant }));
      assert.equal(again.body.code, 137, again.text);
      assert.deepEqual(okResult(await call('registrationSearch', { email: variant, usertype: 'form', learninglang: 7 })), {
        count: 1,
      });
      // Found by any spelling; shown as it was typed.
      const [found] = await signIn(variant, 'correct horse');
      assert.equal(found.objectId, objectId);
      assert.equal(found.email, typed);
    });
  }
  await t.test('the key is stored beside the typed form', { skip: !masterKey() && 'no master key file' }, async () => {
    const res = await request('GET', `/classes/user/${objectId}`, undefined, { key: 'master' });
    assert.equal(res.body.email, typed);
    assert.equal(res.body.emailkey, typed.toLowerCase());
  });
  await t.test('an e-mail of blanks alone is refused', async () => {
    const res = await call('createUser', newAccount({ email: ' \u200b ' }));
    assert.equal(res.body.code, 102, res.text);
  });
});

test('languages are only those of the shipped table', async (t) => {
  const email = uniqueEmail('lang');
  for (const lang of [0, 18, 20, 1000]) {
    await t.test(`${lang} is refused`, async () => {
      for (const [fn, params] of [
        ['createUser', newAccount({ email, learninglang: lang })],
        ['createUser', newAccount({ email, mainlang: lang })],
        ['registrationSearch', { email, usertype: 'form', learninglang: lang }],
        ['signIn', { email, password: 'x', learninglang: lang }],
      ]) {
        const res = await call(fn, params);
        assert.equal(res.body.code, 102, `${fn}: ${res.text}`);
      }
    });
  }
  await t.test('the first and the last id are accepted', async () => {
    await create({ email, learninglang: 1, mainlang: 19 });
    await create({ email, learninglang: 19, mainlang: 1 });
  });
  await t.test('the list is the content builder\'s', () => {
    const fs = require('fs');
    const path = require('path');
    const source = fs.readFileSync(path.join(__dirname, '..', '..', 'tools', 'content', 'ContentData.cpp'), 'utf8');
    const body = /allLanguages\(\)\s*\{([\s\S]*?)\n\}/.exec(source)[1];
    const ids = [...body.matchAll(/\bl\((\d+),/g)].map((m) => Number(m[1]));
    assert.deepEqual(require('../langs').LANG_IDS, ids);
  });
});

test('every character of a password counts', async (t) => {
  const turkish = 'ş'.repeat(36); // 72 bytes, all bcrypt itself reads
  const cases = [
    ['past 72 bytes', `${turkish}a`, `${turkish}b`],
    ['the 200th character', `${'x'.repeat(199)}1`, `${'x'.repeat(199)}2`],
  ];
  for (const [name, password, other] of cases) {
    await t.test(name, async () => {
      const { account, objectId } = await create({ password });
      assert.deepEqual(await signIn(account.email, other), []);
      assert.equal((await signIn(account.email, password))[0].objectId, objectId);
    });
  }
});

test('a hash of the older form still signs in, and is replaced', { skip: !masterKey() && 'no master key file' }, async () => {
  const bcrypt = require('bcryptjs');
  const fields = { ...newAccount(), passport: bcrypt.hashSync('old secret', 10), lastlevel: 4 };
  delete fields.password;
  const made = await request('POST', '/classes/user', fields, { key: 'master' });
  assert.equal(made.status, 201, made.text);
  const stored = async () => (await request('GET', `/classes/user/${made.body.objectId}`, undefined, { key: 'master' })).body.passport;
  assert.deepEqual(await signIn(fields.email, 'old secret!'), []);
  assert.equal((await signIn(fields.email, 'old secret'))[0].lastlevel, 4);
  assert.match(await stored(), /^\$h1\$2[aby]\$/);
  assert.equal((await signIn(fields.email, 'old secret'))[0].objectId, made.body.objectId);
  assert.deepEqual(await signIn(fields.email, 'old secret!'), []);
});

test('the password key is a setting the server cannot start without, and is used', { skip: !hasOwnServer() && 'no server.env' }, async () => {
  await assert.rejects(ownServer({ TOLVINAR_BACKEND_PASSWORD_KEY: '' }), /PASSWORD_KEY/);
  const { account } = await create();
  const other = await ownServer({ TOLVINAR_BACKEND_PASSWORD_KEY: 'f'.repeat(64) });
  try {
    const res = await call('signIn', { email: account.email, password: account.password, learninglang: 7 }, { base: other.base });
    assert.deepEqual(okResult(res).results, []);
  } finally {
    await other.stop();
  }
});

test('an unknown e-mail costs a sign-in what a known one does', async () => {
  const { account } = await create();
  const timed = async (params) => {
    const t0 = process.hrtime.bigint();
    okResult(await call('signIn', params));
    return Number(process.hrtime.bigint() - t0) / 1e6;
  };
  // Taken in turns, so that a busy machine slows both alike.
  const known = [];
  const unknown = [];
  for (let i = 0; i < 7; i++) {
    known.push(await timed({ email: account.email, password: 'wrong', learninglang: 7 }));
    unknown.push(await timed({ email: uniqueEmail('nobody'), password: 'wrong', learninglang: 7 }));
  }
  const median = (list) => list.sort((x, y) => x - y)[3];
  // One bcrypt comparison either way; without it an unknown e-mail answers
  // in a small fraction of the time.
  assert.ok(median(unknown) > median(known) / 3, `known ${median(known)} ms, unknown ${median(unknown)} ms`);
});

test('create refuses a usertype other than "form" or "fb"', async () => {
  const res = await call('createUser', newAccount({ usertype: 'g' }));
  assert.equal(res.status, 400);
  assert.equal(res.body.code, 102);
});

test('lastlevel update', async (t) => {
  const { account, objectId } = await create();
  // Read back with the master key where there is one, to spare the
  // sign-in allowance of this address.
  const lastlevel = async () => {
    if (!masterKey()) return (await signIn(account.email, account.password))[0].lastlevel;
    const res = await request('GET', `/classes/user/${objectId}`, undefined, { key: 'master' });
    return res.body.lastlevel;
  };

  for (const value of [5, 181, 1]) {
    await t.test(`accepts ${value}`, async () => {
      okResult(await call('setLastLevel', { objectId, lastlevel: value }));
      assert.equal(await lastlevel(), value);
    });
  }

  await t.test('sign-in shows the stored lastlevel', async () => {
    okResult(await call('setLastLevel', { objectId, lastlevel: 42 }));
    assert.equal((await signIn(account.email, account.password))[0].lastlevel, 42);
    okResult(await call('setLastLevel', { objectId, lastlevel: 1 }));
  });

  for (const value of [0, 182, -1, 2.5, '3', null, { __op: 'Increment', amount: 1 }]) {
    await t.test(`refuses ${JSON.stringify(value)}`, async () => {
      const res = await call('setLastLevel', { objectId, lastlevel: value });
      assert.equal(res.status, 400, res.text);
      assert.equal(res.body.code, 102);
      assert.equal(await lastlevel(), 1);
    });
  }

  await t.test('an unknown object id is an error', async () => {
    const res = await call('setLastLevel', { objectId: 'NoSuchId12', lastlevel: 3 });
    assert.equal(res.status, 404);
    assert.equal(res.body.code, 101);
  });
});

test('filters take only the listed keys with plain values', async (t) => {
  const { account, objectId } = await create();
  const refused = [
    ['registrationSearch', { email: { $regex: '.' }, usertype: 'form', learninglang: 7 }],
    ['registrationSearch', { email: account.email, usertype: { $ne: 'x' }, learninglang: 7 }],
    ['registrationSearch', { email: account.email, usertype: 'form', learninglang: { $gt: 0 } }],
    ['registrationSearch', { email: account.email, usertype: 'form', learninglang: '7' }],
    ['registrationSearch', { email: account.email, usertype: 'form', learninglang: 7, passport: 'x' }],
    ['registrationSearch', { email: account.email, usertype: 'form' }],
    ['signIn', { email: { $regex: '.' }, password: account.password, learninglang: 7 }],
    ['signIn', { email: account.email, password: { $ne: '' }, learninglang: 7 }],
    ['signIn', { email: account.email, password: [account.password], learninglang: 7 }],
    ['signIn', { email: account.email, password: account.password, learninglang: 7, usertype: 'fb' }],
    ['setLastLevel', { objectId: { $exists: true }, lastlevel: 3 }],
    ['setLastLevel', { objectId, lastlevel: 3, email: 'x' }],
    ['createUser', newAccount({ lastlevel: 90 })],
    ['createUser', newAccount({ email: { $regex: '.' } })],
  ];
  for (const [fn, params] of refused) {
    await t.test(`${fn} ${JSON.stringify(params)}`, async () => {
      const res = await call(fn, params);
      assert.equal(res.status, 400, res.text);
      assert.equal(res.body.code, 102);
    });
  }
});

test('the "user" class is closed to clients', async (t) => {
  const { objectId } = await create();
  const cases = [
    ['GET', '/classes/user'],
    ['GET', `/classes/user?where=${encodeURIComponent('{"email":{"$exists":true}}')}`],
    ['GET', '/classes/user?count=1&limit=0'],
    ['GET', `/classes/user/${objectId}`],
    ['PUT', `/classes/user/${objectId}`, { lastlevel: 181 }],
    ['DELETE', `/classes/user/${objectId}`],
    ['POST', '/classes/user', { email: 'x@example.test', lastlevel: 1 }],
  ];
  for (const [method, route, body] of cases) {
    await t.test(`${method} ${route}`, async () => {
      const res = await request(method, route, body);
      assert.equal(res.body.code, 119, res.text); // operation forbidden
    });
  }
  await t.test('a batch is refused', async () => {
    const res = await request('POST', '/batch', {
      requests: [{ method: 'PUT', path: `/parse/classes/user/${objectId}`, body: { lastlevel: 181 } }],
    });
    assert.equal(res.status, 403, res.text);
    assert.equal(res.body.code, 119, res.text);
  });
  await t.test('a request without the client key is refused', async () => {
    const res = await call('signIn', { email: 'a@example.test', password: 'x', learninglang: 7 }, { key: 'none' });
    assert.equal(res.status, 403, res.text);
  });
});

test('reports are create-only', async (t) => {
  const report = {
    message: 'Resim Uyumsuz ',
    mainlang: 'Turkish',
    learninglang: 'English',
    level: 3,
    usermail: 'a@example.test',
    sira: 40,
  };
  const res = await request('POST', '/classes/reports', report);
  assert.equal(res.status, 201, res.text);
  const id = res.body.objectId;
  for (const [method, route, body] of [
    ['GET', '/classes/reports'],
    ['GET', `/classes/reports/${id}`],
    ['PUT', `/classes/reports/${id}`, { message: 'changed' }],
    ['DELETE', `/classes/reports/${id}`],
  ]) {
    await t.test(`${method} ${route} is refused`, async () => {
      assert.equal((await request(method, route, body)).body.code, 119);
    });
  }
  await t.test('an unknown field is refused', async () => {
    const r = await request('POST', '/classes/reports', { ...report, extra: 1 });
    assert.notEqual(r.status, 201, r.text);
  });
  if (masterKey()) {
    await t.test('the report is stored as sent', async () => {
      const r = await request('GET', `/classes/reports/${id}`, undefined, { key: 'master' });
      assert.equal(r.body.message, 'Resim Uyumsuz ');
      assert.equal(r.body.sira, 40);
    });
  }
});

after(() => {
  // No answer to a client ever carried the stored hash or the field holding it.
  assert.ok(bodies.length > 20);
  for (const body of bodies) {
    assert.doesNotMatch(body, /\$2[aby]\$/);
    assert.doesNotMatch(body, /"passport"\s*:/);
  }
});
