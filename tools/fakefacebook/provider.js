// A local stand-in for the Facebook login provider, for tests and local
// runs (no internet here). It speaks the parts of the real provider the
// application and the back-end use, and checks what the real one checks:
//   GET  [/vN]/dialog/oauth          consent page, or a redirect for a
//                                    decision: code+state or access_denied
//   GET  [/vN]/dialog/oauth/decide   the consent page's two buttons
//   POST [/vN]/oauth/access_token    code -> token; checks app id, redirect
//                                    address and the PKCE verifier; codes
//                                    are single-use and short-lived
//   GET  [/vN]/me                    the profile of a token's user
//   GET  [/vN]/debug_token           what a token is (app id, user, expiry),
//                                    asked with the app's id|secret
// For tests only:
//   POST /_test/profile   {id, name, email, gender}: who consents next
//   POST /_test/token     {app_id, expires_in, profile}: a token made directly
//                         (another app's, an expired one)
//   GET  /_test/health
// Settings: FAKEFB_PORT (0: any free one), FAKEFB_APP_ID, FAKEFB_APP_SECRET.
const crypto = require('crypto');
const http = require('http');

const appId = process.env.FAKEFB_APP_ID;
const appSecret = process.env.FAKEFB_APP_SECRET;
if (!appId || !appSecret) {
  console.error('fakefacebook: FAKEFB_APP_ID and FAKEFB_APP_SECRET must be set');
  process.exit(2);
}
const port = Number(process.env.FAKEFB_PORT || 0);

const CODE_LIFETIME_MS = 60 * 1000;
const TOKEN_LIFETIME_S = 60 * 24 * 3600;

let profile = { id: '1000001', name: 'Deniz Yilmaz', email: 'deniz.yilmaz@example.test', gender: 'female' };
const pending = new Map(); // consent request id -> authorize parameters
const codes = new Map(); // code -> { clientId, redirectUri, challenge, profile, expires }
const tokens = new Map(); // token -> { appId, profile, expiresAt (s) }

const random = (n = 24) => crypto.randomBytes(n).toString('hex');
const base64url = (buf) => buf.toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
const now = () => Math.floor(Date.now() / 1000);

function issueToken(forApp, who, lifetime) {
  const token = `EAA${random(32)}`;
  tokens.set(token, { appId: String(forApp), profile: { ...who }, expiresAt: now() + lifetime });
  return token;
}

function send(res, status, body, headers = {}) {
  const text = typeof body === 'string' ? body : JSON.stringify(body);
  res.writeHead(status, {
    'Content-Type': typeof body === 'string' ? 'text/html; charset=utf-8' : 'application/json',
    'Cache-Control': 'no-store',
    ...headers,
  });
  res.end(text);
}

const oauthError = (res, status, message, code = 100) =>
  send(res, status, { error: { message, type: 'OAuthException', code } });

const escapeHtml = (s) =>
  String(s).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

// RFC 8252: a native application's redirect is the loopback interface on
// any port, over plain http.
function loopbackRedirect(text) {
  try {
    const u = new URL(text);
    return u.protocol === 'http:' && (u.hostname === '127.0.0.1' || u.hostname === '[::1]' || u.hostname === 'localhost');
  } catch {
    return false;
  }
}

function redirectTo(res, redirectUri, params) {
  const u = new URL(redirectUri);
  for (const [k, v] of Object.entries(params)) u.searchParams.set(k, v);
  send(res, 302, '', { Location: u.toString() });
}

function authorize(res, q) {
  if (q.get('client_id') !== appId) return send(res, 400, '<p>Invalid app ID.</p>');
  const redirectUri = q.get('redirect_uri') || '';
  if (!loopbackRedirect(redirectUri)) return send(res, 400, '<p>The redirect address is not allowed.</p>');
  if (q.get('response_type') !== 'code') return send(res, 400, '<p>Only the code flow is offered.</p>');
  const state = q.get('state') || '';
  const challenge = q.get('code_challenge') || '';
  if (!state) return send(res, 400, '<p>The request has no state.</p>');
  if (!challenge || q.get('code_challenge_method') !== 'S256') {
    return send(res, 400, '<p>A code challenge (S256) is required.</p>');
  }
  const id = random(12);
  pending.set(id, { redirectUri, state, challenge, scope: q.get('scope') || '' });
  const link = (allow) => `/dialog/oauth/decide?request=${id}&allow=${allow ? 1 : 0}`;
  send(
    res,
    200,
    `<!doctype html><html><head><meta charset="utf-8"><title>Log in (test provider)</title></head>
<body style="font-family:sans-serif;max-width:28em;margin:3em auto">
<h1>Test sign-in provider</h1>
<p>The application asks for: ${escapeHtml(q.get('scope') || 'public_profile')}.</p>
<p><a id="allow" href="${link(true)}">Continue as ${escapeHtml(profile.name)}</a></p>
<p><a id="deny" href="${link(false)}">Cancel</a></p>
</body></html>`,
  );
}

function decide(res, q) {
  const id = q.get('request') || '';
  const request = pending.get(id);
  if (!request) return send(res, 400, '<p>This sign-in request is unknown or used.</p>');
  pending.delete(id);
  if (q.get('allow') !== '1') {
    return redirectTo(res, request.redirectUri, {
      error: 'access_denied',
      error_code: '200',
      error_description: 'Permissions error',
      error_reason: 'user_denied',
      state: request.state,
    });
  }
  const code = random(16);
  codes.set(code, {
    redirectUri: request.redirectUri,
    challenge: request.challenge,
    profile: { ...profile },
    expires: Date.now() + CODE_LIFETIME_MS,
  });
  redirectTo(res, request.redirectUri, { code, state: request.state });
}

