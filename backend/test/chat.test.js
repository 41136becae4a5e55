const { test } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const { call, newAccount } = require('./helpers');

// The chat server's secret, which its fixture wrote.
const secretFile = process.env.TOLVINAR_BACKEND_CHAT_TOKEN_SECRET_FILE;

function claimsOf(token) {
  const [header, claims, signature] = token.split('.');
  const secret = fs.readFileSync(secretFile, 'utf8').split('\n')[0].trim();
  const expected = crypto.createHmac('sha256', secret).update(`${header}.${claims}`).digest('base64url');
  assert.equal(signature, expected, 'signed with the chat server secret');
  assert.deepEqual(JSON.parse(Buffer.from(header, 'base64url')), { alg: 'HS256', typ: 'JWT' });
  return JSON.parse(Buffer.from(claims, 'base64url'));
}

test('chat credential', async (t) => {
  assert.ok(secretFile && fs.existsSync(secretFile), 'TOLVINAR_BACKEND_CHAT_TOKEN_SECRET_FILE names the secret');
  // A name with a zero-width space, a direction mark and doubled blanks.
  const account = newAccount({ username: 'Ay\u200Bşe \u200E  Yılmaz' });
  const created = await call('createUser', account);
  assert.equal(created.status, 200, created.text);
  const { objectId } = created.body.result;

  await t.test('names the stored account, as the chat shows it', async () => {
    const res = await call('chatCredential', { objectId });
    assert.equal(res.status, 200, res.text);
    const { userId, password, expiresIn } = res.body.result;
    assert.equal(userId, 'Ayşe Yılmaz');
    const claims = claimsOf(password);
    assert.equal(claims.sub, Buffer.from('Ayşe Yılmaz', 'utf8').toString('hex'));
    assert.equal(claims.aud, 'chat');
    const now = Date.now() / 1000;
    assert.ok(Math.abs(claims.exp - (now + expiresIn)) < 60, 'ends when it says');
    assert.ok(expiresIn > 0 && expiresIn <= 24 * 3600);
  });

  await t.test('only for an existing account, asked for by its id alone', async () => {
    for (const params of [
      { objectId: 'abcdefghij' },
      { objectId: { $regex: '.*' } },
      { objectId: '' },
      { objectId, username: 'Admin' },
      {},
    ]) {
      const res = await call('chatCredential', params);
      assert.notEqual(res.status, 200, JSON.stringify(params));
      assert.equal(res.body.result, undefined);
    }
  });
});
