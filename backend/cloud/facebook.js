// A "fb" account is found or made only with a Facebook access token that
// this server checks with the provider itself: valid, issued for our
// application, and naming the account's e-mail. The account belongs to the
// provider's user id the check returns, not to the e-mail. Address, app id
// and secret are server settings; without them the Facebook road is closed.
const crypto = require('crypto');
const { text } = require('./params');
const { emailKey } = require('../email');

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

// The provider's user id for a token whose profile holds the given e-mail.
// A profile without an e-mail proves none: an account needs one.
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
  const userId = d.user_id === undefined || d.user_id === null ? '' : String(d.user_id);
  if (!/^[0-9A-Za-z_-]{1,64}$/.test(userId)) refused();
  const proof = crypto.createHmac('sha256', fb.secret).update(token).digest('hex');
  const me = await graphGet(`${fb.graph}/me?fields=id,email&access_token=${enc(token)}&appsecret_proof=${proof}`);
  if (!me.ok || String(me.body.id) !== userId) refused();
  const profileEmail = typeof me.body.email === 'string' ? me.body.email : '';
  if (emailKey(profileEmail) === '') {
    throw new Parse.Error(Parse.Error.EMAIL_MISSING, 'the Facebook profile has no e-mail address');
  }
  if (emailKey(profileEmail) !== emailKey(email)) refused();
  return userId;
}

module.exports = { TOKEN, facebookProof };
