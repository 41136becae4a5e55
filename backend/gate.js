// The one door in front of Parse Server. Clients get exactly the calls the
// application makes; everything else Parse offers (sign-up at /users,
// installations, sessions, files, batches, schemas, ...) is refused here,
// because a route that is merely unused is still open to an attacker's curl.
//
// For each allowed call the gate
//   - matches the decoded path exactly (so "/functions/%73ignIn" is signIn),
//   - counts it against its per-client-address allowance (every route has one),
//   - reads the body itself under a size cap and hands Parse the parsed
//     object, so Parse never buffers more than the cap, and refuses a body
//     nested too deep or too wide before any parser walks it,
//   - cleans error answers from below of addresses and stack text,
//   - logs a failing answer once, without its body.
// A request with the right master key (Cloud Code, administration) passes
// untouched.
const crypto = require('crypto');
const net = require('net');

const digest = (text) => crypto.createHash('sha256').update(String(text)).digest();

// Plain IPv4 for a v4-mapped address; IPv6 clients by their /64, since one
// client is handed a whole /64 and could take a fresh address per request.
function clientKey(address) {
  if (!address) return '';
  if (address.startsWith('::ffff:') && net.isIPv4(address.slice(7))) return address.slice(7);
  if (!net.isIPv6(address)) return address;
  const [head, tail = ''] = address.split('::');
  const left = head ? head.split(':') : [];
  const right = tail ? tail.split(':') : [];
  const groups = address.includes('::')
    ? [...left, ...Array(8 - left.length - right.length).fill('0'), ...right]
    : left;
  return `${groups.slice(0, 4).map((g) => parseInt(g, 16).toString(16)).join(':')}::/64`;
}

// Whether a JSON text nests no deeper than maxDepth and holds no container
// of more than maxWidth members: one pass over the bytes, before any parser
// walks it (a parser's recursion is what a deep body overflows). Strings
// are skipped, escapes included; what is not JSON at all is left to the
// parser to refuse.
function shapeFits(text, maxDepth, maxWidth) {
  const members = [];
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i++; // backslash: skip the escaped character
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) {
      inString = true;
    } else if (c === 0x7b || c === 0x5b) {
      if (members.length >= maxDepth) return false;
      members.push(1);
    } else if (c === 0x7d || c === 0x5d) {
      members.pop();
    } else if (c === 0x2c && members.length) {
      if (++members[members.length - 1] > maxWidth) return false;
    }
  }
  return true;
}

