// The Facebook road: a "fb" account is found or made only with a token the
// server checks with the provider (here the fake one the fixture runs).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { request, call, masterKey, uniqueEmail, newAccount, facebookEnv, fakeFacebook } = require('./helpers');

const skip = !facebookEnv.TOLVINAR_FACEBOOK_FAKE_URL && 'no fake Facebook provider (TOLVINAR_FACEBOOK_ENV_FILE)';

const person = (email) => ({ id: String(Date.now()) + Math.floor(Math.random() * 1e6), name: 'Deniz', email, gender: 'female' });
const tokenFor = async (profile, extra = {}) => (await fakeFacebook('/_test/token', { profile, ...extra })).access_token;
const fbAccount = (email, accessToken) => newAccount({ email, usertype: 'fb', password: '', accessToken });
const search = (email, accessToken) =>
  call('registrationSearch', { email, usertype: 'fb', learninglang: 7, ...(accessToken === undefined ? {} : { accessToken }) });

test('with a good token the account is made once, then found with its progress', { skip }, async () => {
  const email = uniqueEmail('fb');
  const deniz = person(email);
  const token = await tokenFor(deniz);

  const none = await search(email, token);
  assert.equal(none.status, 200, none.text);
  assert.deepEqual(none.body.result, { count: 0, results: [] });

  const made = await call('createUser', fbAccount(email, token));
  assert.equal(made.status, 200, made.text);
  const { objectId } = made.body.result;
  assert.equal((await call('setLastLevel', { objectId, lastlevel: 5 })).status, 200);

  // Another device, another sign-in of the same person.
  const again = await search(email, await tokenFor(deniz));
  assert.deepEqual(again.body.result, { count: 1, results: [{ objectId, lastlevel: 5 }] });

  const twice = await call('createUser', fbAccount(email, token));
  assert.equal(twice.body.code, 137, twice.text);
  if (masterKey()) {
    const stored = await request('GET', `/classes/user/${objectId}`, undefined, { key: 'master' });
    assert.equal(stored.body.passport, '');
    assert.equal(stored.body.usertype, 'fb');
  }
  // No e-mail sign-in reaches a Facebook account.
  assert.deepEqual((await call('signIn', { email, password: '', learninglang: 7 })).body.result, { results: [] });
});

test('without a proof no Facebook account is found or made', { skip }, async (t) => {
  const email = uniqueEmail('victim');
  const good = await tokenFor(person(email));
  assert.equal((await call('createUser', fbAccount(email, good))).status, 200);

  const cases = [
    ['no token', undefined, 102],
    ['an empty token', '', 251],
    ['a forged token', 'EAAforged0123456789', 251],
    ['a token with odd characters', 'abc&input_token=x', 251],
    ['another application\'s token', await tokenFor(person(email), { app_id: '999000111' }), 251],
    ['an expired token', await tokenFor(person(email), { expires_in: -60 }), 251],
    ['a token for another e-mail', await tokenFor(person(uniqueEmail('attacker'))), 251],
  ];
  for (const [name, token, code] of cases) {
    await t.test(`${name}: the search answers nothing`, async () => {
      const res = await search(email, token);
      assert.equal(res.status, 400, res.text);
      assert.equal(res.body.code, code, res.text);
      assert.equal(res.body.result, undefined);
    });
    await t.test(`${name}: no account is made`, async () => {
      const fresh = uniqueEmail('fresh');
      const res = await call('createUser', fbAccount(fresh, token === undefined ? undefined : token));
      assert.equal(res.status, 400, res.text);
      const check = await search(fresh, await tokenFor(person(fresh)));
      assert.equal(check.body.result.count, 0);
    });
  }
  await t.test('a token is not taken on the e-mail road', async () => {
    const res = await call('registrationSearch', { email, usertype: 'form', learninglang: 7, accessToken: good });
    assert.equal(res.body.code, 102, res.text);
  });
  await t.test('a Facebook account never has a password', async () => {
    const res = await call('createUser', { ...fbAccount(uniqueEmail('pw'), good), password: 'x' });
    assert.equal(res.body.code, 102, res.text);
  });
});

