// Cloud Code functions of accounts: the only way clients reach the "user"
// class.
const os = require('os');
const { HashPool, Busy } = require('../hashpool');
const { Passwords } = require('../passwords');
const { emailKey } = require('../email');
const { fail, text, whole, EMAIL, NAME, PASSWORD, DEVICE, LANG, checked, define, clientOf } = require('./params');
const { TOKEN, facebookProof } = require('./facebook');

const LAST_LEVEL_MAX = 181; // 180 levels, then "one past the last"
const master = { useMasterKey: true };

const setting = (name, fallback) => {
  const n = Number(process.env[name]);
  return Number.isInteger(n) && n > 0 ? n : fallback;
};

// Hashes run on worker threads, a few at once: the event loop stays free
// for every other call while a flood of sign-ins waits its turn.
const pool = new HashPool({
  threads: setting('TOLVINAR_BACKEND_HASH_THREADS', Math.max(1, Math.min(4, os.availableParallelism() - 1))),
  maxQueuedPerClient: setting('TOLVINAR_BACKEND_HASH_QUEUE_PER_CLIENT', 64),
  maxQueued: setting('TOLVINAR_BACKEND_HASH_QUEUE', 4096),
});
const passwords = new Passwords(process.env.TOLVINAR_BACKEND_PASSWORD_KEY || '', pool);

async function hashing(work) {
  try {
    return await work();
  } catch (err) {
    if (err instanceof Busy) throw new Parse.Error(Parse.Error.REQUEST_LIMIT_EXCEEDED, 'Too many requests.');
    throw err;
  }
}

// The e-mail accounts an address names in a language: by the address's
// key; and an account stored before keys were, whose key another account
// already held, by the exact text it was made with.
function formAccounts(email, learninglang) {
  const keyed = new Parse.Query('user');
  keyed.equalTo('emailkey', emailKey(email));
  keyed.equalTo('usertype', 'form');
  keyed.equalTo('learninglang', learninglang);
  const older = new Parse.Query('user');
  older.equalTo('email', email);
  older.equalTo('usertype', 'form');
  older.equalTo('learninglang', learninglang);
  older.doesNotExist('emailkey');
  return Parse.Query.or(keyed, older);
}

// The Facebook accounts of a provider user in a language. An account made
// before accounts were bound to the provider's id is bound by the first
// proven sign-in with its e-mail.
async function facebookAccounts(fbid, email, learninglang) {
  const bound = new Parse.Query('user');
  bound.equalTo('fbid', fbid);
  bound.equalTo('usertype', 'fb');
  bound.equalTo('learninglang', learninglang);
  const found = await bound.find(master);
  if (found.length) return found;
  const older = new Parse.Query('user');
  older.equalTo('email', email);
  older.equalTo('usertype', 'fb');
  older.equalTo('learninglang', learninglang);
  older.doesNotExist('fbid');
  const unbound = await older.find(master);
  if (unbound.length !== 1) return [];
  unbound[0].set('fbid', fbid);
  await unbound[0].save(null, master);
  return unbound;
}

const SEARCH = { email: EMAIL, usertype: NAME, learninglang: LANG };
const isFacebook = (params) => Boolean(params) && params.usertype === 'fb';

// Registration search: how many accounts of this type exist for the e-mail
// in this edition language. An object id is the key to an account, so it
// goes only to whoever created or signed in to it: for a Facebook account,
// to the holder of a token of the provider user it belongs to.
define('registrationSearch', async (request) => {
  const fb = isFacebook(request.params);
  const p = checked(request.params, fb ? { ...SEARCH, accessToken: TOKEN } : SEARCH);
  if (!fb) {
    const count = emailKey(p.email) === '' ? 0 : await formAccounts(p.email, p.learninglang).count(master);
    // The e-mail road's type is "form"; any other type names no account.
    return { count: p.usertype === 'form' ? count : 0 };
  }
  const fbid = await facebookProof(p.accessToken, p.email);
  const found = await facebookAccounts(fbid, p.email, p.learninglang);
  const results = found.length === 1 ? [{ objectId: found[0].id, lastlevel: found[0].get('lastlevel') }] : [];
  return { count: found.length, results };
});

// Sign-in with e-mail and password: the account whose stored hash matches.
// There is one account per e-mail key and language (two only where older
// accounts collide), so one hash is compared, and one against a decoy when
// none matches, so that the answer time tells nothing.
define('signIn', async (request) => {
  const p = checked(request.params, { email: EMAIL, password: PASSWORD, learninglang: LANG });
  const client = clientOf(request);
  const candidates = emailKey(p.email) === '' ? [] : await formAccounts(p.email, p.learninglang).find(master);
  candidates.sort((a, b) => Number(!a.has('emailkey')) - Number(!b.has('emailkey')));
  let obj = null;
  let outdated = false;
  await hashing(async () => {
    if (!candidates.length) await passwords.verify(client, p.password, null);
    for (const candidate of candidates) {
      const v = await passwords.verify(client, p.password, candidate.get('passport'));
      if (v.match) {
        obj = candidate;
        outdated = v.outdated;
        break;
      }
    }
  });
  if (!obj) return { results: [] };
  if (outdated) {
    // The password is known now: store it in the current form.
    try {
      obj.set('passport', await hashing(() => passwords.hash(client, p.password)));
      await obj.save(null, master);
    } catch (err) {
      console.error(`backend: signIn kept an older hash: ${String(err && err.message).slice(0, 200)}`);
    }
  }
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

const duplicate = () => {
  throw new Parse.Error(Parse.Error.DUPLICATE_VALUE, 'an account with this e-mail exists');
};

define('createUser', async (request) => {
  const fb = isFacebook(request.params);
  const p = checked(request.params, fb ? { ...NEW_USER, accessToken: TOKEN } : NEW_USER);
  if (p.usertype !== 'form' && p.usertype !== 'fb') fail('usertype must be "form" or "fb"');
  if (fb && p.password !== '') fail('a Facebook account has no password');
  const identity = {};
  // One account per key and language. The database's unique indexes settle
  // two creates at once; these checks answer the common case plainly.
  if (fb) {
    identity.fbid = await facebookProof(p.accessToken, p.email);
    if ((await facebookAccounts(identity.fbid, p.email, p.learninglang)).length > 0) duplicate();
  } else {
    identity.emailkey = emailKey(p.email);
    if (identity.emailkey === '') fail('email is empty');
    if ((await formAccounts(p.email, p.learninglang).count(master)) > 0) duplicate();
  }
  // A Facebook account has no password of ours.
  const passport = fb ? '' : await hashing(() => passwords.hash(clientOf(request), p.password));
  const obj = new Parse.Object('user');
  obj.set({
    username: p.username,
    passport,
    email: p.email,
    ...identity,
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
define('setLastLevel', async (request) => {
  const p = checked(request.params, { objectId: text(64), lastlevel: whole(1, LAST_LEVEL_MAX) });
  if (!/^[A-Za-z0-9]{1,64}$/.test(p.objectId)) fail('bad objectId');
  const obj = await new Parse.Query('user').get(p.objectId, master); // 101 when missing
  obj.set('lastlevel', p.lastlevel);
  await obj.save(null, master);
  return {};
});

// Every new e-mail account gets its key here, however it is saved, so the
// database's unique index holds for a save that skips the functions too.
Parse.Cloud.beforeSave('user', (request) => {
  const obj = request.object;
  if (request.original && !obj.dirty('email')) return;
  if (obj.get('usertype') === 'form') obj.set('emailkey', emailKey(obj.get('email') || ''));
});