// An error answer carries the error's code and a message of our own
// making; a message that may come from below (a driver's "connect EMFILE
// 127.0.0.1:5432", a stack) is replaced, and a server fault says no more
// than that.
const GENERIC = { code: 1, error: 'Internal server error.' };
function cleanError(status, text) {
  let body = null;
  try {
    body = JSON.parse(text);
  } catch {
    // not ours: replaced below
  }
  if (status >= 500 || !body || typeof body !== 'object') return status >= 500 ? GENERIC : { code: 1, error: 'The request failed.' };
  const code = Number.isInteger(body.code) ? body.code : 1;
  const message = typeof body.error === 'string' ? body.error : '';
  const leaks =
    code === 141 || // a Cloud Code function's own exception text
    message.length > 200 ||
    /[\r\n\\/]|\b\d{1,3}(\.\d{1,3}){3}\b|[\w\]]:\d{2,5}\b|\bat \S+ \(|\[::|\bE[A-Z]{3,}\b/.test(message);
  return leaks ? { code, error: 'The request failed.' } : { code, error: message };
}

// options: { mountPath, masterKey, allowances (ratelimit.js), limits: {bucket: n},
//   routes: { 'POST /functions/signIn': 'signIn', ... } (each route's bucket),
//   trustedProxies: [addresses], maxBodyBytes, maxJsonDepth, maxJsonWidth, log }
function gate(options) {
  const masterDigest = digest(options.masterKey);
  const allowances = options.allowances;
  for (const [route, bucket] of Object.entries(options.routes)) {
    if (!Number.isInteger(options.limits[bucket])) throw new Error(`route ${route} has no allowance`);
  }
  const trusted = new Set(options.trustedProxies.map(clientKey));
  const log = options.log || ((line) => console.error(line));

  const isMaster = (req) => {
    const given = req.headers['x-parse-master-key'];
    return typeof given === 'string' && crypto.timingSafeEqual(digest(given), masterDigest);
  };

  // Behind a configured proxy, the client is the last address that proxy
  // put into X-Forwarded-For; from anyone else the header is not believed.
  const clientOf = (req) => {
    let client = clientKey(req.socket.remoteAddress);
    if (!trusted.has(client)) return client;
    const hops = String(req.headers['x-forwarded-for'] || '')
      .split(',')
      .map((s) => s.trim())
      .filter(Boolean);
    while (hops.length) {
      const hop = hops.pop();
      if (!net.isIP(hop)) break;
      client = clientKey(hop);
      if (!trusted.has(client)) break;
    }
    return client;
  };

  const answer = (res, status, code, error) => {
    if (res.headersSent) return;
    res.statusCode = status;
    res.setHeader('Content-Type', 'application/json; charset=utf-8');
    res.setHeader('Connection', 'close');
    res.end(JSON.stringify({ code, error }));
  };

  return function backendGate(req, res, next) {
    const started = Date.now();
    const client = clientOf(req);
    const raw = req.url || '';
    const query = raw.indexOf('?');
    let path = null;
    try {
      path = decodeURIComponent(query < 0 ? raw : raw.slice(0, query));
    } catch {
      // stays null: refused below
    }
    const shown = JSON.stringify(path === null ? raw.slice(0, 200) : path.slice(0, 200));
    res.on('finish', () => {
      if (res.statusCode >= 400) {
        log(`backend: ${req.method} ${shown} from ${client}: ${res.statusCode} in ${Date.now() - started} ms`);
      }
    });

    // Cloud Code learns the client from the gate alone.
    delete req.headers['x-tolvinar-client'];
    if (isMaster(req)) return next();
    req.headers['x-tolvinar-client'] = client;

    const prefix = options.mountPath;
    const route =
      path !== null && path.startsWith(`${prefix}/`) ? `${req.method} ${path.slice(prefix.length)}` : '';
    if (!Object.prototype.hasOwnProperty.call(options.routes, route) || query >= 0) {
      return answer(res, 403, 119, 'This operation is not allowed.');
    }
    const bucket = options.routes[route];
    allowances.take(bucket, client, options.limits[bucket]).then(
      (passed) => (passed ? admitted() : answer(res, 429, 155, 'Too many requests.')),
      () => answer(res, 503, 1, 'Try again later.'),
    );

    function admitted() {
      // Error answers from below leave cleaned (see cleanError).
      const end = res.end.bind(res);
      res.end = (chunk, ...rest) => {
        if (res.statusCode < 400 || res.headersSent) return end(chunk, ...rest);
        const text = Buffer.isBuffer(chunk) ? chunk.toString('utf8') : typeof chunk === 'string' ? chunk : '';
        const clean = JSON.stringify(cleanError(res.statusCode, text));
        res.setHeader('Content-Type', 'application/json; charset=utf-8');
        res.setHeader('Content-Length', Buffer.byteLength(clean));
        return end(clean, typeof rest[rest.length - 1] === 'function' ? rest[rest.length - 1] : undefined);
      };
      if (req.method === 'GET') return next();
      readBody();
    }

    function readBody() {
      const type = String(req.headers['content-type'] || '');
      if (!/^application\/json\s*(;|$)/i.test(type)) {
        return answer(res, 415, 107, 'The body must be JSON.');
      }
      const declared = Number(req.headers['content-length']);
      if (declared > options.maxBodyBytes) {
        return answer(res, 413, 130, 'The request body is too large.');
      }
      const chunks = [];
      let size = 0;
      let refused = false;
      req.on('data', (chunk) => {
        if (refused) return;
        size += chunk.length;
        if (size > options.maxBodyBytes) {
          refused = true;
          answer(res, 413, 130, 'The request body is too large.');
          req.pause();
          return;
        }
        chunks.push(chunk);
      });
      req.on('error', () => {
        refused = true;
      });
      req.on('end', () => {
        if (refused) return;
        const text = Buffer.concat(chunks).toString('utf8');
        if (!shapeFits(text, options.maxJsonDepth, options.maxJsonWidth)) {
          return answer(res, 400, 107, 'The body is nested too deep or too wide.');
        }
        let body;
        try {
          body = JSON.parse(text);
        } catch {
          return answer(res, 400, 107, 'The body is not valid JSON.');
        }
        // Keys starting with "_" are Parse's in-body overrides (method, keys,
        // session); the application never sends them.
        if (!body || typeof body !== 'object' || Array.isArray(body) || Object.keys(body).some((k) => k.startsWith('_'))) {
          return answer(res, 400, 107, 'The body must be a plain JSON object.');
        }
        // Parse's own body parser sees a finished stream and keeps this.
        req.body = body;
        req._body = true;
        next();
      });
    }
  };
}

module.exports = { gate, clientKey, shapeFits, cleanError };
