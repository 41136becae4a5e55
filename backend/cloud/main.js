// Cloud Code functions: the only way clients reach the "user" class.
// Each one checks its parameters strictly (known keys, plain values of the
// right type), because a value such as {"$regex": ".*"} passed into a query
// would match every account.
const bcrypt = require('bcryptjs');

const BCRYPT_ROUNDS = 10;
const LAST_LEVEL_MAX = 181; // 180 levels, then "one past the last"

const fail = (message) => {
  throw new Parse.Error(Parse.Error.INVALID_QUERY, message);
};

const isText = (v) => typeof v === 'string';
const isWhole = (v) => typeof v === 'number' && Number.isInteger(v);

// Checks that params has exactly the given keys, each of the given kind.
function checked(params, spec) {
  const keys = Object.keys(params || {});
  for (const key of keys) {
    if (!Object.prototype.hasOwnProperty.call(spec, key)) fail(`unknown parameter ${key}`);
  }
  const out = {};
  for (const [key, kind] of Object.entries(spec)) {
    const value = params[key];
    const ok = kind === 'text' ? isText(value) : isWhole(value);
    if (!ok) fail(`${key} must be ${kind === 'text' ? 'a string' : 'a whole number'}`);
    out[key] = value;
  }
  return out;
}

const master = { useMasterKey: true };

// Registration search: how many accounts of this type exist for the e-mail
// in this edition language. Only the count is answered: an object id is the
// key to an account, so it goes only to whoever created or signed in to it.
Parse.Cloud.define('registrationSearch', async (request) => {
  const p = checked(request.params, { email: 'text', usertype: 'text', learninglang: 'number' });
  const query = new Parse.Query('user');
  query.equalTo('email', p.email);
  query.equalTo('usertype', p.usertype);
  query.equalTo('learninglang', p.learninglang);
  return { count: await query.count(master) };
});

// Sign-in with e-mail and password: the accounts whose stored hash matches.
Parse.Cloud.define('signIn', async (request) => {
  const p = checked(request.params, { email: 'text', password: 'text', learninglang: 'number' });
  const query = new Parse.Query('user');
  query.equalTo('email', p.email);
  query.equalTo('usertype', 'form');
  query.equalTo('learninglang', p.learninglang);
  query.limit(100);
  const candidates = await query.find(master);
  const results = [];
  for (const obj of candidates) {
    const hash = obj.get('passport');
    if (typeof hash === 'string' && hash !== '' && (await bcrypt.compare(p.password, hash))) {
      results.push({
        objectId: obj.id,
        email: obj.get('email'),
        learninglang: obj.get('learninglang'),
        mainlang: obj.get('mainlang'),
        username: obj.get('username'),
        usertype: obj.get('usertype'),
        lastlevel: obj.get('lastlevel'),
      });
    }
  }
  return { results };
});

// Account create; answers the new object's id to its creator only.
Parse.Cloud.define('createUser', async (request) => {
  const p = checked(request.params, {
    username: 'text',
    password: 'text',
    email: 'text',
    mainlang: 'number',
    learninglang: 'number',
    usertype: 'text',
    os: 'text',
    manufacturer: 'text',
    model: 'text',
    defaultlang: 'text',
  });
  if (p.usertype !== 'form' && p.usertype !== 'fb') fail('usertype must be "form" or "fb"');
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
  const p = checked(request.params, { objectId: 'text', lastlevel: 'number' });
  if (!/^[A-Za-z0-9]{1,64}$/.test(p.objectId)) fail('bad objectId');
  if (p.lastlevel < 1 || p.lastlevel > LAST_LEVEL_MAX) fail(`lastlevel must be 1..${LAST_LEVEL_MAX}`);
  const obj = await new Parse.Query('user').get(p.objectId, master); // 101 when missing
  obj.set('lastlevel', p.lastlevel);
  await obj.save(null, master);
  return {};
});