// The fake provider holds the flow to what the real one checks, so a client
// that skipped the state, the PKCE verifier or the redirect address fails.
test('the fake provider checks state, redirect address and PKCE verifier', { skip }, async (t) => {
  const crypto = require('crypto');
  const base = facebookEnv.TOLVINAR_FACEBOOK_AUTHORIZE_URL;
  const tokenUrl = facebookEnv.TOLVINAR_FACEBOOK_TOKEN_URL;
  const redirect = 'http://127.0.0.1:45678/';
  const verifier = crypto.randomBytes(32).toString('base64url');
  const challenge = crypto.createHash('sha256').update(verifier).digest('base64url');
  const authorize = (params) =>
    fetch(`${base}?${new URLSearchParams(params)}`, { redirect: 'manual' });
  const good = {
    client_id: facebookEnv.TOLVINAR_FACEBOOK_APP_ID,
    redirect_uri: redirect,
    response_type: 'code',
    scope: 'email',
    state: 'st4te',
    code_challenge: challenge,
    code_challenge_method: 'S256',
  };
  // Consent through the page's link, as a browser would.
  const consent = async (allow) => {
    const page = await (await authorize(good)).text();
    const href = new RegExp(`id="${allow ? 'allow' : 'deny'}" href="([^"]+)"`).exec(page)[1];
    const res = await fetch(new URL(href, base), { redirect: 'manual' });
    assert.equal(res.status, 302);
    return new URL(res.headers.get('location'));
  };
  const exchange = (fields) =>
    fetch(tokenUrl, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ grant_type: 'authorization_code', client_id: good.client_id, redirect_uri: redirect, ...fields }),
    });

  await t.test('an authorize request missing a check is refused', async () => {
    for (const [key, value] of [
      ['state', ''],
      ['code_challenge', ''],
      ['code_challenge_method', 'plain'],
      ['redirect_uri', 'https://attacker.example/cb'],
      ['client_id', '12345'],
    ]) {
      assert.equal((await authorize({ ...good, [key]: value })).status, 400, key);
    }
  });
  await t.test('a denial comes back with the state', async () => {
    const back = await consent(false);
    assert.equal(back.searchParams.get('error'), 'access_denied');
    assert.equal(back.searchParams.get('state'), 'st4te');
  });
  await t.test('a code needs the right verifier and redirect address, once', async () => {
    const wrong = [
      { code_verifier: crypto.randomBytes(32).toString('base64url') },
      { code_verifier: '' },
      { redirect_uri: 'http://127.0.0.1:45679/' },
    ];
    for (const fields of wrong) {
      const back = await consent(true);
      assert.equal(back.searchParams.get('state'), 'st4te');
      const res = await exchange({ code: back.searchParams.get('code'), code_verifier: verifier, ...fields });
      assert.equal(res.status, 400, JSON.stringify(fields));
    }
    const code = (await consent(true)).searchParams.get('code');
    const res = await exchange({ code, code_verifier: verifier });
    assert.equal(res.status, 200);
    assert.match((await res.json()).access_token, /^EAA/);
    assert.equal((await exchange({ code, code_verifier: verifier })).status, 400, 'a code is used once');
  });
});

test('a Facebook account belongs to the provider user, not to the e-mail', { skip }, async (t) => {
  const email = uniqueEmail('shared');
  const owner = person(email);
  const made = await call('createUser', fbAccount(email, await tokenFor(owner)));
  assert.equal(made.status, 200, made.text);
  const { objectId } = made.body.result;

  await t.test('another provider user with the same e-mail finds nothing and gets an account of its own', async () => {
    const other = await tokenFor(person(email));
    assert.deepEqual((await search(email, other)).body.result, { count: 0, results: [] });
    const own = await call('createUser', fbAccount(email, other));
    assert.equal(own.status, 200, own.text);
    assert.notEqual(own.body.result.objectId, objectId);
    assert.deepEqual((await search(email, await tokenFor(owner))).body.result, {
      count: 1,
      results: [{ objectId, lastlevel: 1 }],
    });
  });
  await t.test('the owner finds it after changing the e-mail at the provider', async () => {
    const moved = uniqueEmail('moved');
    const res = await search(moved, await tokenFor({ ...owner, email: moved }));
    assert.deepEqual(res.body.result, { count: 1, results: [{ objectId, lastlevel: 1 }] });
  });
  await t.test('the provider id is stored on the account', { skip: !masterKey() && 'no master key file' }, async () => {
    const stored = await request('GET', `/classes/user/${objectId}`, undefined, { key: 'master' });
    assert.equal(stored.body.fbid, owner.id);
  });
});

test('a profile without an e-mail proves no account', { skip }, async () => {
  // Before, every such profile shared one account.
  const first = await tokenFor(person(''));
  const second = await tokenFor({ id: `${Date.now()}9`, name: 'Ece' }); // the provider answers ""
  for (const token of [first, second]) {
    const found = await search('', token);
    assert.equal(found.status, 400, found.text);
    assert.equal(found.body.code, 204, found.text);
    const made = await call('createUser', fbAccount('', token));
    assert.equal(made.status, 400, made.text);
    assert.equal(made.body.code, 204, made.text);
  }
});

test('an account made before accounts were bound goes to the first proven provider user', { skip: (skip || (!masterKey() && 'no master key file')) }, async () => {
  const email = uniqueEmail('older');
  const fields = { ...fbAccount(email, undefined), passport: '', lastlevel: 7 };
  delete fields.password;
  delete fields.accessToken;
  const older = await request('POST', '/classes/user', fields, { key: 'master' });
  assert.equal(older.status, 201, older.text);
  const first = person(email);
  const found = await search(email, await tokenFor(first));
  assert.deepEqual(found.body.result, { count: 1, results: [{ objectId: older.body.objectId, lastlevel: 7 }] });
  // Bound now: another provider user with that e-mail no longer reaches it.
  assert.deepEqual((await search(email, await tokenFor(person(email)))).body.result, { count: 0, results: [] });
  assert.equal((await search(email, await tokenFor(first))).body.result.count, 1);
});