function exchange(res, p) {
  if (p.get('client_id') !== appId) return oauthError(res, 400, 'Error validating application. Invalid application ID.', 101);
  if (p.has('client_secret') && p.get('client_secret') !== appSecret) {
    return oauthError(res, 400, 'Error validating client secret.', 1);
  }
  const code = p.get('code') || '';
  const grant = codes.get(code);
  codes.delete(code); // single use, even when this attempt fails
  if (!grant || grant.expires < Date.now()) return oauthError(res, 400, 'This authorization code has expired or been used.');
  if (p.get('redirect_uri') !== grant.redirectUri) {
    return oauthError(res, 400, 'Error validating verification code. Please make sure your redirect_uri is identical.');
  }
  const verifier = p.get('code_verifier') || '';
  if (!/^[A-Za-z0-9._~-]{43,128}$/.test(verifier)) return oauthError(res, 400, 'A code verifier is required.');
  if (base64url(crypto.createHash('sha256').update(verifier).digest()) !== grant.challenge) {
    return oauthError(res, 400, 'The code verifier does not match the challenge.');
  }
  const token = issueToken(appId, grant.profile, TOKEN_LIFETIME_S);
  send(res, 200, { access_token: token, token_type: 'bearer', expires_in: TOKEN_LIFETIME_S });
}

function bearer(req, q) {
  const auth = String(req.headers.authorization || '');
  const m = /^(?:Bearer|OAuth)\s+(\S+)$/i.exec(auth);
  return m ? m[1] : q.get('access_token') || '';
}

function me(req, res, q) {
  const token = bearer(req, q);
  const t = tokens.get(token);
  if (!t) return oauthError(res, 400, 'Invalid OAuth access token.', 190);
  if (t.expiresAt <= now()) return oauthError(res, 400, 'Session has expired.', 190);
  const proof = q.get('appsecret_proof');
  if (proof !== null && t.appId === appId) {
    const expected = crypto.createHmac('sha256', appSecret).update(token).digest('hex');
    if (proof !== expected) return oauthError(res, 400, 'Invalid appsecret_proof provided in the API argument', 100);
  }
  const fields = (q.get('fields') || 'id,name').split(',').map((s) => s.trim());
  const out = { id: t.profile.id };
  for (const f of fields) if (f in t.profile) out[f] = t.profile[f];
  send(res, 200, out);
}

function debugToken(res, q) {
  if (q.get('access_token') !== `${appId}|${appSecret}`) {
    return oauthError(res, 400, 'Invalid OAuth access token - Cannot parse access token', 190);
  }
  const t = tokens.get(q.get('input_token') || '');
  if (!t) {
    return send(res, 200, {
      data: { error: { code: 190, message: 'Invalid OAuth access token - Cannot parse access token' }, is_valid: false, scopes: [] },
    });
  }
  send(res, 200, {
    data: {
      app_id: t.appId,
      type: 'USER',
      application: t.appId === appId ? 'Tolvinar (test)' : 'Another application',
      data_access_expires_at: t.expiresAt + 30 * 24 * 3600,
      expires_at: t.expiresAt,
      is_valid: t.expiresAt > now(),
      scopes: ['email', 'public_profile'],
      user_id: t.profile.id,
    },
  });
}

function readBody(req) {
  return new Promise((resolve) => {
    let text = '';
    req.setEncoding('utf8');
    req.on('data', (d) => {
      text += d;
      if (text.length > 65536) req.destroy();
    });
    req.on('end', () => resolve(text));
  });
}

const cleanProfile = (p) => ({
  id: String(p.id || random(6)),
  name: String(p.name || ''),
  email: String(p.email || ''),
  gender: String(p.gender || ''),
});

const server = http.createServer(async (req, res) => {
  const url = new URL(req.url, 'http://fake');
  const route = url.pathname.replace(/^\/v\d+\.\d+(?=\/)/, '');
  const q = url.searchParams;
  try {
    if (req.method === 'GET' && route === '/dialog/oauth') return authorize(res, q);
    if (req.method === 'GET' && route === '/dialog/oauth/decide') return decide(res, q);
    if (route === '/oauth/access_token' && (req.method === 'POST' || req.method === 'GET')) {
      const body = req.method === 'POST' ? new URLSearchParams(await readBody(req)) : new URLSearchParams();
      for (const [k, v] of q) if (!body.has(k)) body.set(k, v);
      return exchange(res, body);
    }
    if (req.method === 'GET' && route === '/me') return me(req, res, q);
    if (req.method === 'GET' && route === '/debug_token') return debugToken(res, q);
    if (req.method === 'GET' && route === '/_test/health') return send(res, 200, { status: 'ok' });
    if (req.method === 'POST' && route === '/_test/profile') {
      profile = cleanProfile(JSON.parse((await readBody(req)) || '{}'));
      return send(res, 200, profile);
    }
    if (req.method === 'POST' && route === '/_test/token') {
      const p = JSON.parse((await readBody(req)) || '{}');
      const lifetime = Number.isInteger(p.expires_in) ? p.expires_in : TOKEN_LIFETIME_S;
      const token = issueToken(p.app_id || appId, p.profile ? cleanProfile(p.profile) : profile, lifetime);
      return send(res, 200, { access_token: token });
    }
    oauthError(res, 404, 'Unknown path components', 2500);
  } catch (err) {
    oauthError(res, 400, `Bad request: ${err.message}`);
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`fakefacebook: listening on http://127.0.0.1:${server.address().port}`);
});
for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => process.exit(0));
