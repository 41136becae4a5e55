// Cloud Code functions: the only way clients reach the "user" class.
// Each one checks its parameters strictly (known keys, plain values of the
// right type), because a value such as {"$regex": ".*"} passed into a query
// would match every account.
const crypto = require('crypto');
const bcrypt = require('bcryptjs');

const BCRYPT_ROUNDS = 10;
const LAST_LEVEL_MAX = 181; // 180 levels, then "one past the last"

const fail = (message) => {
  throw new Parse.Error(Parse.Error.INVALID_QUERY, message);
};

// Kinds of parameter: a string of at most max characters, or a whole
// number in min..max. Every field has a bound, so no call stores more than
// a few hundred bytes.
const text = (max) => ({ text: true, max });
const whole = (min, max) => ({ text: false, min, max });

const EMAIL = text(254);
const NAME = text(100);
const PASSWORD = text(200);
const DEVICE = text(100);
const LANG = whole(0, 1000);

// Checks that params has exactly the given keys, each of the given kind.
function checked(params, spec) {
  const keys = Object.keys(params || {});
  for (const key of keys) {
    if (!Object.prototype.hasOwnProperty.call(spec, key)) fail(`unknown parameter ${key}`);
  }
  const out = {};
  for (const [key, kind] of Object.entries(spec)) {
    const value = params[key];
    if (kind.text) {
      if (typeof value !== 'string') fail(`${key} must be a string`);
      if (value.length > kind.max) fail(`${key} is longer than ${kind.max} characters`);
    } else {
      if (typeof value !== 'number' || !Number.isInteger(value)) fail(`${key} must be a whole number`);
      if (value < kind.min || value > kind.max) fail(`${key} must be ${kind.min}..${kind.max}`);
    }
    out[key] = value;
  }
  return out;
}

const master = { useMasterKey: true };

// A "fb" account is found or made only with a Facebook access token that
// this server checks with the provider itself: valid, issued for our
// application, and naming the account's e-mail. Address, app id and secret
// are server settings; without them the Facebook road is closed.
const TOKEN = text(4096);
const FACEBOOK_TIMEOUT_MS = 10000;

function facebookSettings() {
  const appId = process.env.TOLVINAR_BACKEND_FACEBOOK_APP_ID || '';
  const secret = process.env.TOLVINAR_BACKEND_FACEBOOK_APP_SECRET || '';
  const graph = (process.env.TOLVINAR_BACKEND_FACEBOOK_GRAPH_URL || 'https://graph.facebook.com/v19.0').replace(/\/+$/, '');
  return appId && secret ? { appId, secret, graph } : null;
}

const refused = () => {
  throw new Parse.Error(Parse.Error.INVALID_LINKED_SESSION, 'the Facebook sign-in was not accepted');
};

async function graphGet(url) {
  let res;
  try {
    res = await fetch(url, { signal: AbortSignal.timeout(FACEBOOK_TIMEOUT_MS), redirect: 'error' });
  } catch {
    throw new Parse.Error(Parse.Error.CONNECTION_FAILED, 'the Facebook provider did not answer');
  }
  const body = await res.json().catch(() => null);
  return { ok: res.ok, body: body && typeof body === 'object' ? body : {} };
}

async function facebookProof(token, email) {
  const fb = facebookSettings();
  if (!fb) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Facebook sign-in is not set up');
  if (!/^[A-Za-z0-9._~-]+$/.test(token)) refused();
  const enc = encodeURIComponent;
  const debug = await graphGet(
    `${fb.graph}/debug_token?input_token=${enc(token)}&access_token=${enc(`${fb.appId}|${fb.secret}`)}`,
  );
  const d = debug.body.data;
  if (!debug.ok || !d || d.is_valid !== true || String(d.app_id) !== fb.appId) refused();
  if (typeof d.expires_at === 'number' && d.expires_at !== 0 && d.expires_at * 1000 <= Date.now()) refused();
  const proof = crypto.createHmac('sha256', fb.secret).update(token).digest('hex');
  const me = await graphGet(`${fb.graph}/me?fields=id,email&access_token=${enc(token)}&appsecret_proof=${proof}`);
  if (!me.ok || String(me.body.id) !== String(d.user_id) || typeof me.body.email !== 'string') refused();
  if (me.body.email !== email) refused();
}

const SEARCH = { email: EMAIL, usertype: NAME, learninglang: LANG };
const isFacebook = (params) => Boolean(params) && params.usertype === 'fb';

