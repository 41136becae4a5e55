// Parameter checks and the one way functions are defined. Each function
// checks its parameters strictly (known keys, plain values of the right
// type), because a value such as {"$regex": ".*"} passed into a query would
// match every account.
const { LANG_IDS } = require('../langs');

const fail = (message) => {
  throw new Parse.Error(Parse.Error.INVALID_QUERY, message);
};

// Kinds of parameter: a string of at most max characters, a whole number
// in min..max, or one of a list of whole numbers. Every field has a bound,
// so no call stores more than a few hundred bytes.
const text = (max) => ({ text: true, max });
const whole = (min, max) => ({ text: false, min, max });
const oneOf = (values) => ({ text: false, values: new Set(values) });

const EMAIL = text(254);
const NAME = text(100);
const PASSWORD = text(200);
const DEVICE = text(100);
const LANG = oneOf(LANG_IDS);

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
      if (kind.values) {
        if (!kind.values.has(value)) fail(`${key} is not a known language`);
      } else if (value < kind.min || value > kind.max) {
        fail(`${key} must be ${kind.min}..${kind.max}`);
      }
    }
    out[key] = value;
  }
  return out;
}

// Errors a client may see as they are; anything else (a lost database
// connection, a bug) is logged in one line and answered as an internal
// error, so no address, path or stack text reaches a client.
const passed = new Set([
  Parse.Error.INVALID_QUERY,
  Parse.Error.OBJECT_NOT_FOUND,
  Parse.Error.DUPLICATE_VALUE,
  Parse.Error.EMAIL_MISSING,
  Parse.Error.INVALID_LINKED_SESSION,
  Parse.Error.OPERATION_FORBIDDEN,
  Parse.Error.CONNECTION_FAILED,
  Parse.Error.REQUEST_LIMIT_EXCEEDED,
]);

function define(name, handler) {
  Parse.Cloud.define(name, async (request) => {
    try {
      return await handler(request);
    } catch (err) {
      if (err instanceof Parse.Error && passed.has(err.code)) throw err;
      console.error(`backend: ${name} failed: ${String((err && err.message) || err).split('\n')[0].slice(0, 200)}`);
      throw new Parse.Error(Parse.Error.INTERNAL_SERVER_ERROR, 'Internal server error.');
    }
  });
}

// The calling client as the gate named it (its address, or its network for
// IPv6); the gate drops any such header a client sends.
const clientOf = (request) => String((request.headers && request.headers['x-tolvinar-client']) || '');

module.exports = { fail, text, whole, oneOf, EMAIL, NAME, PASSWORD, DEVICE, LANG, checked, define, clientOf };
