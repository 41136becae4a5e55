// Classes of the back-end. Clients never reach "user" directly: every class
// level permission is empty, so only the master key (used by Cloud Code)
// can touch it. "reports" can be created by anyone and read by no one.
const none = {};

const locked = {
  find: none,
  count: none,
  get: none,
  create: none,
  update: none,
  delete: none,
  addField: none,
  protectedFields: { '*': ['passport'] },
};

const createOnly = {
  find: none,
  count: none,
  get: none,
  create: { '*': true },
  update: none,
  delete: none,
  addField: none,
  protectedFields: {},
};

const user = {
  className: 'user',
  fields: {
    username: { type: 'String' },
    passport: { type: 'String' }, // bcrypt hash; "" for a Facebook account
    email: { type: 'String' }, // as the learner typed it
    emailkey: { type: 'String' }, // the e-mail's key (email.js); e-mail accounts only
    fbid: { type: 'String' }, // the provider's user id; Facebook accounts only
    mainlang: { type: 'Number' },
    learninglang: { type: 'Number' },
    lastlevel: { type: 'Number' },
    usertype: { type: 'String' },
    os: { type: 'String' },
    manufacturer: { type: 'String' },
    model: { type: 'String' },
    defaultlang: { type: 'String' },
  },
  indexes: {
    emailLang: { email: 1, learninglang: 1 },
  },
  classLevelPermissions: locked,
};

const reports = {
  className: 'reports',
  fields: {
    message: { type: 'String' },
    mainlang: { type: 'String' },
    learninglang: { type: 'String' },
    level: { type: 'Number' },
    usermail: { type: 'String' },
    sira: { type: 'Number' },
  },
  classLevelPermissions: createOnly,
};

// Fields whose values together name at most one object. An empty field
// takes part in none, so e-mail and Facebook accounts do not meet.
const uniqueKeys = [
  ['user', ['emailkey', 'learninglang']],
  ['user', ['fbid', 'learninglang']],
];

// Unique indexes of earlier versions, dropped at start: one e-mail no
// longer makes every Facebook user with it one account.
const droppedIndexes = ['user_unique_email_learninglang_usertype'];

module.exports = { definitions: [user, reports], uniqueKeys, droppedIndexes };