// Registration search: how many accounts of this type exist for the e-mail
// in this edition language. An object id is the key to an account, so it
// goes only to whoever created or signed in to it: for a Facebook account,
// to the holder of a token that proves the e-mail.
Parse.Cloud.define('registrationSearch', async (request) => {
  const fb = isFacebook(request.params);
  const p = checked(request.params, fb ? { ...SEARCH, accessToken: TOKEN } : SEARCH);
  if (fb) await facebookProof(p.accessToken, p.email);
  const query = new Parse.Query('user');
  query.equalTo('email', p.email);
  query.equalTo('usertype', p.usertype);
  query.equalTo('learninglang', p.learninglang);
  if (!fb) return { count: await query.count(master) };
  const found = await query.find(master);
  const results = found.length === 1 ? [{ objectId: found[0].id, lastlevel: found[0].get('lastlevel') }] : [];
  return { count: found.length, results };
});

// Compared against when no account matches, so that an unknown e-mail
// costs what a known one does and the answer time tells nothing.
const stranger = bcrypt.hashSync(crypto.randomBytes(16).toString('hex'), BCRYPT_ROUNDS);

// Sign-in with e-mail and password: the account whose stored hash matches.
// There is at most one account per e-mail, type and language, so at most
// one hash is compared.
Parse.Cloud.define('signIn', async (request) => {
  const p = checked(request.params, { email: EMAIL, password: PASSWORD, learninglang: LANG });
  const query = new Parse.Query('user');
  query.equalTo('email', p.email);
  query.equalTo('usertype', 'form');
  query.equalTo('learninglang', p.learninglang);
  const obj = await query.first(master);
  const hash = obj && obj.get('passport');
  const usable = typeof hash === 'string' && hash !== '';
  const match = await bcrypt.compare(p.password, usable ? hash : stranger);
  if (!usable || !match) return { results: [] };
  return {
    results: [
      {
        objectId: obj.id,
        email: obj.get('email'),
        learninglang: obj.get('learninglang'),
        mainlang: obj.get('mainlang'),
        username: obj.get('username'),
        usertype: obj.get('usertype'),
        lastlevel: obj.get('lastlevel'),
      },
    ],
  };
});

// Account create; answers the new object's id to its creator only.
const NEW_USER = {
  username: NAME,
  password: PASSWORD,
  email: EMAIL,
  mainlang: LANG,
  learninglang: LANG,
  usertype: NAME,
  os: DEVICE,
  manufacturer: DEVICE,
  model: DEVICE,
  defaultlang: DEVICE,
};

Parse.Cloud.define('createUser', async (request) => {
  const fb = isFacebook(request.params);
  const p = checked(request.params, fb ? { ...NEW_USER, accessToken: TOKEN } : NEW_USER);
  if (p.usertype !== 'form' && p.usertype !== 'fb') fail('usertype must be "form" or "fb"');
  if (fb && p.password !== '') fail('a Facebook account has no password');
  if (fb) await facebookProof(p.accessToken, p.email);
  // The registration search's key names one account. The database's unique
  // index settles two creates at once; this answers the common case plainly.
  const existing = new Parse.Query('user');
  existing.equalTo('email', p.email);
  existing.equalTo('usertype', p.usertype);
  existing.equalTo('learninglang', p.learninglang);
  if ((await existing.count(master)) > 0) {
    throw new Parse.Error(Parse.Error.DUPLICATE_VALUE, 'an account with this e-mail exists');
  }
  // A Facebook account has no password of ours.
  const passport = p.usertype === 'form' ? await bcrypt.hash(p.password, BCRYPT_ROUNDS) : '';
  const obj = new Parse.Object('user');
  obj.set({
    username: p.username,
    passport,
    email: p.email,
    mainlang: p.mainlang,
    learninglang: p.learninglang,
    lastlevel: 1,
    usertype: p.usertype,
    os: p.os,
    manufacturer: p.manufacturer,
    model: p.model,
    defaultlang: p.defaultlang,
  });
  await obj.save(null, master);
  return { objectId: obj.id };
});

// Progress update. The object id is the proof of ownership: it is handed
// only to the account's owner.
Parse.Cloud.define('setLastLevel', async (request) => {
  const p = checked(request.params, { objectId: text(64), lastlevel: whole(1, LAST_LEVEL_MAX) });
  if (!/^[A-Za-z0-9]{1,64}$/.test(p.objectId)) fail('bad objectId');
  const obj = await new Parse.Query('user').get(p.objectId, master); // 101 when missing
  obj.set('lastlevel', p.lastlevel);
  await obj.save(null, master);
  return {};
});

// Reports are created by clients directly: the same bounds as the
// functions' parameters, checked before anything is stored.
Parse.Cloud.beforeSave('reports', (request) => {
  if (request.original) fail('reports cannot be changed');
  const fields = request.object.toJSON();
  for (const key of ['objectId', 'createdAt', 'updatedAt', 'ACL']) delete fields[key];
  checked(fields, {
    message: text(2000),
    mainlang: text(64),
    learninglang: text(64),
    level: whole(0, 1000),
    usermail: EMAIL,
    sira: whole(1, 40),
  });
});
