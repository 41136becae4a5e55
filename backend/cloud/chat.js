// The chat credential: a token for the chat server's account of the
// learner's display name, issued only to whoever holds the account's key
// (its object id, which the back-end hands only to whoever created or
// signed in to the account). The chat server checks the token's signature
// with a secret that only it and this back-end hold, read from the file
// TOLVINAR_BACKEND_CHAT_TOKEN_SECRET_FILE; without it the call fails.
//
// The token is a JSON Web Token (HS256): "sub" the chat account's name,
// "aud" "chat", "exp" the end of its life in seconds.
const crypto = require('crypto');
const fs = require('fs');

const TOKEN_LIFETIME_S = 12 * 3600;

const fail = (code, message) => {
  throw new Parse.Error(code, message);
};

function chatSecret() {
  const file = process.env.TOLVINAR_BACKEND_CHAT_TOKEN_SECRET_FILE || '';
  let secret = '';
  try {
    // Read on each call: the chat server makes a new one when it restarts.
    secret = file ? fs.readFileSync(file, 'utf8').split('\n')[0].trim() : '';
  } catch {
    secret = '';
  }
  if (!secret) fail(Parse.Error.OPERATION_FORBIDDEN, 'the chat is not set up');
  return secret;
}

// The name shown in the chat for a display name: invisible format
// characters and controls removed, composed form, blanks folded, so that
// names that read the same are one chat name.
function chatName(displayName) {
  return String(displayName)
    .normalize('NFC')
    .replace(/[\p{Cf}\p{Cc}]/gu, '')
    .replace(/\s+/gu, ' ')
    .trim();
}

// The chat account of a name: its UTF-8 in hexadecimal, as the app makes it.
const accountName = (name) => Buffer.from(name, 'utf8').toString('hex');

const b64url = (data) => Buffer.from(data).toString('base64url');

function sign(secret, claims) {
  const signed = `${b64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }))}.${b64url(JSON.stringify(claims))}`;
  return `${signed}.${crypto.createHmac('sha256', secret).update(signed).digest('base64url')}`;
}

Parse.Cloud.define('chatCredential', async (request) => {
  const params = request.params || {};
  const keys = Object.keys(params);
  if (keys.length !== 1 || keys[0] !== 'objectId') fail(Parse.Error.INVALID_QUERY, 'only objectId is taken');
  const { objectId } = params;
  if (typeof objectId !== 'string' || !/^[A-Za-z0-9]{1,64}$/.test(objectId)) {
    fail(Parse.Error.INVALID_QUERY, 'bad objectId');
  }
  const secret = chatSecret();
  const account = await new Parse.Query('user').get(objectId, { useMasterKey: true }); // 101 when missing
  const name = chatName(account.get('username') || '');
  if (!name) fail(Parse.Error.OPERATION_FORBIDDEN, 'the account has no name to show');
  const exp = Math.floor(Date.now() / 1000) + TOKEN_LIFETIME_S;
  return {
    userId: name,
    password: sign(secret, { sub: accountName(name), aud: 'chat', exp }),
    expiresIn: TOKEN_LIFETIME_S,
  };
});

module.exports = { chatName };
