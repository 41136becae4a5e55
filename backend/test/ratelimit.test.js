// Floods each limited function from its own loopback address (the limit is
// per client address), so the other tests, coming from 127.0.0.1, keep
// their allowance, and a second run within the same window starts afresh.
// Bounded: stops at the first 429 or after MAX requests.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { call, uniqueEmail, newAccount } = require('./helpers');

const MAX = 400;

async function flood(fn, params, localAddress) {
  for (let i = 1; i <= MAX; i++) {
    const res = await call(fn, params(), { localAddress });
    if (res.status === 429) return { n: i, res };
    assert.equal(res.status, 200, `${fn} request ${i}: ${res.text}`);
  }
  return { n: MAX + 1, res: null };
}

const net = 1 + Math.floor(Math.random() * 250);
const host = 1 + Math.floor(Math.random() * 250);
const address = (n) => `127.${net}.${host}.${n}`;

const cases = [
  ['signIn', () => ({ email: uniqueEmail('flood'), password: 'x', learninglang: 7 }), address(1)],
  ['registrationSearch', () => ({ email: uniqueEmail('flood'), usertype: 'form', learninglang: 7 }), address(2)],
  // Facebook accounts skip the hash, which keeps the flood quick.
  ['createUser', () => newAccount({ usertype: 'fb', password: '' }), address(3)],
];

for (const [fn, params, from] of cases) {
  test(`${fn} answers 429 once the limit is used up`, async () => {
    const { n, res } = await flood(fn, params, from);
    assert.ok(res, `no 429 within ${MAX} requests`);
    assert.ok(n > 1, 'the very first request was limited');
    assert.equal(res.body.code, 100);
    // Still limited on the next one.
    assert.equal((await call(fn, params(), { localAddress: from })).status, 429);
  });
}
